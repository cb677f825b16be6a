#pragma once

#include <string>
#include <vector>

#include "reslib/ResourceCollection.h"
#include "tools/cli/Arguments.h"

namespace zrl {

// The first entry named name of type type, letter case aside, as the library finds it;
// ENothingFound when there is none.
TzrResourceItem& FindOrFail(const TzrResourceCollection& collection, const std::string& name,
                            const std::string& type);

// What the command line LIB NAME TYPE [-o FILE] of extract and decode names, read in the order
// its errors are reported: EUsageError unless exactly three operands were given, then the
// option's errors, then the library's when LIB cannot be opened (read-only), then
// FindOrFail's. The command opens the output (OpenOutput(Target())) only once what it writes
// there is ready.
class NamedResource {
  public:
    explicit NamedResource(const cli::ParsedArguments& arguments);
    NamedResource(const NamedResource&) = delete;
    NamedResource& operator=(const NamedResource&) = delete;

    // NAME and TYPE as given.
    const std::string& Name() const { return operands_[1]; }
    const std::string& Type() const { return operands_[2]; }
    // FILE, or "-" for standard output.
    const std::string& Target() const { return target_; }
    TzrResourceItem& Item() const { return *item_; }

  private:
    std::vector<std::string> operands_;
    std::string target_;
    TzrResourceCollection collection_;
    TzrResourceItem* item_ = nullptr;
};

// How messages show a resource: name and type quoted, control bytes escaped.
std::string DescribeResource(const std::string& name, const std::string& type);

}  // namespace zrl
