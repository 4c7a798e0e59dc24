#include "engine/core/actions/action_manager.h"

#include <algorithm>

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
    ++target->runningActions_;
    entries_.push_back({action, target, true});
}

// Takes an entry out of play; the vector itself is compacted after the pass.
void ActionManager::retire(Entry& e) {
    e.alive = false;
    e.action->managed_ = false;
    --e.target->runningActions_;
    dirty_ = true;
}

void ActionManager::remove(Action* action) {
    if (!action || !action->managed_) return;
    // An action that stops or re-runs itself from its own call-back is the one being stepped.
    if (stepping_ && entries_[stepped_].alive && entries_[stepped_].action.get() == action) {
        retire(entries_[stepped_]);
        action->markStopped();
        return;
    }
    for (auto& e : entries_) {
        if (e.alive && e.action.get() == action) {
            retire(e);
            e.action->markStopped();
            break;
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    if (target->runningActions_ == 0) return;
    for (auto& e : entries_) {
        if (e.alive && e.target == target && e.action->getTag() == tag) {
            retire(e);
            e.action->markStopped();
            break;
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeAll(Node* target) {
    if (target->runningActions_ == 0) return;
    for (auto& e : entries_) {
        if (e.alive && e.target == target) {
            retire(e);
            e.action->markStopped();
            if (target->runningActions_ == 0) break;
        }
    }
    if (!stepping_) compact();
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    if (target->runningActions_ == 0) return nullptr;
    for (const auto& e : entries_)
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    if (target->runningActions_ == 0) return 0;
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.alive && e.target == target; }));
}

std::vector<int> ActionManager::tagsFor(const Node* target) const {
    std::vector<int> tags;
    if (target->runningActions_ == 0) return tags;
    for (const auto& e : entries_)
        if (e.alive && e.target == target) tags.push_back(e.action->getTag());
    return tags;
}

void ActionManager::holdUntilStepEnds(Node* target) {
    if (!stepping_ || !target) return;
    if (auto node = target->weak_from_this().lock()) held_.push_back(std::move(node));
}

void ActionManager::update(float dt) {
    stepping_ = true;
    const size_t count = entries_.size();  // actions added during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || entries_[i].target->isPaused()) continue;
        // The action stays alive in the list until the pass ends (removals only mark entries).
        Action* action = entries_[i].action.get();
        stepped_ = i;
        if (action->needsTargetHeld()) holdUntilStepEnds(entries_[i].target);
        action->advance(dt);
        // The entry vector may have grown; index i is still ours.
        if (entries_[i].alive && action->isDone()) retire(entries_[i]);
        // Let go last: a node whose last owner dropped it in a call-back goes now, and its
        // destructor's removals only mark entries.
        if (!held_.empty()) {
            const auto released = std::move(held_);
            held_.clear();
        }
    }
    stepping_ = false;
    compact();
}

void ActionManager::compact() {
    if (!dirty_) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    dirty_ = false;
}

}  // namespace eng
