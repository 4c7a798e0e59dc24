/*
 * Turns a Cairo ARGB32 surface into a complete PNG held in a string. The entry point checks the
 * format and writes the signature and header, then pixel rows are converted to straight RGBA,
 * filtered, and compressed as one zlib stream. Each piece goes through the same framing step,
 * which adds its length and checksum. Nothing is kept between calls, and an unsupported format or
 * a zlib failure throws.
 */
#include "png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Fast deflate keeps generation quick; adaptive row filters keep the files reasonably small.
constexpr int kCompressionLevel = 2;

// Most significant byte first, as PNG requires; shifting makes the result independent of the
// host's byte order.
void put32(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void chunk(std::string& out, const char type[4], const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Marked after the length field, because the CRC covers the type and data but not the length.
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    // Taken only after both appends, since growing the string may move its buffer.
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    put32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// Predicts from left (a), above (b) and upper left (c), taking whichever is nearest a + b - c.
// With 10, 20, 12 the estimate is 18, the distances are 8, 2, 6, and b wins. Ties must resolve in
// the order a, b, c, or decoders would rebuild different bytes.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
void unpremultiplyRow(const std::uint32_t* in, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = in[x];
        const std::uint32_t a = p >> 24;
        std::uint8_t* o = out + 4 * x;
        // Fully transparent pixels carry no colour, and dividing by their alpha would be a
        // division by zero.
        if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives 16384 / 128 = 128. Premultiplied
        // c never exceeds a, so the result fits a byte.
        auto straight = [a](std::uint32_t c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
        o[0] = straight((p >> 16) & 0xFF);
        o[1] = straight((p >> 8) & 0xFF);
        o[2] = straight(p & 0xFF);
        o[3] = static_cast<std::uint8_t>(a);
    }
}

// Reads each byte as a signed difference, so 255 costs 1 and 128 costs the most.
long magnitude(const std::vector<std::uint8_t>& row) {
    long cost = 0;
    for (std::uint8_t v : row) cost += v < 128 ? v : 256 - v;
    return cost;
}

// Filtered rows (filter byte first), picking per row among Sub, Up and Paeth the one with the
// smallest byte magnitudes, the usual heuristic.
std::vector<std::uint8_t> filterRows(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::size_t n = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out;
    out.reserve((n + 1) * static_cast<std::size_t>(height));
    // The zeroed `up` stands in for the missing row above the first one.
    std::vector<std::uint8_t> up(n, 0), cur(n), sub(n), vert(n), pae(n);
    for (int y = 0; y < height; ++y) {
        unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), width,
                         cur.data());
        // The first pixel has no left neighbour; with a and c zero, Paeth reduces to the byte
        // above.
        for (std::size_t i = 0; i < 4 && i < n; ++i) {
            sub[i] = cur[i];
            vert[i] = static_cast<std::uint8_t>(cur[i] - up[i]);
            pae[i] = static_cast<std::uint8_t>(cur[i] - up[i]);
        }
        for (std::size_t i = 4; i < n; ++i) {
            sub[i] = static_cast<std::uint8_t>(cur[i] - cur[i - 4]);
            vert[i] = static_cast<std::uint8_t>(cur[i] - up[i]);
            pae[i] = static_cast<std::uint8_t>(cur[i] - paeth(cur[i - 4], up[i], up[i - 4]));
        }
        const long costs[] = {magnitude(sub), magnitude(vert), magnitude(pae)};
        const std::vector<std::uint8_t>* rows[] = {&sub, &vert, &pae};
        // PNG's filter codes, in the same order as `costs` and `rows`.
        const std::uint8_t types[] = {1, 2, 4};
        std::size_t best = 0;
        for (std::size_t f = 1; f < 3; ++f) {
            if (costs[f] < costs[best]) best = f;
        }
        out.push_back(types[best]);
        out.insert(out.end(), rows[best]->begin(), rows[best]->end());
        // Keeps the unfiltered row as the next row's `up`; the old buffer is overwritten.
        std::swap(up, cur);
    }
    return out;
}

std::string deflateAll(const std::vector<std::uint8_t>& raw) {
    z_stream z{};
    if (deflateInit(&z, kCompressionLevel) != Z_OK) throw std::runtime_error("png: deflateInit failed");
    // Sized for the worst case, so a single Z_FINISH call can complete the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Checked after deflateEnd, so throwing does not leak zlib's state.
    if (status != Z_STREAM_END) throw std::runtime_error("png: deflate failed");
    return out;
}

}  // namespace

std::string encodePng(cairo_surface_t* surface) {
    // Completes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        throw std::invalid_argument("png: only ARGB32 surfaces are encoded");
    }
    const auto width = static_cast<std::uint32_t>(cairo_image_surface_get_width(surface));
    const auto height = static_cast<std::uint32_t>(cairo_image_surface_get_height(surface));
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, width);
    put32(header, height);
    header += static_cast<char>(8);  // bit depth
    header += static_cast<char>(6);  // colour type RGBA
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", deflateAll(filterRows(surface)));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace assetgen
