/*
 * Turns a reward payload into a crystal count, or into a reason to pay nothing, by adding up
 * digits in 64 bits so that overlong numbers are caught instead of wrapping.
 */
#include "game/ads/video_reward.h"

#include <climits>
#include <cstdint>

namespace ads {

namespace {
bool isStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

RewardRead readRewardPayload(std::string_view payload) {
    size_t i = 0;
    while (i < payload.size() && isStreamSpace(payload[i])) ++i;
    bool negative = false;
    if (i < payload.size() && (payload[i] == '+' || payload[i] == '-')) negative = payload[i++] == '-';
    std::int64_t value = 0;
    bool tooBig = false;
    for (; i < payload.size() && payload[i] >= '0' && payload[i] <= '9'; ++i) {
        // Past INT_MAX + 1 the exact value no longer matters; stop it growing.
        if (value <= static_cast<std::int64_t>(INT_MAX) + 1) value = value * 10 + (payload[i] - '0');
        if (value > static_cast<std::int64_t>(INT_MAX) + 1) tooBig = true;
    }
    if (negative) value = -value;
    // The limit of INT_MAX + 1 leaves room for the lowest int: "-2147483648" gets past here and
    // reads as Negative, while "2147483648" and "-2147483649" are OutOfRange.
    if (tooBig || value > INT_MAX || value < INT_MIN) return {RewardRead::Outcome::OutOfRange, 0};
    if (value < 0) return {RewardRead::Outcome::Negative, 0};
    return {RewardRead::Outcome::Number, static_cast<int>(value)};
}

}  // namespace ads
