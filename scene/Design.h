#pragma once

#include <optional>
#include <vector>

namespace scene {

// What the user has made of a scene: for each surface, in layer order, the row of the finish
// chosen for it, or none while the surface is as pictured. A design's picture is the base
// picture with each chosen finish composed in layer order (DesignComposer.h); design codes
// (DesignCode.h) name it.
class Design {
  public:
    explicit Design(int layerCount);

    int LayerCount() const { return static_cast<int>(choices_.size()); }
    // The chosen row of a layer, none when it shows the base picture.
    std::optional<int> Choice(int layer) const;
    // The row a layer's picker highlights: the chosen one, or the first.
    int HighlightedRow(int layer) const { return Choice(layer).value_or(0); }

    void Choose(int layer, int row);
    // Every surface as pictured.
    void Reset();
    // One surface as pictured; the others keep their finishes.
    void ResetLayer(int layer);

    bool operator==(const Design& other) const = default;

  private:
    std::optional<int>& At(int layer);

    std::vector<std::optional<int>> choices_;
};

}  // namespace scene
