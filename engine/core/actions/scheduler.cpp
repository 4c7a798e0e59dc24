/*
 * Runs per-frame updates and keyed timers for nodes, and lets both be added or cancelled while a
 * pass is running. Cancelling only marks an entry dead; during a pass the lists are not closed up,
 * because update walks them by index. Targets are plain pointers that a pass dereferences, so a
 * node has to be unscheduled before it is destroyed.
 */
#include "engine/core/actions/scheduler.h"

#include <algorithm>

#include "engine/core/nodes/node.h"

namespace eng {

Scheduler& scheduler() {
    static Scheduler instance;
    return instance;
}

void Scheduler::scheduleUpdate(Node* target) {
    // Stores the index the entry is about to get, so the push must follow directly. A node already
    // scheduled keeps its place.
    if (!updaterAt_.try_emplace(target, updaters_.size()).second) return;
    updaters_.push_back({target, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    const auto it = updaterAt_.find(target);
    if (it == updaterAt_.end()) return;
    updaters_[it->second].alive = false;
    // Forgetting the node at once lets it be scheduled again during the same pass, as a new entry
    // at the end.
    updaterAt_.erase(it);
    ++deadUpdaters_;
    // A frame of removals closes the list up once, not once a removal.
    if (!stepping_ && deadUpdaters_ * 4 >= updaters_.size()) compactUpdaters();
}

bool Scheduler::hasUpdate(const Node* target) const { return updaterAt_.count(target) != 0; }

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval, unsigned repeats,
                         const std::string& key) {
    // A live timer with the same target and key is replaced, not doubled.
    unschedule(target, key);
    // Zero repeats means forever, and a negative interval becomes 0, which fires every frame.
    timers_.push_back(
        {target, key, std::move(callback), std::max(0.0f, interval), 0, repeats, repeats == 0, true});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    bool found = false;
    for (auto& t : timers_) {
        if (t.alive && t.target == target && t.key == key) {
            t.alive = false;
            found = dirty_ = true;
        }
    }
    if (found && !stepping_) compactTimers();
}

void Scheduler::unscheduleAll(Node* target) {
    bool found = false;
    for (auto& t : timers_) {
        if (t.alive && t.target == target) {
            t.alive = false;
            found = dirty_ = true;
        }
    }
    if (found && !stepping_) compactTimers();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.alive && t.target == target && t.key == key; });
}

void Scheduler::update(float dt) {
    stepping_ = true;
    // The count is fixed first, so updaters added during the pass wait for the next one. Indexing
    // is needed because an addition may reallocate the list.
    const size_t updaters = updaters_.size();
    for (size_t i = 0; i < updaters; ++i) {
        if (!updaters_[i].alive || updaters_[i].target->isPaused()) continue;
        Node* target = updaters_[i].target;
        // Keeps the node alive if its own update drops the last other reference to it.
        std::shared_ptr<Node> keep = target->weak_from_this().lock();
        target->update(dt);
    }
    const size_t timers = timers_.size();
    for (size_t i = 0; i < timers; ++i) {
        if (!timers_[i].alive || timers_[i].target->isPaused()) continue;
        timers_[i].elapsed += dt;
        // An interval timer fires once per frame at most; missed periods are not replayed.
        if (timers_[i].elapsed + 1e-6 < timers_[i].interval) continue;
        const float elapsed = static_cast<float>(timers_[i].elapsed);
        // Carries the overshoot into the next period: 0.6 elapsed on an interval of 0.5 leaves
        // 0.1.
        timers_[i].elapsed =
            timers_[i].interval > 0 ? std::max(0.0, timers_[i].elapsed - timers_[i].interval) : 0;
        // More than a whole period left over is discarded: 1.3 elapsed on 0.5 leaves 0.8, which
        // becomes 0.
        if (timers_[i].interval > 0 && timers_[i].elapsed > timers_[i].interval) timers_[i].elapsed = 0;
        // The last firing marks the timer dead before the call-back runs, so the call-back can
        // schedule the same key afresh.
        if (!timers_[i].infinite && --timers_[i].repeatsLeft == 0) {
            timers_[i].alive = false;
            dirty_ = true;
        }
        auto callback = timers_[i].callback;  // the timer may be replaced by its own call-back
        std::shared_ptr<Node> keep = timers_[i].target->weak_from_this().lock();
        callback(elapsed);
    }
    stepping_ = false;
    compact();
}

void Scheduler::compact() {
    compactUpdaters();
    compactTimers();
}

void Scheduler::compactUpdaters() {
    if (deadUpdaters_ == 0) return;
    std::erase_if(updaters_, [](const Updater& u) { return !u.alive; });
    // Erasing shifts the entries but keeps their order, so the stored indices are rewritten. Dead
    // nodes left the map when they were unscheduled.
    for (size_t i = 0; i < updaters_.size(); ++i) updaterAt_[updaters_[i].target] = i;
    deadUpdaters_ = 0;
}

void Scheduler::compactTimers() {
    if (!dirty_) return;
    std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
    dirty_ = false;
}

}  // namespace eng
