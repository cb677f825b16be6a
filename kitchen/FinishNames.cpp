/*
 * Turns text lines of the form thumbnail=name into a lookup of display names, and writes such text
 * from the catalogue. Reading goes from the library's resource through the line parser into a map
 * that lookups then query. The writer uses the same line form, so its output can be parsed again.
 */
#include "kitchen/FinishNames.h"

#include "kitchen/KitchenCatalogue.h"
#include "platform/core/StringList.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"

namespace kitchen {

FinishNames FinishNames::FromLibrary(TzrResourceCollection& library) {
    TzrResourceItem* item = library.FindResource(kFinishNamesResource, kFinishNamesType);
    if (item == nullptr) {
        return {};
    }
    // Names are a nicety: a resource that cannot be read leaves every finish unnamed.
    try {
        const auto* text = dynamic_cast<const TStringList*>(item->ResObject());
        return text != nullptr ? FromLines(text->Lines()) : FinishNames{};
    } catch (const std::exception&) {
        return {};
    }
}

FinishNames FinishNames::FromLines(const std::vector<std::string>& lines) {
    FinishNames names;
    for (const std::string& line : lines) {
        // Splits at the first equals sign, so "a=b=c" gives "b=c" for "a".
        const auto equals = line.find('=');
        // A name of spaces alone is no name: it must not hide a real one on a later line.
        if (equals == std::string::npos || equals == 0 ||
            line.find_first_not_of(" \t", equals + 1) == std::string::npos) {
            continue;
        }
        // emplace keeps an existing entry, so the first usable line for a thumbnail wins.
        names.names_.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return names;
}

// The view points into this object's map, so it must not outlive the object. An unknown thumbnail
// gives an empty view.
std::string_view FinishNames::Of(std::string_view thumbnail) const {
    const auto found = names_.find(thumbnail);
    return found == names_.end() ? std::string_view{} : std::string_view(found->second);
}

void AppendFinishName(std::string& text, std::string_view thumbnail, std::string_view name) {
    text.append(thumbnail);
    text += '=';
    text.append(name);
    text += "\r\n";
}

std::string CatalogueFinishNamesText() {
    std::string text;
    for (const Layer* layer : kLayers) {
        for (int i = 0; i < layer->finishCount; ++i) {
            AppendFinishName(text, layer->finishes[i].thumbnail, layer->finishes[i].displayName);
        }
    }
    return text;
}

}  // namespace kitchen
