/*
 * Encodes a surface into a string in memory through a custom SDL stream, whose callbacks reach the
 * string through its data1 pointer, and passes the bytes to writeWholeFile only once encoding has
 * succeeded.
 */
#include "engine/backends/sdl/pictures/png_file.h"

#include <SDL_image.h>

#include "engine/platform/output_file.h"

namespace eng::sdl {

namespace {

// An SDL stream that appends what is written to a string.
std::string& bufferOf(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

size_t appendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    bufferOf(stream).append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes; a smaller number would read as a failed write.
    return count;
}

Sint64 bufferSize(SDL_RWops* stream) { return static_cast<Sint64>(bufferOf(stream).size()); }

Sint64 seekToEnd(SDL_RWops* stream, Sint64 offset, int whence) {
    // The encoder only asks where it is; it never moves back.
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? bufferSize(stream) : -1;
}

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

std::string writePngFile(SDL_Surface* surface, const std::string& path) {
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return "cannot write '" + path + "': " + SDL_GetError();
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->write = appendBytes;
    stream->size = bufferSize;
    stream->seek = seekToEnd;
    stream->read = nullptr;
    stream->close = closeStream;
    // The 1 hands the stream over to be closed, which ends in closeStream freeing it, so nothing
    // is freed here.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) return "cannot write '" + path + "': " + IMG_GetError();
    return writeWholeFile(path, png);
}

}  // namespace eng::sdl
