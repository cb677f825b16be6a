#pragma once

#include <string>
#include <vector>

#include "reslib/LibraryWriter.h"

// The demo's resource library, in this order: "default"; for each layer (Cabinet,
// Countertop, Floor) its mask, then its textures in catalogue order; then the thumbnails of
// the Cabinet, Countertop and Floor pickers, each picker's in catalogue order; all of them
// 24-bit Windows bitmaps of type "bmp". Last comes the text "finishes" of type "txt", the
// finishes' display names, one line "THUMBNAIL=Display name" per thumbnail in the same
// order; it comes after the pictures so that theirs keep the places they always had. Then
// the scene's text and layers, and last the product data (KitchenProducts.h).
namespace kitchen::gen {

// The resource names in library order.
std::vector<std::string> KitchenResourceNames();

std::vector<LibraryEntry> BuildKitchenLibrary();

}  // namespace kitchen::gen
