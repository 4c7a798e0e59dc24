#include "engine/core/actions/action_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/nodes/node.h"

namespace eng {

ActionManager& actionManager() {
    static ActionManager manager;
    return manager;
}

void ActionManager::add(const ActionPtr& action, Node* target) {
    if (!action || !target) return;
    // Re-running an action that is still running restarts it.
    if (action->managed_) remove(action.get());
    action->start(target);
    action->managed_ = true;
    action->entry_ = entries_.size();
    target->runningActions_.push_back(action.get());
    entries_.push_back({action, target, true});
}

bool ActionManager::rerun(Action* action) {
    if (!action || !action->managed_) return false;
    const size_t old = action->entry_;
    Entry& e = entries_[old];
    Node* target = e.target;
    ActionPtr owner = std::move(e.action);
    // The old entry dies as a retired one would; it holds nothing, so there is nothing to let go.
    e.alive = false;
    dirty_ = true;
    ++retired_;
    firstRetired_ = std::min(firstRetired_, old);
    std::vector<Action*>& running = target->runningActions_;
    running.erase(std::find(running.begin(), running.end(), action));
    action->start(target);
    action->entry_ = entries_.size();
    running.push_back(action);
    entries_.push_back({std::move(owner), target, true});
    return true;
}

// Takes an entry out of play; the vector itself is compacted after the pass.
void ActionManager::retire(Entry& e) {
    e.alive = false;
    e.action->managed_ = false;
    std::vector<Action*>& running = e.target->runningActions_;
    running.erase(std::find(running.begin(), running.end(), e.action.get()));
    dirty_ = true;
    ++retired_;
    const size_t index = static_cast<size_t>(&e - entries_.data());
    firstRetired_ = std::min(firstRetired_, index);
    if (stepping_) retiredInPass_.push_back(index);
}

void ActionManager::stop(Action* action) {
    Entry& e = entries_[action->entry_];
    retire(e);
    e.action->markStopped();
    // Outside a pass the entry is let go of at once, as before, but the list is compacted only by
    // the next pass: a burst of removals (a frame of kills) costs one compaction, not one each.
    if (!stepping_) released_.push_back(std::move(e.action));
}

void ActionManager::releaseStopped() {
    // Letting go of an action may end a node whose removal stops more: they join the next round.
    while (!released_.empty()) {
        std::vector<ActionPtr> batch = std::move(released_);
        released_.clear();
        batch.clear();
    }
}

void ActionManager::remove(Action* action) {
    if (!action || !action->managed_) return;
    stop(action);
    releaseStopped();
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (Action* a : target->runningActions_) {
        if (a->getTag() == tag) {
            stop(a);
            break;
        }
    }
    releaseStopped();
}

void ActionManager::removeAll(Node* target) {
    // Each stop takes the action out of the node's list.
    while (!target->runningActions_.empty()) stop(target->runningActions_.front());
    releaseStopped();
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (Action* a : target->runningActions_)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const { return target->runningActions_.size(); }

std::vector<int> ActionManager::tagsFor(const Node* target) const {
    std::vector<int> tags;
    for (const Action* a : target->runningActions_) tags.push_back(a->getTag());
    return tags;
}

void ActionManager::holdUntilStepEnds(Node* target) {
    if (!stepping_ || !target) return;
    if (auto node = target->weak_from_this().lock()) held_.push_back(std::move(node));
}

namespace {

// The pass walks actions and nodes spread over the heap, one cache miss after another; asking
// for the memory of the entries a few places ahead lets those misses overlap. Far enough ahead
// for the action itself, then nearer for what only the loaded action can point to.
constexpr size_t kFetchAhead = 8;
constexpr size_t kFetchPartAhead = 4;

void fetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace

void ActionManager::update(float dt) {
    stepping_ = true;
    const size_t count = entries_.size();  // actions added during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count) {
            const Entry& ahead = entries_[i + kFetchAhead];
            fetch(ahead.action.get());
            fetch(ahead.target);
        }
        // An entry stopped between passes has let go of its action already.
        if (i + kFetchPartAhead < count) {
            const Action* near = entries_[i + kFetchPartAhead].action.get();
            if (near && near->stepHint()) fetch(near->stepHint());
        }
        if (!entries_[i].alive || entries_[i].target->isPaused()) continue;
        // The action stays alive in the list until the pass ends (removals only mark entries).
        Action* action = entries_[i].action.get();
        if (action->needsTargetHeld()) holdUntilStepEnds(entries_[i].target);
        action->advance(dt);
        // The entry vector may have grown; index i is still ours.
        if (entries_[i].alive && action->isDone()) retire(entries_[i]);
        // Let go last: a node whose last owner dropped it in a call-back goes now, and its
        // destructor's removals only mark entries.
        if (!held_.empty()) {
            // Swapped into a list kept for it, so a call-back's hold allocates nothing.
            letGo_.swap(held_);
            letGo_.clear();
        }
    }
    stepping_ = false;
    releaseRetiredInPass();
    compactIfSparse();
}

void ActionManager::releaseRetiredInPass() {
    // A call-back may stop an action earlier in the list than the one stepping.
    if (!std::is_sorted(retiredInPass_.begin(), retiredInPass_.end()))
        std::sort(retiredInPass_.begin(), retiredInPass_.end());
    // Letting go may end a node whose removal stops more actions: those are let go of at once
    // (no pass is running), and none of them is in this list.
    std::vector<size_t> retired = std::move(retiredInPass_);
    retiredInPass_.clear();
    for (size_t index : retired) entries_[index].action.reset();
    retired.clear();
    if (retiredInPass_.capacity() < retired.capacity()) retiredInPass_.swap(retired);
}

void ActionManager::compactIfSparse() {
    if (retired_ * 4 >= entries_.size()) compact();
}

void ActionManager::compact() {
    if (!dirty_) return;
    // The entries before the first dead one stay where they are.
    size_t kept = firstRetired_;
    for (size_t i = firstRetired_; i < entries_.size(); ++i) {
        if (!entries_[i].alive) continue;
        entries_[kept] = std::move(entries_[i]);
        entries_[kept].action->entry_ = kept;
        ++kept;
    }
    entries_.resize(kept);
    retired_ = 0;
    firstRetired_ = SIZE_MAX;
    dirty_ = false;
}

}  // namespace eng
