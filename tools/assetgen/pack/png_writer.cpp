#include "pack/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Run-length deflate after the Up filter: on these smooth pictures it is both the fastest zlib mode
// and smaller than the default strategy.
constexpr int kCompressionLevel = 1;

void putBig32(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void chunk(std::string& out, const char type[4], const std::string& data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    putBig32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
void unpremultiplyRow(const std::uint32_t* in, int width, std::uint8_t* out) {
    // Fixed-point reciprocals of every alpha, so a pixel costs multiplies, not divisions.
    static const auto reciprocal = [] {
        std::vector<std::uint32_t> table(256, 0);
        for (std::uint32_t a = 1; a < 256; ++a) table[a] = (255u * 65536u + a / 2) / a;
        return table;
    }();
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = in[x];
        const std::uint32_t a = p >> 24;
        std::uint8_t* o = out + 4 * x;
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a == 255) {
            o[0] = static_cast<std::uint8_t>(r);
            o[1] = static_cast<std::uint8_t>(g);
            o[2] = static_cast<std::uint8_t>(b);
            o[3] = 255;
            continue;
        }
        const std::uint32_t k = reciprocal[a];
        auto straight = [k](std::uint32_t c) {
            const std::uint32_t v = (c * k + 32768u) >> 16;
            return static_cast<std::uint8_t>(v > 255 ? 255 : v);
        };
        o[0] = straight(r);
        o[1] = straight(g);
        o[2] = straight(b);
        o[3] = static_cast<std::uint8_t>(a);
    }
}

// Every row with the Up filter (difference to the row above): on these pictures it compresses as
// well as choosing a filter per row, at a fraction of the cost.
std::vector<std::uint8_t> filterRows(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::size_t n = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out((n + 1) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> up(n, 0), cur(n);
    for (int y = 0; y < height; ++y) {
        unpremultiplyRow(
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), width,
            cur.data());
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * (n + 1);
        row[0] = 2;
        for (std::size_t i = 0; i < n; ++i) row[i + 1] = static_cast<std::uint8_t>(cur[i] - up[i]);
        std::swap(up, cur);
    }
    return out;
}

std::string deflateAll(const std::vector<std::uint8_t>& raw) {
    z_stream z{};
    if (deflateInit2(&z, kCompressionLevel, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        throw std::runtime_error("png: deflateInit failed");
    std::string out(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("png: deflate failed");
    return out;
}

}  // namespace

std::string encodePng(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        throw std::invalid_argument("png: only ARGB32 surfaces are encoded");
    }
    const auto width = static_cast<std::uint32_t>(cairo_image_surface_get_width(surface));
    const auto height = static_cast<std::uint32_t>(cairo_image_surface_get_height(surface));
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, width);
    putBig32(header, height);
    header += static_cast<char>(8);  // bit depth
    header += static_cast<char>(6);  // colour type RGBA
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", deflateAll(filterRows(surface)));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace assetgen
