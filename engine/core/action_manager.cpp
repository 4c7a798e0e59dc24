#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/node.h"

namespace eng {

ActionManager& actionManager() {
    static ActionManager manager;
    return manager;
}

void ActionManager::add(const ActionPtr& action, Node* target) {
    if (!action || !target) return;
    // Re-running an action that is still running restarts it.
    remove(action.get());
    action->start(target);
    entries_.push_back({action, target, true});
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_) {
        if (e.alive && e.action.get() == action) {
            e.alive = false;
            e.action->markStopped();
            dirty_ = true;
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (auto& e : entries_) {
        if (e.alive && e.target == target && e.action->getTag() == tag) {
            e.alive = false;
            e.action->markStopped();
            dirty_ = true;
            break;
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeAll(Node* target) {
    for (auto& e : entries_) {
        if (e.alive && e.target == target) {
            e.alive = false;
            e.action->markStopped();
            dirty_ = true;
        }
    }
    if (!stepping_) compact();
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (const auto& e : entries_)
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.alive && e.target == target; }));
}

std::vector<int> ActionManager::tagsFor(const Node* target) const {
    std::vector<int> tags;
    for (const auto& e : entries_)
        if (e.alive && e.target == target) tags.push_back(e.action->getTag());
    return tags;
}

void ActionManager::update(float dt) {
    stepping_ = true;
    const size_t count = entries_.size();  // actions added during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || entries_[i].target->isPaused()) continue;
        // The action stays alive in the list until the pass ends (removals only mark entries);
        // its target is held, since a call-back may drop the tree's last reference to it.
        Action* action = entries_[i].action.get();
        Node* target = entries_[i].target;
        std::shared_ptr<Node> keepTarget = target->weak_from_this().lock();
        action->advance(dt);
        // The entry vector may have grown; index i is still ours.
        if (entries_[i].alive && action->isDone()) {
            entries_[i].alive = false;
            dirty_ = true;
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
