#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct SpriteFrame;

struct Animation {
    std::vector<std::shared_ptr<const SpriteFrame>> frames;
    float delayPerUnit = 0.1f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;

    float duration() const {
        return delayPerUnit * static_cast<float>(frames.size()) * static_cast<float>(loops);
    }

    // Builds an animation from frames of the frame cache; unknown names become placeholders.
    static std::shared_ptr<Animation> fromFrameNames(const std::vector<std::string>& names, float delay,
                                                     unsigned loops = 1);
    // prefix + "_" + n + ".png" for n = 1 .. count.
    static std::shared_ptr<Animation> fromPrefix(const std::string& prefix, unsigned count, float delay,
                                                 unsigned loops = 1);
};

}  // namespace eng
