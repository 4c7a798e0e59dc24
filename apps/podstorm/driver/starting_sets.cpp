/*
 * Holds the NAME=VALUE pairs from the command line until a screen turns up that has the named
 * field, then writes each and drops it from the list.
 */
#include "driver/starting_sets.h"

#include <algorithm>

#include "driver/state_setter.h"

bool StartingSets::add(const std::string& nameValue, std::string& error) {
    // Splitting at the first '=' lets the value hold more of them: "a=b=c" gives "a" and "b=c".
    const size_t equals = nameValue.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == nameValue.size()) {
        error = "--set takes NAME=VALUE, not '" + nameValue + "'";
        return false;
    }
    waiting_.push_back({nameValue.substr(0, equals), nameValue.substr(equals + 1)});
    return true;
}

std::string StartingSets::applyTo(
    eng::StateSource& screen,
    const std::function<void(const std::string& name, const std::string& value)>& written) {
    const std::vector<std::string> settable = settableFields(screen);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (std::find(settable.begin(), settable.end(), it->name) == settable.end()) {
            ++it;
            continue;
        }
        const StateSetResult result = setStateField(screen, it->name, it->value);
        // The refused entry stays in the list, while those written before it are already gone.
        if (!result.ok) return result.error;
        if (written) written(it->name, it->value);
        it = waiting_.erase(it);
    }
    return {};
}
