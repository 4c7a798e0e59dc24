/*
 * Walks the key once, decoding each UTF-8 sequence to its code point, and refuses the key at the
 * first byte or code point that breaks the rule.
 */
#include "engine/store/store_key.h"

#include <cstdint>

namespace eng {

bool isValidStoreKey(std::string_view key) {
    if (key.empty()) return false;
    for (std::size_t i = 0; i < key.size();) {
        const auto byte = static_cast<unsigned char>(key[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        // A multi-byte sequence: its length from the lead byte, no overlong forms, no surrogates,
        // nothing past U+10FFFF.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        // The size test keeps the loop below from reading past the end of a key cut off inside a
        // sequence.
        if (length == 0 || byte > 0xF4 || i + length > key.size()) return false;
        // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop
        // then makes (3 << 6) | 0x29 = 0xE9.
        uint32_t code = byte & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(key[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code >= 0x80 && code <= 0x9F) return false;  // the C1 controls
        i += length;
    }
    return true;
}

}  // namespace eng
