#pragma once

#include <string>

// The demo library's product data (resource "products", type "txt", scene/README.md): what a
// kitchen shop would sell each of the catalogue's finishes as, and the kitchen's surfaces'
// areas, which the generator knows as the room's builder rather than measures from a
// photograph (the kitchen is drawn, and has no corners to measure through).
namespace kitchen::gen {

// The text, prices in euros with 20 % tax.
std::string KitchenProductText();

}  // namespace kitchen::gen
