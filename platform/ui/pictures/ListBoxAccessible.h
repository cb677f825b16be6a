#pragma once

#include <functional>

class QAccessibleEvent;
class TListBox;

// Screen readers and other assistive technology see a TListBox, whose rows are drawn by
// its owner, through Qt's accessibility interfaces: the list box is a list (named by its
// accessible name) with one list item per row, in row order. A row's item is named by
// TListBox::ItemName, lies at the row's rectangle on the screen, and is selected when it
// is the selected row and focused when the list box also has the keyboard focus; its
// press action chooses it as a click does. A row removed since its item was handed out
// reports itself invalid.
//
// Every TListBox installs the factory when it is made, so nothing else needs calling for
// the items to be there; they are asked for in-process with
// QAccessible::queryAccessibleInterface, with or without an accessibility bus.

// Makes Qt give every TListBox the interface above; calling it again changes nothing.
void InstallListBoxAccessibility();

// Tells assistive technology that the list box's current row is another one: a selection
// event for the row, and a focus event when the list box has the keyboard focus. Nothing is
// sent while no row is selected.
void NotifyListBoxCurrentRow(TListBox& listBox);
// Tells it that the list box's current row has the keyboard focus, as the list box gains it:
// a focus event for the row; nothing while no row is selected.
void NotifyListBoxFocusedRow(TListBox& listBox);

// Hears every event NotifyListBoxCurrentRow sends, besides Qt; none when empty. Qt passes
// events on only while assistive technology listens, which it never does without an
// accessibility bus, so this is where tests hear them. Returns the listener it replaces.
using ListBoxEventListener = std::function<void(const QAccessibleEvent& event)>;
ListBoxEventListener SetListBoxEventListener(ListBoxEventListener listener);
