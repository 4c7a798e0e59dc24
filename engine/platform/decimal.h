#pragma once

#include <charconv>

namespace eng {

// std::from_chars for a double, as the standard gives it: no leading blanks or '+', no locale,
// decimal or inf/nan only. Older standard libraries (the browser build's libc++) lack the
// floating-point overload; there it is done with strtod on the longest candidate prefix.
std::from_chars_result decimalFromChars(const char* begin, const char* end, double& value);
// The strtod version, built everywhere so that it is tested beside the standard one.
std::from_chars_result decimalFromCharsWithStrtod(const char* begin, const char* end, double& value);

}  // namespace eng
