/*
 * Implements the actions that change a node over time and the composites that order them. A
 * composite's advance hands its time step to its parts and returns -1 while work remains, or the
 * unused part of the step once it has finished, so that a following action can begin within the
 * same frame. Timed actions set up their run in onStart and work out the node's state from the
 * progress t in update. After advancing a part, a composite checks stopped_ and compares runs_
 * with the value it saved, because a call-back inside that part may have stopped or restarted the
 * composite itself.
 */
#include "engine/core/actions/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/actions/action_manager.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/node.h"
#include "engine/core/nodes/sprite.h"
#include "engine/math/rounding.h"

namespace eng {

namespace {
// t is not clamped, so a value outside 0 to 1 extrapolates; lerp(10, 20, 0.25) gives 12.5.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

std::shared_ptr<DelayTime> DelayTime::create(float seconds) { return std::make_shared<DelayTime>(seconds); }

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}
void CallFunc::execute() {
    actionManager().holdUntilStepEnds(target_);
    // Calling an empty std::function would throw, so an action without a function simply does
    // nothing.
    if (fn_) fn_();
}

std::shared_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return std::make_shared<CallFuncN>(std::move(fn));
}
void CallFuncN::execute() {
    if (hold_) actionManager().holdUntilStepEnds(target_);
    if (fn_) fn_(target_);
}

// Null entries are tolerated because Repeat and RepeatForever pass their inner action here
// unchecked.
bool anyNeedsTargetHeld(const std::vector<ActionPtr>& actions) {
    return std::any_of(actions.begin(), actions.end(),
                       [](const ActionPtr& a) { return a && a->needsTargetHeld(); });
}

// --- Sequence ---

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
    // The other methods dereference the parts without a check, so nulls have to go before the
    // sequence is built.
    std::erase(actions, nullptr);
    return std::make_shared<Sequence>(std::move(actions));
}

// Starts only the first part. The later ones are started by advance when their turn comes, so a
// part that reads the node's state at its start sees what the earlier parts left.
void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    running_ = actions_.empty() ? nullptr : actions_[0].get();
    stepHint_ = running_;
    if (running_) running_->start(target);
}

// Passes what one part leaves of the step on to the next. If the first part returns 0.1 from a
// step of 0.4, the second is started and advanced by 0.1 in the same frame. An empty sequence
// finishes at once and gives back the whole step.
float Sequence::advance(float dt) {
    if (done_) return dt;
    const unsigned run = runs_;
    while (running_) {
        float left = running_->advance(dt);
        // After a restart, current_ and running_ already belong to the new run; carrying on here
        // would skip its first part.
        if (stopped_ || runs_ != run) return -1;  // a call-back stopped or restarted us
        if (left < 0) return -1;
        dt = left;
        running_ = ++current_ < actions_.size() ? actions_[current_].get() : nullptr;
        stepHint_ = running_;
        if (running_) running_->start(target_);
    }
    done_ = true;
    return dt;
}

bool Sequence::isInfinite() const {
    for (const auto& a : actions_)
        if (a->isInfinite()) return true;
    return false;
}

float Sequence::getDuration() const {
    float d = 0;
    for (const auto& a : actions_) d += a->getDuration();
    return d;
}

// --- Spawn ---

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) {
    std::erase(actions, nullptr);
    return std::make_shared<Spawn>(std::move(actions));
}

// Also resets the finished flags, so the same object can run again. All parts are started before
// any of them is advanced.
void Spawn::start(Node* target) {
    Action::start(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->start(target);
}

// Gives each unfinished part the full step, since they run side by side. The leftover is the
// smallest one returned: if the last two parts end in one step of 0.5 with 0.2 and 0.3 unused, the
// result is 0.2.
float Spawn::advance(float dt) {
    if (done_) return dt;
    float leftover = dt;
    bool all = true;
    const unsigned run = runs_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        float left = actions_[i]->advance(dt);
        // A restart has cleared finished_ for the new run, so this must return before the old
        // run's result is written into it.
        if (stopped_ || runs_ != run) return -1;
        if (left < 0) {
            all = false;
        } else {
            finished_[i] = true;
            leftover = std::min(leftover, left);
        }
    }
    if (!all) return -1;
    done_ = true;
    return leftover;
}

float Spawn::getDuration() const {
    float d = 0;
    for (const auto& a : actions_) d = std::max(d, a->getDuration());
    return d;
}

// --- Repeat ---

std::shared_ptr<Repeat> Repeat::create(ActionPtr action, unsigned times) {
    return std::make_shared<Repeat>(std::move(action), times);
}

void Repeat::start(Node* target) {
    Action::start(target);
    count_ = 0;
    // The same condition is tested in advance, which ends at once when there is nothing to repeat.
    if (inner_ && times_ > 0) inner_->start(target);
}

// Runs as many rounds as fit in the step. With an inner action of 0.2 seconds, three repeats and a
// step of 0.5, the first round leaves 0.3, the second 0.1, and the third uses that up and returns
// -1.
float Repeat::advance(float dt) {
    if (done_) return dt;
    if (!inner_ || times_ == 0) {
        done_ = true;
        return dt;
    }
    const unsigned run = runs_;
    while (true) {
        float left = inner_->advance(dt);
        if (stopped_ || runs_ != run || left < 0) return -1;
        // Counted before the restart below, so the inner action is not started once more after its
        // last round.
        if (++count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->start(target_);
        // A zero-length inner action would spin: run the rest of the repeats next frame.
        if (left >= dt && inner_->getDuration() <= 0) return -1;
        dt = left;
    }
}

float Repeat::getDuration() const { return inner_ ? inner_->getDuration() * static_cast<float>(times_) : 0; }

// --- RepeatForever ---

std::shared_ptr<RepeatForever> RepeatForever::create(ActionPtr action) {
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (inner_) inner_->start(target);
}

float RepeatForever::advance(float dt) {
    if (!inner_) return -1;
    // At most a bounded number of restarts per frame, so instant-only bodies cannot hang a frame.
    const unsigned run = runs_;
    // Time still left after 64 rounds is dropped: a body of 0.001 seconds in a step of 0.1 uses
    // about 0.064 of it.
    for (int guard = 0; guard < 64; ++guard) {
        float left = inner_->advance(dt);
        if (stopped_ || runs_ != run || left < 0) return -1;
        // Restarting comes before the checks below, so the next frame finds the inner action ready
        // even when this step is used up exactly. A body without duration runs once a frame.
        inner_->start(target_);
        if (left <= 0 || inner_->getDuration() <= 0) return -1;
        dt = left;
    }
    return -1;
}

// --- transforms ---

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return std::make_shared<MoveTo>(duration, to);
}
void MoveTo::onStart() { from_ = target_->getPosition(); }
// Writes an absolute position, so whatever else moves the node during the run is overwritten.
void MoveTo::update(float t) { target_->setPosition({lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)}); }

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}
// Without this reset, a second run would subtract the movement of the first.
void MoveBy::onStart() { applied_ = {}; }
// Adds only the difference from the previous step. With a delta of 100, t = 0.25 wants 25; if 10
// was already applied, the node moves by 15 from wherever it is now.
void MoveBy::update(float t) {
    Vec2 want = delta_ * t;
    target_->setPosition(target_->getPosition() + (want - applied_));
    applied_ = want;
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}
std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}
void ScaleTo::onStart() {
    fromX_ = target_->getScaleX();
    fromY_ = target_->getScaleY();
}
void ScaleTo::update(float t) { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }

std::shared_ptr<FadeTo> FadeTo::create(float duration, float opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::onStart() { from_ = target_->getOpacity(); }
void FadeTo::update(float t) { target_->setOpacity(lerp(from_, to_, t)); }
// Fades from the opacity the node has when the run starts, which need not be 0.
std::shared_ptr<FadeTo> FadeIn(float duration) { return FadeTo::create(duration, 255); }
std::shared_ptr<FadeTo> FadeOut(float duration) { return FadeTo::create(duration, 0); }

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B to) {
    return std::make_shared<TintTo>(duration, to);
}
void TintTo::onStart() { from_ = target_->getColor(); }
// Mixes from the starting colour at every step, not from the current one, so rounding errors do
// not build up.
void TintTo::update(float t) {
    auto mix = [t](uint8_t a, uint8_t b) {
        // Between two channel values, so never below 0.
        return static_cast<uint8_t>(roundNonNegative(lerp(static_cast<float>(a), static_cast<float>(b), t)));
    };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}
void RotateBy::onStart() { from_ = target_->getRotation(); }
// The angle is not wrapped: starting at 350 with a delta of 20 ends at 370.
void RotateBy::update(float t) { target_->setRotation(from_ + delta_ * t); }

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}
void RotateTo::onStart() {
    // Normalise the start into [-180, 180) and take the shorter way to the goal.
    from_ = std::fmod(target_->getRotation(), 360.0f);
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough;
    // 270 becomes -90.
    if (from_ >= 180) from_ -= 360;
    if (from_ < -180) from_ += 360;
    // From -170 to 170 the difference is 340, which becomes -20, so the node ends at -190, the
    // same direction as 170. An exact half turn goes the negative way.
    delta_ = std::fmod(to_ - from_, 360.0f);
    if (delta_ >= 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) { target_->setRotation(from_ + delta_ * t); }

std::shared_ptr<Blink> Blink::create(float duration, unsigned blinks) {
    return std::make_shared<Blink>(duration, blinks);
}
void Blink::onStart() { originallyVisible_ = target_->isVisible(); }
void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // Each blink takes one slice of the progress, hidden in its first half and visible in its
    // second. Four blinks give slices of 0.25, hidden up to 0.125. Zero blinks count as one, which
    // avoids a division by zero.
    const float slice = 1.0f / static_cast<float>(blinks_ == 0 ? 1 : blinks_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

std::shared_ptr<FlipX> FlipX::create(bool flipped) { return std::make_shared<FlipX>(flipped); }
void FlipX::execute() { target_->setFlippedX(flipped_); }

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::execute() { target_->setVisible(true); }

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::execute() { target_->setVisible(false); }

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::make_shared<RemoveSelf>(); }
void RemoveSelf::execute() {
    // The hold comes first because leaving the parent may drop the last reference to the node
    // while its action is still being stepped.
    actionManager().holdUntilStepEnds(target_);
    target_->removeFromParent(true);
}

// --- frames ---

Animate::Animate(std::shared_ptr<const Animation> animation)
    : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {
    needsTargetHeld_ = false;
}

std::shared_ptr<Animate> Animate::create(std::shared_ptr<const Animation> animation) {
    return std::make_shared<Animate>(std::move(animation));
}

void Animate::onStart() {
    // No frame has index -1, so the first update sets its frame even when that is frame 0.
    shownFrame_ = -1;
    // On a target that is not a sprite this is null, and update then shows nothing while the time
    // still runs.
    sprite_ = dynamic_cast<Sprite*>(target_);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    frames_ = animation_ ? animation_->frames.size() : 0;
    // Counting zero loops as one keeps the total above zero whenever there are frames, which total
    // - 1 in update relies on.
    totalFrames_ = animation_ ? frames_ * std::max(1u, animation_->loops) : 0;
    restoreOriginalFrame_ = animation_ && animation_->restoreOriginalFrame;
}

void Animate::update(float t) {
    Sprite* sprite = sprite_;
    if (!sprite || frames_ == 0) return;
    const size_t frames = frames_;
    const size_t total = totalFrames_;
    // Counts through all loops: 4 frames in 2 loops make 8 steps, so t = 0.7 gives 5, which is
    // frame 1 of the second loop.
    size_t index = static_cast<size_t>(t * static_cast<float>(total));
    if (t >= 1.0f) {
        if (restoreOriginalFrame_) {
            sprite->setSpriteFrame(originalFrame_);
            return;
        }
        // At t = 1 the index would be one past the end and wrap round to the first frame, so the
        // last one is chosen here.
        index = total - 1;
    }
    // A run of one loop (the most common) needs no division.
    const int frame = static_cast<int>(index < frames ? index : index % frames);
    if (frame != shownFrame_) {
        shownFrame_ = frame;
        sprite->setSpriteFrame(animation_->frames[static_cast<size_t>(frame)]);
    }
}

// --- camera ---

std::shared_ptr<Follow> Follow::create(std::shared_ptr<Node> followed, Rect bounds, Size view) {
    return std::make_shared<Follow>(std::move(followed), bounds, view);
}

void Follow::start(Node* target) {
    Action::start(target);
    // Places the target at once, so it does not wait for the first step to be in position.
    place();
}

float Follow::advance(float) {
    place();
    return -1;
}

void Follow::place() {
    // The reference is weak, so following does not keep the node alive; once it is gone, the
    // target stays where it was last placed.
    auto followed = followed_.lock();
    if (!followed || !target_) return;
    // Centre the followed node in the view, then keep the bounds covering the whole view.
    Vec2 p = Vec2{view_.width / 2, view_.height / 2} - followed->getPosition();
    // The target may move right until the low edge of the bounds meets 0, and left until the high
    // edge meets the view's end. With bounds 0 to 1000 and a view of 400, v stays within -600 to
    // 0, so a node at 900 asks for -700 and gets -600.
    auto clampAxis = [](float v, float viewLen, float minB, float maxB) {
        const float lo = viewLen - maxB, hi = -minB;
        // Must be tested before std::clamp, whose behaviour is undefined when lo exceeds hi.
        // Bounds 0 to 300 in a view of 400 give 100 and 0, so v is 50.
        if (lo > hi) return (lo + hi) / 2;  // bounds smaller than the view: centre them
        return std::clamp(v, lo, hi);
    };
    p.x = clampAxis(p.x, view_.width, bounds_.minX(), bounds_.maxX());
    p.y = clampAxis(p.y, view_.height, bounds_.minY(), bounds_.maxY());
    target_->setPosition(p);
}

}  // namespace eng
