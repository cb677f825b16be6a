#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TzrResourceCollection;

namespace kitchen {

// The library resource that names the finishes: a text, one line per thumbnail,
// "THUMBNAIL=Display name", in catalogue order.
constexpr std::string_view kFinishNamesResource = "finishes";
constexpr std::string_view kFinishNamesType = "txt";

// The display names of the finishes, by thumbnail name. Names are optional: a library
// without them, or a line that does not parse, leaves those finishes without a name and is
// no error.
class FinishNames {
  public:
    FinishNames() = default;

    // Reads the library's finish names through its text decoding; none when it has none.
    static FinishNames FromLibrary(TzrResourceCollection& library);
    // Takes the lines that parse: a thumbnail, "=", a name, neither empty (a name of spaces
    // alone counts as empty). A later line for the same thumbnail does not replace the first
    // that parsed.
    static FinishNames FromLines(const std::vector<std::string>& lines);

    // The name of the finish that thumbnail stands for, or "" when it has none.
    std::string_view Of(std::string_view thumbnail) const;
    bool Empty() const { return names_.empty(); }

  private:
    std::map<std::string, std::string, std::less<>> names_;
};

// Appends the line that names thumbnail's finish, ended by CR LF, as FromLines reads it.
void AppendFinishName(std::string& text, std::string_view thumbnail, std::string_view name);

// The text of the finish names for every thumbnail of the catalogue, in its order.
std::string CatalogueFinishNamesText();

}  // namespace kitchen
