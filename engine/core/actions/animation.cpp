/*
 * Builds animations from sprite frame names: fromPrefix generates the names and hands them to
 * fromFrameNames, which looks them up through the resources.
 */
#include "engine/core/actions/animation.h"

#include "engine/resources/resources.h"

namespace eng {

std::shared_ptr<Animation> Animation::fromFrameNames(const std::vector<std::string>& names, float delay,
                                                     unsigned loops) {
    auto animation = std::make_shared<Animation>();
    animation->frames.reserve(names.size());
    for (const std::string& name : names)
        animation->frames.push_back(resources().spriteFrameOrFallback(name));
    animation->delayPerUnit = delay;
    animation->loops = loops;
    return animation;
}

std::shared_ptr<Animation> Animation::fromPrefix(const std::string& prefix, unsigned count, float delay,
                                                 unsigned loops) {
    std::vector<std::string> names;
    names.reserve(count);
    // Numbering starts at 1: "walk" with count 3 gives walk_1.png, walk_2.png and walk_3.png. A
    // count of 0 gives no frames, so duration() is 0.
    for (unsigned n = 1; n <= count; ++n) names.push_back(prefix + "_" + std::to_string(n) + ".png");
    return fromFrameNames(names, delay, loops);
}

}  // namespace eng
