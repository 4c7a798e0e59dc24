/*
 * Reads a double from the front of a character range, with the standard library's from_chars or a
 * strtod substitute, chosen at compile time. Both answer with a from_chars_result, so callers test
 * the error code first and then see from its pointer how much was used.
 */
#include "engine/platform/decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

namespace {
bool mayBeInNumber(char c) {
    switch (c) {
        case '.':
        case '-':
        case '+':
        case 'e':
        case 'E':
        case 'i':
        case 'I':
        case 'n':
        case 'N':
        case 'f':
        case 'F':
        case 'a':
        case 'A':
        case 't':
        case 'T':
        case 'y':
        case 'Y':
            return true;
        default:
            return c >= '0' && c <= '9';
    }
}
}  // namespace

std::from_chars_result decimalFromCharsWithStrtod(const char* begin, const char* end, double& value) {
    // strtod would skip blanks, take a '+' and read hexadecimal; from_chars does none of these.
    if (begin == end || *begin == '+' || !mayBeInNumber(*begin)) return {begin, std::errc::invalid_argument};
    // strtod needs a terminated string, so the candidate prefix is copied out. As 'x' is no
    // candidate, "0x10" is cut to "0": the value is 0 and the returned pointer stands at the 'x'.
    const char* stop = begin;
    while (stop != end && mayBeInNumber(*stop)) ++stop;
    const std::string text(begin, stop);
    char* parsedEnd = nullptr;
    // strtod does not clear errno on success, so a stale ERANGE must be wiped first.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &parsedEnd);
    const auto used = parsedEnd - text.c_str();
    // Text can pass the filter and still hold no number, such as "e5".
    if (used == 0) return {begin, std::errc::invalid_argument};
    // As from_chars: a number beyond the range leaves the value alone.
    if (errno == ERANGE && std::isinf(parsed)) return {begin + used, std::errc::result_out_of_range};
    value = parsed;
    return {begin + used, std::errc()};
}

std::from_chars_result decimalFromChars(const char* begin, const char* end, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(begin, end, value);
#else
    return decimalFromCharsWithStrtod(begin, end, value);
#endif
}

}  // namespace eng
