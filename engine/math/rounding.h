#pragma once

namespace eng {

// std::lround for a value known to be at least 0 and below 2^31, without the library call: a
// float plus one half is exact in a double, so truncating it rounds halves away from zero exactly
// as std::lround does. Colour steps call it three times a node a frame.
inline long roundNonNegative(float v) { return static_cast<long>(static_cast<double>(v) + 0.5); }

}  // namespace eng
