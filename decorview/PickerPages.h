#pragma once

#include <array>
#include <functional>
#include <vector>

#include "showroom/ShowroomListener.h"

class TListBox;
class TPageControl;
class TTabSheet;

namespace showroom {
class Showroom;
}

// The pickers part of the demo window: the page control with one page and picker a surface
// of the scene on show, the layout's named three first (captioned by the scene, left out of
// the control when the scene has fewer surfaces), then pages of their own, made by
// makePicker; the rows of the design on show; what screen readers hear of each picker and
// its rows. The page control, the named pages and pickers are the window's controls; the
// further pages belong to the page control and go with the next scene.
class PickerPages : public showroom::ShowroomListener {
  public:
    using PickerMaker = std::function<TListBox*(TTabSheet& page)>;

    PickerPages(TPageControl& control, std::array<TTabSheet*, 3> named,
                std::array<TListBox*, 3> namedPickers, const showroom::Showroom& room,
                PickerMaker makePicker);

    // The pickers and their pages in layer order: the named three before any scene.
    const std::vector<TListBox*>& Pickers() const { return pickers_; }
    const std::vector<TTabSheet*>& Pages() const { return pages_; }
    // The picker's index among the pickers, -1 for none of them.
    int LayerOf(const TListBox& picker) const;
    // Gives the keyboard focus to the picker of the page on show.
    void FocusActivePicker();

    // The scene's pages and pickers (SceneOpened) are arranged by Arrange, which the window
    // calls first, as it then fills the pickers; the rows follow the design.
    void Arrange();
    void SceneClosing() override;
    void DesignChanged() override;

  private:
    void NameForScreenReaders();

    TPageControl& control_;
    std::array<TTabSheet*, 3> named_;
    std::array<TListBox*, 3> namedPickers_;
    const showroom::Showroom& room_;
    PickerMaker makePicker_;
    std::vector<TTabSheet*> pages_;
    std::vector<TListBox*> pickers_;
    // The pages beyond the named three, owned by the page control.
    std::vector<TTabSheet*> extraPages_;
};
