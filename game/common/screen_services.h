#pragma once

#include <string_view>

namespace eng {
class KeyValueStore;
}

// What the battle and the hangar ask of the engine over and over: stored values by key, and a sound
// effect played the one way the game plays them. Without a store (none on the director) reads give
// 0 and false and writes do nothing. Integers are read into their keys' tables (keys::clampStored).
namespace screen_services {

int storedInt(const eng::KeyValueStore* store, std::string_view key);
bool storedBool(const eng::KeyValueStore* store, std::string_view key);
void storeInt(eng::KeyValueStore* store, std::string_view key, int value);
void storeBool(eng::KeyValueStore* store, std::string_view key, bool value);
// The writes so far are saved at the end of the frame, with the rest of the frame's writes.
void commitStore(eng::KeyValueStore* store);

// Once, at pitch 1, pan 0 and gain 1.
void playEffect(std::string_view name);

}  // namespace screen_services
