#pragma once

#include <string_view>

// The number of crystals a "videoGratified" event carries, read from its payload text.
namespace ads {

struct RewardRead {
    enum class Outcome {
        Number,      // a whole number, possibly 0 (also when no digits could be read)
        OutOfRange,  // more digits than a 32-bit integer holds
        Negative,    // below zero: a reward never takes crystals away
    };
    Outcome outcome = Outcome::Number;
    int crystals = 0;  // what to pay: 0 unless the outcome is Number
};

// Reads the payload as a text stream reads a decimal integer: leading white space is skipped, an
// optional sign, then digits up to the first character that cannot continue the number. Nothing
// readable gives 0.
RewardRead readRewardPayload(std::string_view payload);

}  // namespace ads
