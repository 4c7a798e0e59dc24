#pragma once

// The actions the game runs on nodes: timing, composition, transforms, colour, frames, camera.

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/actions/action.h"
#include "engine/math/geometry.h"

namespace eng {

struct Animation;
class Sprite;
struct SpriteFrame;

// Whether any of a composite's parts needs its target held through every step.
bool anyNeedsTargetHeld(const std::vector<ActionPtr>& actions);

class DelayTime : public IntervalAction {
public:
    static std::shared_ptr<DelayTime> create(float seconds);
    explicit DelayTime(float seconds) : IntervalAction(seconds) { needsTargetHeld_ = false; }

protected:
    void update(float) override {}
};

class CallFunc : public InstantAction {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) { needsTargetHeld_ = false; }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

// A call-back that receives the node the action runs on.
class CallFuncN : public InstantAction {
public:
    static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) { needsTargetHeld_ = false; }
    // For a call-back that needs the composite it ends, made after this action.
    void setFunction(std::function<void(Node*)> fn) { fn_ = std::move(fn); }
    // For a call-back that can drop no node (it only moves, turns or re-runs actions): it fires
    // without the hold through the step, an atomic lock and release each time.
    void withoutHold() { hold_ = false; }

protected:
    void execute() override;

private:
    std::function<void(Node*)> fn_;
    bool hold_ = true;
};

class Sequence : public Action {
public:
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions);
    static std::shared_ptr<Sequence> create(std::initializer_list<ActionPtr> actions) {
        return create(std::vector<ActionPtr>(actions));
    }
    explicit Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        needsTargetHeld_ = anyNeedsTargetHeld(actions_);
    }
    void start(Node* target) override;
    float advance(float dt) override;
    bool isInfinite() const override;
    float getDuration() const override;

private:
    std::vector<ActionPtr> actions_;
    size_t current_ = 0;
    Action* running_ = nullptr;  // actions_[current_], read every step without the list
};

// Runs its actions side by side; done when the longest one is.
class Spawn : public Action {
public:
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions);
    explicit Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
        needsTargetHeld_ = anyNeedsTargetHeld(actions_);
        stepHint_ = actions_.empty() ? nullptr : actions_.front().get();
    }
    void start(Node* target) override;
    float advance(float dt) override;
    float getDuration() const override;

private:
    std::vector<ActionPtr> actions_;
    std::vector<bool> finished_;
};

class Repeat : public Action {
public:
    static std::shared_ptr<Repeat> create(ActionPtr action, unsigned times);
    Repeat(ActionPtr action, unsigned times) : inner_(std::move(action)), times_(times) {
        needsTargetHeld_ = anyNeedsTargetHeld({inner_});
        stepHint_ = inner_.get();
    }
    void start(Node* target) override;
    float advance(float dt) override;
    float getDuration() const override;

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned count_ = 0;
};

class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(ActionPtr action);
    explicit RepeatForever(ActionPtr action) : inner_(std::move(action)) {
        needsTargetHeld_ = anyNeedsTargetHeld({inner_});
        stepHint_ = inner_.get();
    }
    void start(Node* target) override;
    float advance(float dt) override;
    bool isInfinite() const override { return true; }

private:
    ActionPtr inner_;
};

class MoveTo : public IntervalAction {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : IntervalAction(duration), to_(to) { needsTargetHeld_ = false; }
    // A new destination for the next run, so an action that is run again and again (a chase's legs)
    // is made once; takes effect when the action is started.
    void setDestination(float duration, Vec2 to) {
        duration_ = duration < 0 ? 0 : duration;
        to_ = to;
    }

protected:
    void onStart() override;
    void update(float t) override;

private:
    Vec2 from_, to_;
};

class MoveBy : public IntervalAction {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) { needsTargetHeld_ = false; }

protected:
    void onStart() override;
    void update(float t) override;

private:
    // Moves by the change in progress, so other movers of the same node add up.
    Vec2 delta_;
    Vec2 applied_;
};

class ScaleTo : public IntervalAction {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {
        needsTargetHeld_ = false;
    }

protected:
    void onStart() override;
    void update(float t) override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class FadeTo : public IntervalAction {
public:
    static std::shared_ptr<FadeTo> create(float duration, float opacity);
    FadeTo(float duration, float opacity) : IntervalAction(duration), to_(opacity) {
        needsTargetHeld_ = false;
    }

protected:
    void onStart() override;
    void update(float t) override;

private:
    float from_ = 255, to_;
};

std::shared_ptr<FadeTo> FadeIn(float duration);
std::shared_ptr<FadeTo> FadeOut(float duration);

class TintTo : public IntervalAction {
public:
    static std::shared_ptr<TintTo> create(float duration, Color3B to);
    TintTo(float duration, Color3B to) : IntervalAction(duration), to_(to) { needsTargetHeld_ = false; }

protected:
    void onStart() override;
    void update(float t) override;

private:
    Color3B from_, to_;
};

class RotateBy : public IntervalAction {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {
        needsTargetHeld_ = false;
    }

protected:
    void onStart() override;
    void update(float t) override;

private:
    float from_ = 0, delta_;
};

// Turns to an absolute angle the short way round, as seen from the start rotation in [-180, 180).
class RotateTo : public IntervalAction {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : IntervalAction(duration), to_(degrees) {
        needsTargetHeld_ = false;
    }

protected:
    void onStart() override;
    void update(float t) override;

private:
    float from_ = 0, to_, delta_ = 0;
};

// Toggles visibility `blinks` times over the duration; restores the starting visibility at the end.
class Blink : public IntervalAction {
public:
    static std::shared_ptr<Blink> create(float duration, unsigned blinks);
    Blink(float duration, unsigned blinks) : IntervalAction(duration), blinks_(blinks) {
        needsTargetHeld_ = false;
    }

protected:
    void onStart() override;
    void update(float t) override;

private:
    unsigned blinks_;
    bool originallyVisible_ = true;
};

class FlipX : public InstantAction {
public:
    static std::shared_ptr<FlipX> create(bool flipped);
    explicit FlipX(bool flipped) : flipped_(flipped) { needsTargetHeld_ = false; }

protected:
    void execute() override;

private:
    bool flipped_;
};

class Show : public InstantAction {
public:
    static std::shared_ptr<Show> create();
    Show() { needsTargetHeld_ = false; }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static std::shared_ptr<Hide> create();
    Hide() { needsTargetHeld_ = false; }

protected:
    void execute() override;
};

// Removes the target from its parent, with cleanup.
class RemoveSelf : public InstantAction {
public:
    static std::shared_ptr<RemoveSelf> create();
    RemoveSelf() { needsTargetHeld_ = false; }

protected:
    void execute() override;
};

// Shows an animation's frames on a sprite target; `loops` times per run. With the animation's
// restoreOriginalFrame the sprite shows the frame it had at the start once the run ends; a run
// that is stopped leaves the sprite as it is, like every other action.
class Animate : public IntervalAction {
public:
    static std::shared_ptr<Animate> create(std::shared_ptr<const Animation> animation);
    explicit Animate(std::shared_ptr<const Animation> animation);

protected:
    void onStart() override;
    void update(float t) override;

private:
    std::shared_ptr<const Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite (found once a run)
    std::shared_ptr<const SpriteFrame> originalFrame_;
    int shownFrame_ = -1;
    // The animation's shape, read once a run, so a step that shows no new frame reads nothing
    // but this action.
    size_t frames_ = 0;
    size_t totalFrames_ = 0;
    bool restoreOriginalFrame_ = false;
};

// Camera: keeps the followed node at the centre of the view by moving the target (a layer),
// without showing anything outside `bounds` (in the target's own space). Never ends.
class Follow : public Action {
public:
    static std::shared_ptr<Follow> create(std::shared_ptr<Node> followed, Rect bounds, Size view);
    Follow(std::shared_ptr<Node> followed, Rect bounds, Size view)
        : followed_(std::move(followed)), bounds_(bounds), view_(view) {
        needsTargetHeld_ = false;
    }
    float advance(float dt) override;
    bool isInfinite() const override { return true; }
    void start(Node* target) override;

private:
    void place();
    std::weak_ptr<Node> followed_;
    Rect bounds_;
    Size view_;
};

}  // namespace eng
