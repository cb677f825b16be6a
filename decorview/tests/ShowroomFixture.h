#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <string>
#include <vector>

#include "decorview/DecorViewArguments.h"
#include "decorview/WindowLayout.h"
#include "decorview/tests/DecorViewFixture.h"
#include "testsupport/DescribedSceneBytes.h"

// The window as the showroom tests drive it: started on a library and made the active
// window so that its shortcuts work, keys sent to the focus, rows clicked and context menu
// entries chosen by their text as the user does.
namespace decorviewtest {

class ShowroomTest : public DecorViewTest {
  protected:
    // The window on the library at path, active.
    void StartOn(const std::string& path) {
        StartWith({path});
        Activate();
    }

    void StartOnKitchen() { StartOn(WriteKitchen()); }

    std::string WriteKitchen() {
        WriteKitchenLibrary(LibraryPath());
        return LibraryPath().string();
    }

    std::string WriteScene(const std::string& name, const scenebytes::TestScene& scene) {
        return Write(name, scenebytes::DescribedSceneLibrary(scene));
    }

    void Activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), key, modifiers);
    }

    // Right-clicks the picture and clicks the entry of that text; false when there is none
    // or it is disabled.
    bool ChoosePictureMenu(const QString& text) {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, form->MainI->mapToGlobal(at));
        QApplication::sendEvent(form->MainI, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return false;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == text && action->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                // The offscreen platform does not give the activation back when a menu
                // closes, as a desktop does.
                Activate();
                return true;
            }
        }
        menu->close();
        Activate();
        return false;
    }

    int ClientHeight() const { return form->height(); }
    static constexpr int kStartHeight = layout::kClientHeight;
};

}  // namespace decorviewtest
