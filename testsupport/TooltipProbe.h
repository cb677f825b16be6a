#pragma once

#include <QPoint>
#include <string>

class QWidget;

// The tooltip a widget shows when the pointer rests at a point (in the widget's
// coordinates), or "" when it shows none. Sends the widget the event the pointer's rest
// would; a tooltip shown before is hidden at once first, so it cannot be taken for the
// answer (QToolTip::hideText only lets it fade).
std::string TooltipAt(QWidget& widget, QPoint at);
