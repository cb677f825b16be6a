#pragma once

#include <string>

#include "showroom/ShowroomListener.h"

class QScrollArea;
class TBitmap;
class TImage;
class TPanel;

namespace showroom {
class Showroom;
}

// The picture part of the demo window: the view MainI in its frame ImageP, at the zoom
// "Original size" asks for, with the design on show as its tooltip and screen readers'
// description. The frame and the view are the window's controls; the scroll area that a
// picture larger than the demo's own takes at its own size is made here, in the frame.
class PictureView : public showroom::ShowroomListener {
  public:
    PictureView(TPanel& frame, TImage& view, const showroom::Showroom& room);

    // Unchecked ("Original size" off): a scene up to the demo's size at 70 %, a larger one
    // whole as large as the view takes it. Checked: its own size, centred, cut off at the
    // view's edges; a scene larger than the demo's own gets scroll bars instead, so that all
    // of it can be seen. base is the scene's base picture, which picks the way; the zoom
    // takes the picture's size at the time of the call.
    void Zoom(bool originalSize, const TBitmap* base);
    // percent = 100: the view fills the frame (or, scrolled, takes the picture's size) and
    // the picture is drawn unscaled, centred; any other percent: the picture stretched into
    // a view of ZoomBounds (ZoomBounds.h). Nothing for a picture without pixels.
    void ZoomImage(int percent);

    void DesignChanged() override;

  private:
    // Shows the picture whole, as large as the view takes it.
    void FitImage();
    // Shows the picture at its own size with scroll bars, or without them again.
    void ScrollImage(bool scrolled);

    TPanel& frame_;
    TImage& view_;
    const showroom::Showroom& room_;
    QScrollArea* scrollArea_;  // owned by the frame
};
