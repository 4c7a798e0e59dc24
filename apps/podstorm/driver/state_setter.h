#pragma once

#include <string>
#include <vector>

namespace eng {
class StateSource;
}

// Writes one field of a screen's state by name; a field inside a group or list by its dotted
// path ("kinds.small.hitPoints.0"). The write changes the field only:
// whatever follows from it, the game's own code makes happen on later frames.
struct StateSetResult {
    bool ok = false;
    std::string error;                  // why it was refused
    std::vector<std::string> settable;  // the names that can be set on this screen
};

StateSetResult setStateField(eng::StateSource& source, const std::string& name, const std::string& value);
std::vector<std::string> settableFields(eng::StateSource& source);
