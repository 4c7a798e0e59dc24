#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/actions/action.h"

namespace eng {

class Node;

// Steps every running action once a frame. Actions of a paused node wait. Stopping or adding
// actions from inside an action's step is safe: removals only mark entries, and actions added
// during a pass begin on the next one. The actions that ended or were stopped during a pass are
// let go of when it ends, in list order; an action stopped between passes is let go of at once.
// Dead entries stay in the list, skipped, until they are a quarter of it: then one compaction
// drops them all, so a frame in which a few legs end does not move every entry behind them.
class ActionManager {
public:
    void add(const ActionPtr& action, Node* target);
    // Runs a running action again from its beginning on the same node, as `add` with its own
    // pointer would (its entry goes to the end of the list and of the node's list, and it begins on
    // the next pass), but moves the manager's ownership instead of sharing it: a chase leg re-run
    // from its own call-back every frame pays no reference counting. An action the manager does
    // not run is left alone; returns whether it ran.
    bool rerun(Action* action);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    void removeAll(Node* target);
    Action* getByTag(const Node* target, int tag) const;
    size_t countFor(const Node* target) const;
    std::vector<int> tagsFor(const Node* target) const;
    size_t size() const { return entries_.size() - retired_; }

    // Keeps a node alive until the action being stepped returns. Call-backs ask for it before they
    // run, since one may drop the tree's last reference to the node its action runs on while the
    // action (or a composite around it) still has to finish its step. Outside a step it does nothing.
    void holdUntilStepEnds(Node* target);

    void update(float dt);

private:
    struct Entry {
        ActionPtr action;
        Node* target;
        bool alive;
    };
    void retire(Entry& e);
    // Retires a managed action's entry and marks the action stopped.
    void stop(Action* action);
    void releaseStopped();
    // Lets go of the actions retired during the pass that just ended, in list order.
    void releaseRetiredInPass();
    void compactIfSparse();
    void compact();

    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<Node>> held_;
    std::vector<std::shared_ptr<Node>> letGo_;  // the holds being let go of after a step
    std::vector<ActionPtr> released_;           // stopped outside a pass, let go of before the call returns
    std::vector<size_t> retiredInPass_;         // entries retired during the pass, still holding their action
    bool stepping_ = false;
    bool dirty_ = false;
    size_t retired_ = 0;              // dead entries still in the list
    size_t firstRetired_ = SIZE_MAX;  // the first of them
};

ActionManager& actionManager();

}  // namespace eng
