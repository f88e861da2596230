#pragma once
// PNG writer for 8-bit RGBA pictures (colour type 6), through libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace tavik::assetgen {

// Encodes `rgba` (width × height × 4 bytes, rows top to bottom) as a PNG file in memory. Each row
// gets the filter that makes it smallest by the usual sum-of-absolute-values estimate.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

// Writes the encoded picture to `path`; false (and nothing left behind) when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace tavik::assetgen
