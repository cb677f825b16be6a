#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace showroom {

// The words the showroom uses for a design: the surfaces' names, the picture's tooltip and
// the file name a saved picture is offered under.

// What one surface shows: the name of the finish chosen for it, or none while it is as
// pictured.
struct SurfaceFinish {
    std::string_view surface;
    std::optional<std::string> finish;
};

// What a surface as pictured shows instead of a finish's name.
inline constexpr std::string_view kAsPictured = "as pictured";

// One line per surface, in the given order: "Countertop: White granite", or
// "Countertop: as pictured".
std::string DesignSummary(const std::vector<SurfaceFinish>& surfaces);

// "kitchen", then each chosen finish's name in lower case with every run of other
// characters than letters and digits made one "-", then ".png":
// "kitchen-navy-gloss-white-granite-oak-planks.png". A surface as pictured adds nothing,
// so a design without any chosen finish is "kitchen.png".
std::string PictureFileName(const std::vector<SurfaceFinish>& surfaces);

// The context menu entry that resets one surface: "Reset cabinet fronts".
std::string ResetSurfaceCaption(std::string_view surface);

}  // namespace showroom
