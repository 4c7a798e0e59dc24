#pragma once

#include <functional>
#include <string>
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

    std::vector<Updater> updaters_;
    std::vector<Timer> timers_;
    bool stepping_ = false;
    bool dirty_ = false;
};

Scheduler& scheduler();

}  // namespace eng
