#pragma once

// Screen readers and other assistive technology see a TImage through Qt's accessibility
// interfaces as a graphic: named and described by the view's accessible name and
// description (its tooltip when it has no description), and offering Qt's image interface,
// which gives the picture's size and top-left corner on the screen as shown (stretched or
// at its own size), an empty size without a picture.
//
// Every TImage installs the factory when it is made; it is asked for in-process with
// QAccessible::queryAccessibleInterface, with or without an accessibility bus.

// Makes Qt give every TImage the interface above; calling it again changes nothing.
void InstallImageAccessibility();
