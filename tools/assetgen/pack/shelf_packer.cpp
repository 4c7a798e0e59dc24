/*
 * Places rectangles in rows, tallest first, so the first rectangle of a row sets its height and
 * the later ones fit within it. Placements are stored under the input index, so callers can match
 * them to their own list despite the sorting.
 */
#include "pack/shelf_packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

PackResult packShelves(const std::vector<PackSize>& sizes, int padding) {
    PackResult result;
    result.placements.resize(sizes.size());
    if (sizes.empty()) return result;

    long long area = 0;
    int widest = 0;
    for (const auto& s : sizes) {
        area += static_cast<long long>(s.width + padding) * (s.height + padding);
        widest = std::max(widest, s.width);
    }
    // A roughly square sheet: the square root of the area with some slack for shelf waste.
    int sheetWidth = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.15)));
    // One 100 x 10 picture with padding 2 gives a width of 38 from the area, too narrow for it, so
    // the width is raised to 104.
    sheetWidth = std::max(sheetWidth, widest + 2 * padding);

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    int x = padding;
    int y = padding;
    int shelfHeight = 0;
    int usedWidth = 0;
    for (std::size_t index : order) {
        const PackSize& s = sizes[index];
        // The test on x keeps a shelf from being closed while it is still empty.
        if (x + s.width + padding > sheetWidth && x > padding) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        result.placements[index] = {x, y};
        x += s.width + padding;
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, s.height);
    }
    // x had already moved past the padding after each rectangle, so this width includes the right
    // margin.
    result.sheetWidth = usedWidth;
    result.sheetHeight = y + shelfHeight + padding;
    return result;
}

}  // namespace assetgen
