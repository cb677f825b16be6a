#pragma once

#include <QColor>

#include "platform/core/Color.h"

// The desktop's colours, taken from the application's palette, and the conversions between
// our 0x00RRGGBB colours and Qt's.

QColor ToQColor(TColor color);
TColor ToTColor(const QColor& color);

// Background of buttons, panels and dialogs.
TColor ButtonFaceColor();
// Background and text of a selected row.
TColor HighlightColor();
TColor HighlightTextColor();
