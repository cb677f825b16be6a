/*
 * Builds the program's description as one value: usage, summary, long text and option table.
 * ParseDecorViewArguments reads the same table, so an option added here reaches the parser as well
 * as the help, but its value goes nowhere until that function copies it into DecorViewStart. The
 * long text is plain prose that no code here ties to the window's keys and menus, so a change to
 * those has to be repeated in it by hand.
 */
#include "decorview/DecorViewDoc.h"

#include "tools/cli/WindowProgram.h"

// Builds a fresh value at each call and keeps no state, so callers need no set-up or order.
cli::ProgramDoc DecorViewDoc() {
    // The inner braces fill their fields by position, and the long text is one field made of
    // adjacent literals: a comma between two of its lines would end it early and push the rest
    // into the next field. The option name "design" must match the one ParseDecorViewArguments
    // looks up.
    return cli::WindowProgramDoc(
        {"decorview",
         "[LIBRARY]",
         "Shows a scene library's picture and lets you pick a finish for its surfaces.",
         "An interactive finishes demo: pick a finish for each surface of a scene (the cabinet\n"
         "fronts, the countertop and the floor of the demo's kitchen) from thumbnail pickers,\n"
         "one page a surface, and each choice is laid into the picture at once. The demo\n"
         "reads its scene and pictures from the resource library LIBRARY, by default\n"
         "TolvarKitchen.zrl in the current folder (the installed command opens the installed\n"
         "demo library when given none). Ctrl+O, or dropping a .zrl file on the window,\n"
         "opens another library.\n"
         "\n"
         "Rest the pointer on a thumbnail for its finish's name, on the picture for the\n"
         "design and its code. Hold the left mouse button on the picture to compare with the\n"
         "bare picture. Ctrl+Z undoes and Ctrl+Y redoes every change; right-click a picker to\n"
         "reset its surface. Ctrl+S saves the picture (PNG, JPEG or BMP by the name's\n"
         "extension), Ctrl+C copies it, and the picture's menu copies its design code.\n"
         "Ctrl+P saves a design sheet: a PDF of the design's code, picture and finishes.\n"
         "\n"
         "In a picker the arrow keys choose as they move, and Space or Enter chooses the\n"
         "highlighted finish. Screen readers hear each finish's name and the picture's design.\n"
         "\n"
         "C compares the design with the ones that follow: it stays on the left of a divider\n"
         "as A, the design on show is B on the right, each named in a bar under the picture.\n"
         "Drag the divider with the left mouse button, or move it with the arrow keys (10\n"
         "pixels a press), Home and End; Esc ends the comparison. Ctrl+D keeps the design in\n"
         "a shortlist shown under the picture: click an entry to show it again, press Delete\n"
         "on the strip to remove one. The picture's menu saves the shortlist as a text file\n"
         "of design codes and opens one again; while it holds designs, the design sheet is\n"
         "theirs.\n"
         "\n"
         "A library with product data shows the quote of the design on show beside the\n"
         "pickers: each surface's finish, product code, area, quantity and amount, and the\n"
         "total, in the desktop's number format; \"Copy quote\" copies it as text. Q hides\n"
         "it and shows it again.\n",
         {{"design", 0, true, "CODE", "show the design of that code, such as c14-t4-f04"},
          cli::kVersionOption}},
        "interactive finishes demo for scene libraries");
}
