/*
 * Answers Qt's accessibility queries for a TImage. The factory, registered once, builds an
 * interface when the class name matches and returns null otherwise, so that other factories get
 * their turn. Size and position are worked out from the view's picture rectangle at each query, so
 * nothing here needs updating when the picture changes.
 */
#include "platform/ui/pictures/ImageAccessible.h"

#include <QAccessibleWidget>

#include "platform/ui/pictures/Image.h"

namespace {

class ImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
  public:
    explicit ImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the caller gets a bare void pointer, which must already point at the
        // image interface's part of the object.
        return type == QAccessible::ImageInterface ? static_cast<QAccessibleImageInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return Image()->PictureRect().size(); }
    QPoint imagePosition() const override {
        return Image()->mapToGlobal(Image()->PictureRect().topLeft());
    }

  private:
    TImage* Image() const { return static_cast<TImage*>(widget()); }
};

QAccessibleInterface* ImageFactory(const QString& className, QObject* object) {
    if (object != nullptr && object->isWidgetType() &&
        className == QLatin1String(TImage::staticMetaObject.className())) {
        return new ImageAccessible(static_cast<TImage*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallImageAccessibility() {
    // Qt's list of factories lives as long as the process.
    static const bool installed = (QAccessible::installFactory(ImageFactory), true);
    static_cast<void>(installed);
}
