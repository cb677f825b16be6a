#pragma once

#include <string>
#include <vector>

class TzrResourceCollection;
class TzrResourceItem;

namespace zrl {

// The first entry named name of type type, letter case aside, as the library finds it;
// ENothingFound when there is none.
TzrResourceItem& FindOrFail(const TzrResourceCollection& collection, const std::string& name,
                            const std::string& type);

// The resource that the operands LIB NAME TYPE name (extract's and decode's): LIB opened
// read-only into collection, then FindOrFail. The library's errors when LIB cannot be opened.
TzrResourceItem& OpenNamedResource(TzrResourceCollection& collection,
                                   const std::vector<std::string>& libNameType);

// How messages show a resource: name and type quoted, control bytes escaped.
std::string DescribeResource(const std::string& name, const std::string& type);

}  // namespace zrl
