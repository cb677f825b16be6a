#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/graphics/Bitmap.h"

class QLabel;
class TImage;
class SplitOverlay;

// The bar under the picture while two designs are compared: each side's design code, kept
// off the picture's pixels, and a mark where the divider is. It is the divider's control:
// it takes the keyboard focus and hands the keys it is given to OnKey.
class CompareBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kHeight = 18;

    explicit CompareBar(QWidget* parent);

    QLabel& LabelA() { return *labelA_; }
    QLabel& LabelB() { return *labelB_; }
    // The divider's mark, at x in the bar's coordinates; none when x is outside the bar.
    void SetMark(int x);
    int Mark() const { return mark_; }

    // A key pressed while the bar has the focus; true when it was used.
    std::function<bool(int key)> OnKey;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* labelA_;
    QLabel* labelB_;
    int mark_ = -1;
};

// Two designs side by side in the picture view, split by a vertical divider: left of it
// the pixels of A, a picture kept from when the comparison began, right of it those of the
// picture on show, B, which goes on following whatever the window shows. A lies over the
// view in a picture of its own that takes the view's zoom as it paints, so at any zoom each
// view pixel is the one the view would show of A or of B.
//
// While comparing, the left mouse button on the view drags the divider (the view's owner
// hears nothing of it, so a held button shows no other picture) and the bar's keys move it
// (SplitDivider.h). The overlay and the bar are owned by their Qt parents, the view and
// barParent; the bar stays hidden while not comparing.
class DesignCompare : public QObject {
    Q_OBJECT

  public:
    DesignCompare(TImage& view, QWidget& barParent);

    bool Active() const { return active_; }
    // Compares a, of the picture on show's size, with the picture on show; the divider
    // starts in the middle. A comparison under way is replaced.
    void Begin(const TBitmap& a, const std::string& codeA, const std::string& codeB);
    // Shows the view alone again and hides the bar.
    void End();
    void SetCodeB(const std::string& code);

    // The divider, in picture columns: 0 .. the pictures' width.
    int Divider() const { return divider_; }
    void SetDivider(int divider);
    // The first view column that shows B (SplitDivider.h).
    int SplitColumn();

    CompareBar& Bar() { return *bar_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Puts the divider's mark on the bar where the view shows the split.
    void PlaceMark();

    TImage& view_;
    SplitOverlay* overlay_;
    CompareBar* bar_;
    bool active_ = false;
    bool dragging_ = false;
    int divider_ = 0;
};
