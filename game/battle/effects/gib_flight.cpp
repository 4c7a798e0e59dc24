#include "game/battle/effects/gib_flight.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/actions/action_manager.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/node.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"

namespace {
// The tolerance the engine's timed actions end with: float frame times summed fall just short of
// whole durations.
constexpr double kTolerance = 1e-6;

bool reached(double elapsed, float duration) { return duration <= 0 || elapsed + kTolerance >= duration; }

float progress(double elapsed, float duration) {
    return reached(elapsed, duration) ? 1.0f : std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
}
}  // namespace

std::shared_ptr<GibFlight> GibFlight::create(const Path& path,
                                             std::shared_ptr<const eng::Animation> flutter) {
    return std::make_shared<GibFlight>(path, std::move(flutter));
}

GibFlight::GibFlight(const Path& path, std::shared_ptr<const eng::Animation> flutter)
    : path_(path), flutter_(std::move(flutter)) {
    needsTargetHeld_ = false;  // the removal asks for the hold when it happens
}

void GibFlight::start(eng::Node* target) {
    eng::Action::start(target);
    sprite_ = dynamic_cast<eng::Sprite*>(target);
    elapsed_ = 0;
    turning_ = {};
    fluttering_ = {};
    turnFrom_ = target->getRotation();
    drifted_ = {};
    drifting_ = true;
    shownFrame_ = -1;
}

float GibFlight::advance(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    turn(dt);
    flutter(dt);
    drift();
    if (!reached(elapsed_, path_.lifeSeconds)) return -1;
    done_ = true;
    leave();
    return static_cast<float>(std::max(0.0, elapsed_ - path_.lifeSeconds));
}

int GibFlight::advanceRepeating(Repeating& part, float duration, float dt) {
    part.justEnded = false;
    part.elapsed += dt;
    int ended = 0;
    // A bounded number of rounds a step, as the engine's repeat allows.
    for (int guard = 0; guard < 64 && reached(part.elapsed, duration); ++guard) {
        ++ended;
        const float left = static_cast<float>(std::max(0.0, part.elapsed - duration));
        part.elapsed = left;
        if (left <= 0) {
            part.justEnded = true;
            break;
        }
    }
    return ended;
}

void GibFlight::turn(float dt) {
    const float period = path_.spinSeconds;
    if (period <= 0) return;
    for (int ended = advanceRepeating(turning_, period, dt); ended > 0; --ended) turnFrom_ += 360.0f;
    target_->setRotation(turnFrom_ + 360.0f * progress(turning_.elapsed, period));
}

void GibFlight::flutter(float dt) {
    if (!sprite_ || !flutter_ || flutter_->frames.empty()) return;
    const float round = flutter_->duration();
    if (round <= 0) return;
    advanceRepeating(fluttering_, round, dt);
    const std::size_t frames = flutter_->frames.size();
    // A round that ended with nothing left shows its last picture until the next step.
    const std::size_t index =
        fluttering_.justEnded
            ? frames - 1
            : static_cast<std::size_t>(progress(fluttering_.elapsed, round) * static_cast<float>(frames));
    const int frame = static_cast<int>(std::min(index, frames - 1));
    if (frame != shownFrame_) {
        shownFrame_ = frame;
        sprite_->setSpriteFrame(flutter_->frames[static_cast<std::size_t>(frame)]);
    }
}

void GibFlight::drift() {
    if (!drifting_) return;
    const float t = progress(elapsed_, path_.flightSeconds);
    drifting_ = t < 1.0f;
    // By the change since the last step, so what else moves the gib (a push) adds up.
    const eng::Vec2 want = path_.drift * t;
    target_->setPosition(target_->getPosition() + (want - drifted_));
    drifted_ = want;
}

void GibFlight::leave() {
    if (eng::PhysicsBody* body = target_->getPhysicsBody()) body->removeFromWorld();
    eng::Node* parent = target_->getParent();
    if (!parent) return;
    // The removal may drop the node's last owner while this step still runs.
    eng::actionManager().holdUntilStepEnds(target_);
    target_->stopAllActions();
    parent->removeChild(target_, true);
}
