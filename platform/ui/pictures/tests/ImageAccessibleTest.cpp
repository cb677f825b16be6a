/*
 * Shows a TImage and reads it back through its accessibility interface: role, name and description
 * first, then the picture's size and screen position for several settings of stretch and centre.
 * The interface is fetched once and asked again after each change, so its answers must follow the
 * view rather than a copy taken at the start. Positions are compared with the view's own mapping
 * to the screen.
 */
#include "platform/ui/pictures/ImageAccessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "platform/ui/pictures/Image.h"

// The picture view as screen readers see it, asked in-process through QAccessible.
namespace {

void FillPicture(TPicture& picture, int width, int height) {
    picture.Bitmap().SetSize(width, height);
    picture.Bitmap().Changed();
}

TEST(ImageAccessibleTest, AGraphicDescribedAndPlacedAsShown) {
    TImage view;
    view.resize(60, 40);
    view.setAccessibleName("Design picture");
    view.setToolTip("Floor: as pictured");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Graphic);
    EXPECT_EQ(iface->text(QAccessible::Name), "Design picture");
    QAccessibleImageInterface* image = iface->imageInterface();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->imageDescription(), "Floor: as pictured");  // the tooltip stands in
    // An explicit description takes precedence over the tooltip, which is still set.
    view.setAccessibleDescription("Floor: Honey oak planks");
    EXPECT_EQ(image->imageDescription(), "Floor: Honey oak planks");

    EXPECT_EQ(image->imageSize(), QSize(0, 0));  // no picture yet
    struct Case {
        bool stretch;
        bool center;
        QRect shown;  // in the view
    };
    // Centred, 10 x 7 in 60 x 40 lies at (60 - 10) / 2 = 25 and (40 - 7) / 2 = 16, rounded down
    // from 16.5; stretched, it takes the view's whole size.
    const Case cases[] = {{false, true, {25, 16, 10, 7}},
                          {false, false, {0, 0, 10, 7}},
                          {true, false, {0, 0, 60, 40}}};
    FillPicture(view.Picture(), 10, 7);
    for (const Case& c : cases) {
        view.SetStretch(c.stretch);
        view.SetCenter(c.center);
        EXPECT_EQ(image->imageSize(), c.shown.size());
        EXPECT_EQ(image->imagePosition(), view.mapToGlobal(c.shown.topLeft()));
    }
}

}  // namespace
