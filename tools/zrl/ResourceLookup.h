#pragma once

#include <string>

class TzrResourceCollection;
class TzrResourceItem;

namespace zrl {

// The first entry named name of type type, letter case aside, as the library finds it;
// ENothingFound when there is none.
TzrResourceItem& FindOrFail(const TzrResourceCollection& collection, const std::string& name,
                            const std::string& type);

// How messages show a resource: name and type quoted, control bytes escaped.
std::string DescribeResource(const std::string& name, const std::string& type);

}  // namespace zrl
