#pragma once

#include <cstddef>
#include <memory>

namespace eng {

class Node;

// An action changes its target over time. It is stepped by the action manager with scaled time;
// `advance` returns the part of `dt` it did not use once it is done, so a sequence hands the rest
// of a frame to the next action and timings do not drift.
class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its target and resets it to its beginning.
    virtual void start(Node* target);
    // Steps the action; returns leftover time once done (>= 0), or a negative value while running.
    virtual float advance(float dt) = 0;
    bool isDone() const { return done_; }
    // Forever-running actions never finish on their own.
    virtual bool isInfinite() const { return false; }
    virtual float getDuration() const { return 0; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Set by the manager when the action is stopped, so composites stop mid-step. Starting the
    // action again clears it.
    void markStopped() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    // Whether the manager holds the target alive through every step: an action it does not know
    // may drop the target's last reference. The engine's own actions clear it, and their
    // call-backs ask for the hold only when they fire (ActionManager::holdUntilStepEnds), so a
    // frame does not pay an atomic lock for every running action.
    bool needsTargetHeld() const { return needsTargetHeld_; }

    // The part a composite steps next (its running child), or null. The manager reads it a few
    // entries ahead to fetch that part's memory before its step; it changes nothing else.
    const Action* stepHint() const { return stepHint_; }

protected:
    const Action* stepHint_ = nullptr;
    bool needsTargetHeld_ = true;
    Node* target_ = nullptr;
    bool done_ = false;
    bool stopped_ = false;
    int tag_ = -1;
    // Counts starts, so a composite whose call-back restarted it drops the rest of the old step.
    unsigned runs_ = 0;

private:
    friend class ActionManager;
    bool managed_ = false;  // has a live entry in the action manager
    size_t entry_ = 0;      // that entry's index, while managed_
};

using ActionPtr = std::shared_ptr<Action>;

// An action that happens at once, on its first step.
class InstantAction : public Action {
public:
    float advance(float dt) override;

protected:
    virtual void execute() = 0;
};

// An action that lasts `duration` seconds and maps its progress to [0, 1].
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    float advance(float dt) override;
    float getDuration() const override { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }

protected:
    // Called with the progress in [0, 1]; 1 exactly on the last step.
    virtual void update(float progress) = 0;
    virtual void onStart() {}

    float duration_;
    // Summing float frame times drifts below whole seconds: keep a double and a small tolerance.
    double elapsed_ = 0;
};

}  // namespace eng
