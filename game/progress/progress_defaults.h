#pragma once

namespace eng {
class KeyValueStore;
}

// The starting values that the first reader of a key writes when it finds it missing. Each
// screen calls the one for its own set-up; the keys and their start values live in
// progress_keys.h.
namespace progress {

// Application start: "FirstGame" false becomes true. Not committed.
void applyStartupDefaults(eng::KeyValueStore& store);

// Main-menu start: empty equipment slots get the machine gun (slot 1) and the rocket launcher
// (slot 2); "playAgain" false and "equips" 2 at every start; one commit.
void applyMainMenuDefaults(eng::KeyValueStore& store);

// Battle set-up: "nextBossWave" 0 becomes 10, without a commit of its own.
void applyNextBossWaveDefault(eng::KeyValueStore& store);

// Battle set-up: the zone of the next battle; a missing "current_zone" becomes 1 and is
// committed. Only 0 is corrected.
int currentZoneOrDefault(eng::KeyValueStore& store);

// Battle, bonus-stage and hangar set-up: the pod version; a missing "podVersion" becomes 1 and
// is committed. Only 0 is corrected.
int podVersionOrDefault(eng::KeyValueStore& store);

// Battle and bonus-stage set-up: the pod version whose art and capacities are used; a stored
// version below 1 (only a hand-edited save has one) flies pod 1, as the hangar reads it.
int podVersionFlown(eng::KeyValueStore& store);

}  // namespace progress
