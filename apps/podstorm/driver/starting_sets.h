#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class StateSource;
}

// Fields of the screens' state written as the screens come up, the window's counterpart of a
// script's `set` (`--set NAME=VALUE`): each is written once, on the first screen whose state has
// it, and changes that field only.
class StartingSets {
public:
    // "NAME=VALUE"; false, with `error` saying why, when it is not of that shape.
    bool add(const std::string& nameValue, std::string& error);
    // Writes every field still waiting that `screen` has, calling `written` with each; the others
    // wait for a later screen. Returns why a value was refused ("" when none was).
    std::string applyTo(
        eng::StateSource& screen,
        const std::function<void(const std::string& name, const std::string& value)>& written);
    bool empty() const { return waiting_.empty(); }

private:
    struct Set {
        std::string name, value;
    };
    std::vector<Set> waiting_;
};
