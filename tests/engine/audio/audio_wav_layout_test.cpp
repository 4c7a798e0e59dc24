// The chunk walk that refuses a WAV whose chunks cannot hold its sound, and the mixer refusing it
// by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/wav_layout.h"

namespace {

// Emits the lowest byte first, as RIFF sizes are stored: 22050 is 0x5622, so it becomes the bytes
// 22 56 00 00.
std::string le32(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The claimed size is written as given and need not match the data, which is how a case lies about
// its length. No pad byte is added, so a caller with data of odd length must append one itself.
std::string chunk(const std::string& type, const std::string& data, uint32_t claimed) {
    return type + le32(claimed) + data;
}
std::string chunk(const std::string& type, const std::string& data) {
    return chunk(type, data, static_cast<uint32_t>(data.size()));
}

// 16 bytes of mono 16-bit PCM at 22050 Hz.
const std::string kFormat = chunk("fmt ", std::string("\x01\x00\x01\x00", 4) + le32(22050) + le32(44100) +
                                              std::string("\x02\x00\x10\x00", 4));

// The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes before
// them.
std::string wave(const std::string& chunks) {
    return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(WavLayout, RefusesChunksThatCannotHoldTheSound) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem;
    };
    // Offsets in the expected messages count from the start of the file. The RIFF header takes 12
    // bytes, so the first chunk is at byte 12; the format chunk adds 8 bytes of header and 16 of
    // data, so a file holding nothing else ends at byte 36.
    const Case cases[] = {
        {"a tone", wave(kFormat + chunk("data", "abcdef")), ""},
        {"a list chunk of odd length before the data",
         wave(kFormat + chunk("LIST", "abc") + std::string(1, '\0') + chunk("data", "ab")), ""},
        {"4 GB claimed, none held", wave(kFormat + chunk("data", "", 0xFFFFFFFFu)),
         "its data chunk claims 4294967295 bytes where the file has 0"},
        {"more claimed than held", wave(kFormat + chunk("data", "abcd", 10)),
         "its data chunk claims 10 bytes where the file has 4"},
        {"an empty data chunk", wave(kFormat + chunk("data", "")), "its data chunk holds no sound"},
        {"data before the format", wave(chunk("data", "ab") + kFormat),
         "its data chunk comes before any \"fmt \" chunk"},
        {"a format chunk past the end", wave(chunk("fmt ", "abcd", 0x7FFFFFF0u)),
         "its \"fmt \" chunk at byte 12 claims 2147483632 bytes where the file has 4"},
        {"no data chunk", wave(kFormat), "the file ends at byte 36 before its data chunk"},
        {"not a WAV: another format's to judge", "OggS and whatever follows", ""},
        // The mixer reads a bare WAVE start too, and SDL then allocates what the data chunk claims.
        {"no RIFF header, 4 GB claimed", ("WAVE" + kFormat + chunk("data", "", 0xFFFFFFFFu)),
         "its data chunk claims 4294967295 bytes where the file has 0"},
        {"no RIFF header, a tone", ("WAVE" + kFormat + chunk("data", "abcd")), ""},
        {"too short to tell", "RIFF", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a view of the string's bytes is passed, so the case must outlive the call. The
        // length comes from size(), because the bytes contain zeros.
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(eng::wavLayoutProblem({data, c.bytes.size()}), c.problem);
    }
}

}  // namespace
