#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Encodes an ARGB32 image surface as an 8-bit RGBA PNG (colour type 6, always with alpha).
// Our own small encoder rather than Cairo's: Cairo drops the alpha channel of opaque pictures, and
// its zlib defaults spent half of the whole run in deflate.
std::string encodePng(cairo_surface_t* surface);

}  // namespace assetgen
