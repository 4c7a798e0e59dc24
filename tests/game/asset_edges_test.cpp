// Every picture of the default pack ends cleanly at its bounds: no faint glow or shadow is cut off
// at the border, where it would show the picture's rectangle on the screen.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_assets.h"

namespace {

// Reads the PNG files in the test asset folder with a small decoder and examines the alpha of
// their outermost pixels. decode walks a file's chunks, inflates the joined image data with zlib
// and undoes the row filters, with bigEndian reading the numbers and paeth serving one filter. The
// test gathers a picture's border alphas into a ring, skips it if the ring is solid on average,
// and otherwise expects no half-transparent pixel there.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // straight RGBA, rows top first
    std::uint8_t alpha(int x, int y) const {
        return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};

// The casts through uint8_t matter where char is signed: a byte of 0xFF would otherwise become -1
// and set all the higher bits of the result.
std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// Picks whichever of a, b and c lies nearest to a + b - c, ties going to a, then b. With a 10, b
// 20 and c 12 the estimate is 18, the distances are 8, 2 and 6, and b wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// An 8-bit RGBA, non-interlaced PNG (what the pack writes); an empty picture otherwise.
Rgba decode(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Rgba out;
    std::string compressed;
    for (std::size_t at = 8; at + 8 <= data.size();) {
        const std::uint32_t length = bigEndian(data, at);
        const std::string type = data.substr(at + 4, 4);
        if (type == "IHDR") {
            out.width = static_cast<int>(bigEndian(data, at + 8));
            out.height = static_cast<int>(bigEndian(data, at + 12));
            if (data[at + 16] != 8 || data[at + 17] != 6 || data[at + 20] != 0) return {};
        } else if (type == "IDAT") {
            compressed += data.substr(at + 8, length);
        }
        // The length counts only the chunk's data; the 12 are its length field, type and checksum,
        // which is not verified here.
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(out.height));
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                   compressed.size()) != Z_OK ||
        rawSize != raw.size())
        return {};
    out.pixels.resize(stride * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* line = &raw[y * (stride + 1) + 1];
        std::uint8_t* row = &out.pixels[y * stride];
        const std::uint8_t* up = y > 0 ? &out.pixels[(y - 1) * stride] : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
            const int predictor = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? paeth(a, b, c)
                                                : 0;
            // The sum wraps modulo 256, as PNG filters require: 200 with a predictor of 100 gives
            // 44.
            row[i] = static_cast<std::uint8_t>(line[i] + predictor);
        }
    }
    return out;
}

// A faint pixel on a picture's outermost ring is the cut-off tail of a glow or a shadow.
constexpr int kFaintAbove = 12;
constexpr int kSolidFrom = 160;

TEST(AssetEdges, NoPictureShowsTheFaintSquareOfItsBounds) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testAssetDir())) {
        if (entry.path().extension() != ".png") continue;
        const Rgba picture = decode(entry.path());
        const std::string name = entry.path().filename().string();
        // A failed decode comes back 0 wide. Its empty ring would pass the solid test below, as 0
        // >= 0, and the picture would be skipped unnoticed.
        ASSERT_GT(picture.width, 0) << name << " does not decode";
        std::vector<std::uint8_t> ring;
        for (int x = 0; x < picture.width; ++x) {
            ring.push_back(picture.alpha(x, 0));
            ring.push_back(picture.alpha(x, picture.height - 1));
        }
        // The corners enter the ring twice, so a 10 by 6 picture gives 32 entries, and a faint
        // corner counts as 2.
        for (int y = 0; y < picture.height; ++y) {
            ring.push_back(picture.alpha(0, y));
            ring.push_back(picture.alpha(picture.width - 1, y));
        }
        long total = 0;
        for (const std::uint8_t a : ring) total += a;
        // Backdrops and bars are drawn to their edges on purpose.
        if (total >= static_cast<long>(ring.size()) * kSolidFrom) continue;
        ++checked;
        int faint = 0;
        for (const std::uint8_t a : ring) faint += a > kFaintAbove && a < kSolidFrom;
        EXPECT_EQ(faint, 0) << name << ": " << faint << " faint pixels on its border";
    }
    // Guards against a wrong or nearly empty folder, where the loop would find little to fail.
    EXPECT_GT(checked, 100);
}

}  // namespace
