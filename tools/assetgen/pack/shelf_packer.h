#pragma once

#include <vector>

namespace assetgen {

struct PackSize {
    int width = 0;
    int height = 0;
};

struct PackPlacement {
    int x = 0;
    int y = 0;
};

struct PackResult {
    std::vector<PackPlacement> placements;  // one per input size, in input order
    int sheetWidth = 0;
    int sheetHeight = 0;
};

// Shelf packing: tallest first, left to right, a new shelf when a row is full. Sizes are the
// footprints in the sheet (already turned for rotated frames); `padding` pixels are kept free
// around each footprint so that filtering never bleeds a neighbour in.
PackResult packShelves(const std::vector<PackSize>& sizes, int padding);

}  // namespace assetgen
