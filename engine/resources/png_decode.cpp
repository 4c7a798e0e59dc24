/*
 * Turns PNG bytes in memory into four-byte pixels through libpng's row reader. decodePng checks
 * the signature, creates libpng's structs and destroys them whether decoding worked or not;
 * decodeInto makes the calls that may jump. One Source is shared by the callbacks: reading
 * advances its offset, while errors and warnings go through its pointer into the result. An error
 * jumps back into decodeInto, which returns false, and decodePng then drops the partial pixels.
 */
#include "engine/resources/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/resources/png_header.h"

namespace eng {

namespace {

struct Source {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    DecodedPng* out = nullptr;
};

void readFromMemory(png_structp png, png_bytep into, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // `at` never passes the end, so the subtraction cannot wrap. With 100 bytes and `at` 96, a
    // request for 8 exceeds the 4 left and png_error leaves the function before the copy.
    if (length > source->bytes.size() - source->at) png_error(png, "the file ends inside a chunk");
    std::memcpy(into, source->bytes.data() + source->at, length);
    source->at += length;
}

// libpng requires that its error handler not return. The message is copied into the result first,
// because the jump abandons the calls that raised it.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    source->out->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    if (source->out->warnings.size() < DecodedPng::kMaxWarnings)
        source->out->warnings.emplace_back(message ? message : "libpng warning");
}

// Everything between setjmp and the last libpng call: nothing here owns memory the jump would
// skip (the pixels belong to `out`, which outlives the jump).
bool decodeInto(png_structp png, png_infop info, PixelOrder order, DecodedPng& out) {
    // setjmp answers 0 when first called and 1 when onError jumps back here, so it must come
    // before any libpng call that can fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_chunk_cache_max(png, kMaxPngAncillaryChunks);
    // Only the pixels matter (no gamma or colour profile is applied): every ancillary chunk but
    // tRNS is skipped unread. libpng would otherwise allocate and clear a buffer of whatever length
    // a text or profile chunk claims before finding the file too short for it.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // The conversions bring every colour type to 8 bits and four channels. A 4-bit grey picture
    // without tRNS, for example, is widened to 8 bits, spread to three equal channels and then
    // given a filler byte.
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (order == PixelOrder::Bgra) png_set_bgr(png);
    // Only pictures with neither an alpha channel nor tRNS lack a fourth byte; 0xFF makes them
    // opaque.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Gives 7 passes for an interlaced picture and 1 otherwise. It has to be requested before
    // png_read_update_info, which fixes the row layout.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = size_t{width} * 4;
    // Rows are written `stride` bytes apart, so a longer row would run into the next one and, at
    // the last, past the buffer.
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row size after conversion");

    // Each pass of an interlaced picture adds pixels to the same rows, so the buffer must last
    // through all of them. At the side limit it takes 4096 * 4 * 4096 bytes, 64 MiB.
    out.rgba.assign(stride * height, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out.rgba.data() + y * stride, nullptr);
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace

DecodedPng decodePng(std::span<const uint8_t> file, PixelOrder order) {
    DecodedPng out;
    // The length test comes first because png_sig_cmp reads 8 bytes.
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
        out.error = "not a PNG file";
        return out;
    }
    Source source{file, 0, &out};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
    if (!png) {
        out.error = "libpng could not start";
        return out;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        out.error = "libpng could not start";
        return out;
    }
    png_set_read_fn(png, &source, readFromMemory);
    if (!decodeInto(png, info, order, out)) {
        // An error midway leaves rows already decoded; they are cleared so that a failed result
        // holds no pixels.
        out.rgba.clear();
        out.width = out.height = 0;
        if (out.error.empty()) out.error = "libpng error";
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

}  // namespace eng
