#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

// Per-frame updates and interval timers, in scaled seconds. Updates run first, in the order they
// were scheduled, then timers. Like actions, a paused node's callbacks wait.
class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, std::function<void(float)> callback, float interval, unsigned repeats,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    bool hasUpdate(const Node* target) const;

    void update(float dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        double elapsed;        // double: float sums of frame times drift
        unsigned repeatsLeft;  // forever when infinite
        bool infinite;
        bool alive;
    };
    struct Updater {
        Node* target;
        bool alive;
    };
    void compact();
    void compactUpdaters();
    void compactTimers();

    std::vector<Updater> updaters_;
    // Where each live updater is, so a node that leaves (and every node does, most with no update)
    // is looked up, not searched for through the whole list.
    std::unordered_map<const Node*, size_t> updaterAt_;
    size_t deadUpdaters_ = 0;
    std::vector<Timer> timers_;
    bool stepping_ = false;
    bool dirty_ = false;  // a timer died since the last compaction
};

Scheduler& scheduler();

}  // namespace eng
