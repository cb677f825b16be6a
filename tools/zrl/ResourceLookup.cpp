/*
 * Finds one resource by name and type and turns a failed search into ENothingFound, whose message
 * shows both escaped.
 */
#include "tools/zrl/ResourceLookup.h"

#include "tools/zrl/Command.h"
#include "tools/zrl/Escape.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

TzrResourceItem& FindOrFail(const TzrResourceCollection& collection, const std::string& name,
                            const std::string& type) {
    TzrResourceItem* item = collection.FindResource(name, type);
    if (item == nullptr) {
        throw ENothingFound("no resource " + DescribeResource(name, type));
    }
    return *item;
}

// Operands and target are read in the initialiser list, so a usage error comes before any attempt
// to open the library; the search needs it open.
NamedResource::NamedResource(const cli::ParsedArguments& arguments)
    : operands_(ExpectPositionals(arguments, 3)), target_(arguments.Value("output").value_or("-")) {
    collection_.Open(operands_[0], true);
    item_ = &FindOrFail(collection_, Name(), Type());
}

std::string DescribeResource(const std::string& name, const std::string& type) {
    return "\"" + EscapeControlBytes(name) + "\" of type \"" + EscapeControlBytes(type) + "\"";
}

}  // namespace zrl
