#include "decorview/DecorViewDoc.h"

ProgramDoc DecorViewDoc() {
    ProgramDoc doc;
    doc.program = {
        "decorview",
        "",
        "Shows a kitchen and lets you pick a finish for its surfaces.",
        "An interactive kitchen finishes demo: pick a finish for the cabinet fronts, the\n"
        "countertop and the floor from thumbnail pickers, and each choice is laid into the\n"
        "picture at once. The demo reads its pictures from the resource library\n"
        "TolvarKitchen.zrl in the current folder; the installed command starts it in the\n"
        "folder that holds it.\n"
        "\n"
        "Rest the pointer on a thumbnail for its finish's name. Hold the left mouse button on\n"
        "the picture to compare with the bare kitchen. Ctrl+Z undoes and Ctrl+Y redoes every\n"
        "change; right-click a picker to reset its surface. Ctrl+S saves the picture (PNG,\n"
        "JPEG or BMP by the name's extension) and Ctrl+C copies it.\n"
        "\n"
        "Other arguments are the Qt toolkit's own (-platform, -style and the like).\n",
        {kVersionOption},
    };
    doc.purpose = "interactive kitchen finishes demo";
    doc.exitStatus = "0 when the window is closed.\n";
    return doc;
}
