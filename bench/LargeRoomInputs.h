#pragma once

#include <filesystem>
#include <string>

#include "bench/RunFolder.h"

// The inputs of a 4000 x 3000 room for the benchmarks: a photograph, three masks, three
// swatches and a manifest of 3 surfaces and 40 finishes (20 on a floor in perspective, 10 on
// a front seen straight on, 10 on a worktop), drawn at construction into a temporary folder
// named after name and the process, and removed with it. grain adds a camera's noise of
// -grain to +grain levels to the photograph (0: a smooth one).
class LargeRoomInputs {
  public:
    static constexpr int kWidth = 4000;
    static constexpr int kHeight = 3000;
    static constexpr int kFinishes = 40;

    explicit LargeRoomInputs(const std::string& name, int grain = 0);
    LargeRoomInputs(const LargeRoomInputs&) = delete;
    LargeRoomInputs& operator=(const LargeRoomInputs&) = delete;

    // The file or folder called name beside the inputs.
    std::filesystem::path File(const std::string& name) const { return dir_ / name; }
    std::filesystem::path ManifestPath() const { return dir_ / "scene.toml"; }
    std::filesystem::path Library() const { return dir_ / "scene.zrl"; }

  private:
    RunFolder dir_;
};
