#pragma once
// A contact sheet for looking at the pictures together: a board drawn at the small phone size
// (cells half their picture size, as at 540 × 960) on the background, then every picture in a grid.
#include "Pictures.h"

namespace tavik::assetgen {

Canvas ContactSheet(const PictureList& pictures);

}  // namespace tavik::assetgen
