#pragma once

#include <memory>

#include "engine/core/actions/action.h"
#include "engine/math/geometry.h"

namespace eng {
struct Animation;
class Sprite;
}  // namespace eng

// The whole life of one gib as one action: it turns a full circle every `spinSeconds` and
// flutters between the pictures of `flutter`, drifts by `drift` over `flightSeconds`, and after
// `lifeSeconds` leaves the physics world and its parent. A frame full of kills leaves thousands of
// gibs, each stepped every frame: one action a gib instead of four running ones (and the sequence,
// delay and call-back behind its removal) is a quarter of the steps and of the memory walked.
// Each part keeps the timing of the plain action it stands for (a turn, a looped animation, a move
// by, a delay then a removal), on the same steps.
class GibFlight final : public eng::Action {
public:
    struct Path {
        float flightSeconds = 1;
        float spinSeconds = 5;
        eng::Vec2 drift;
        float lifeSeconds = 1;
    };

    static std::shared_ptr<GibFlight> create(const Path& path, std::shared_ptr<const eng::Animation> flutter);
    GibFlight(const Path& path, std::shared_ptr<const eng::Animation> flutter);

    void start(eng::Node* target) override;
    float advance(float dt) override;
    float getDuration() const override { return path_.lifeSeconds; }

private:
    // A part repeated forever (the turn, the flutter), timed as the engine's repeated actions are:
    // a round ends within the tolerance, and what is left of the frame starts the next one.
    struct Repeating {
        double elapsed = 0;      // within the current round
        bool justEnded = false;  // a round ended on this step with nothing of the frame left
    };
    // Steps the part; returns how many rounds ended.
    static int advanceRepeating(Repeating& part, float duration, float dt);

    void turn(float dt);
    void flutter(float dt);
    void drift();
    void leave();

    Path path_;
    std::shared_ptr<const eng::Animation> flutter_;
    eng::Sprite* sprite_ = nullptr;
    double elapsed_ = 0;  // since start: the drift and the life share it
    Repeating turning_, fluttering_;
    float turnFrom_ = 0;  // the rotation the current turn started from
    eng::Vec2 drifted_;
    bool drifting_ = true;
    int shownFrame_ = -1;
};
