#pragma once

#include <string>
#include <vector>

#include "reslib/LibraryWriter.h"

// The demo's resource library, all its pictures as 24-bit Windows bitmaps of type "bmp", in
// this order: "default"; for each layer (Cabinet, Countertop, Floor) its mask, then its
// textures in catalogue order; then the thumbnails of the Cabinet, Countertop and Floor
// pickers, each picker's in catalogue order.
namespace kitchen::gen {

// The resource names in library order.
std::vector<std::string> KitchenResourceNames();

std::vector<TzrLibraryEntry> BuildKitchenLibrary();

}  // namespace kitchen::gen
