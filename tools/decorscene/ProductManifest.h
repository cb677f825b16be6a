#pragma once

#include <toml++/toml.h>

#include <string>

#include "quote/TakeOff.h"
#include "tools/decorscene/SceneManifest.h"

namespace decorscene {

// What a manifest says of prices and quantities (README.md, "Prices and areas"): the
// top-level `currency` and `tax`, each surface's `area`, each finish's
// [surface.finish.product]. A price and the tax are read from the text they are written
// with, as decimals, never through a double.

// Reads those keys of root, the parsed text, into manifest, whose surfaces and finishes
// ParseSceneManifest has read from the same root. EManifestError naming the line and the key
// for a value of the wrong kind or out of range (a negative price, an unknown unit, a box
// of 0 m², a link that is not http or https, an unknown currency), a price without the
// manifest's currency, and a product whose unit its finish cannot be counted in.
void ReadProductData(const toml::table& root, const std::string& text, const std::string& fileName,
                     SceneManifest& manifest);

// How finish is laid, as the take-off counts it: a swatch's size, grout, layout and
// rotation; a colour has no pieces.
quote::Lay LayOf(const FinishSpec& finish);

}  // namespace decorscene
