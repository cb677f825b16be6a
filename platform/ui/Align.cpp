/*
 * Keeps a widget stretched over its parent's contents rectangle by hanging a hidden helper object
 * on it. The helper's presence is the only record of the alignment: AlignWidget adds or deletes
 * it, and WidgetAlign just looks for it. While it exists, it filters the parent's events and
 * refits the widget when the parent's size or margins change.
 */
#include "platform/ui/Align.h"

#include <QEvent>
#include <QWidget>

namespace {

// Lives as a child of the aligned widget, so it goes when the widget goes, and watches the
// widget's parent.
class ClientFiller : public QObject {
  public:
    explicit ClientFiller(QWidget& widget) : QObject(&widget), widget_(widget) {
        if (QWidget* parent = widget.parentWidget()) {
            parent->installEventFilter(this);
        }
    }
    ~ClientFiller() override {
        if (QWidget* parent = widget_.parentWidget()) {
            parent->removeEventFilter(this);
        }
    }

    void Apply() {
        if (QWidget* parent = widget_.parentWidget()) {
            widget_.setGeometry(parent->contentsRect());
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_.parentWidget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange)) {
            Apply();
        }
        // False lets the parent go on to handle the event itself.
        return false;
    }

  private:
    QWidget& widget_;
};

ClientFiller* FindFiller(const QWidget& widget) {
    for (QObject* child : widget.children()) {
        // ClientFiller has no Q_OBJECT macro, so qobject_cast cannot be used to find it.
        if (auto* filler = dynamic_cast<ClientFiller*>(child)) {
            return filler;
        }
    }
    return nullptr;
}

}  // namespace

void AlignWidget(QWidget& widget, TAlign align) {
    ClientFiller* filler = FindFiller(widget);
    if (align == TAlign::None) {
        // Deleting null does nothing, so None may be asked for repeatedly.
        delete filler;
        return;
    }
    if (filler == nullptr) {
        filler = new ClientFiller(widget);
    }
    filler->Apply();
}

TAlign WidgetAlign(const QWidget& widget) {
    return FindFiller(widget) != nullptr ? TAlign::Client : TAlign::None;
}
