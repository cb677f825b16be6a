/*
 * Sends a widget a help event directly and reads the answer from QToolTip's application-wide state
 * once the event has been handled.
 */
#include "testsupport/TooltipProbe.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

std::string TooltipAt(QWidget& widget, QPoint at) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Qt's tooltip window is a private class, so it is recognised by its class name.
        if (window->inherits("QTipLabel")) {
            window->hide();
        }
    }
    QHelpEvent event(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}
