#pragma once

#include <Qt>

// The keys that choose a list box's current row as a click on it does: Space, Return and
// the keypad's Enter. The tests of the list box and of the windows that hold one press each.
struct ChoosingKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline const ChoosingKey kChoosingKeys[] = {
    {Qt::Key_Space, {}}, {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}};
