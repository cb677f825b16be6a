#pragma once

class QWidget;

// Where a control sits in its parent: placed by hand, or filling the parent's client area.
enum class TAlign { None, Client };

// Client keeps widget filling its parent's client area (the parent's contents rectangle,
// inside frames and bevels) through every resize of the parent; None stops that and leaves
// the widget where it is. A widget without a parent keeps its geometry.
void AlignWidget(QWidget& widget, TAlign align);
TAlign WidgetAlign(const QWidget& widget);
