#include "tools/zrl/ResourceLookup.h"

#include "reslib/ResourceCollection.h"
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

TzrResourceItem& OpenNamedResource(TzrResourceCollection& collection,
                                   const std::vector<std::string>& libNameType) {
    collection.Open(libNameType.at(0), true);
    return FindOrFail(collection, libNameType.at(1), libNameType.at(2));
}

std::string DescribeResource(const std::string& name, const std::string& type) {
    return "\"" + EscapeControlBytes(name) + "\" of type \"" + EscapeControlBytes(type) + "\"";
}

}  // namespace zrl
