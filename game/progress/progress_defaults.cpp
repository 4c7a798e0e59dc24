/*
 * Fills in missing progress values and hands out the zone and pod version in a form the game's
 * tables can use. Equipment and boss wave are judged after clamping, whereas zone and pod version
 * are judged on the raw number, so that only a true 0 is overwritten. Some functions commit and
 * others leave that to the caller, which matters when adding a write.
 */
#include "game/progress/progress_defaults.h"

#include <algorithm>
#include <string>

#include "engine/store/key_value_store.h"
#include "game/progress/progress_keys.h"

namespace progress {

namespace {
std::string name(std::string_view key) { return std::string(key); }
int read(const eng::KeyValueStore& store, std::string_view key) {
    return keys::clampStored(key, store.getInteger(name(key)));
}
}  // namespace

void applyStartupDefaults(eng::KeyValueStore& store) {
    if (!store.getBool(name(keys::kFirstGame))) store.setBool(name(keys::kFirstGame), true);
}

void applyMainMenuDefaults(eng::KeyValueStore& store) {
    // Clamping first means a negative slot counts as empty and is refilled, while a stored 7 reads
    // as 3 and stays as it is.
    if (read(store, keys::kEquip1) < 1) store.setInteger(name(keys::kEquip1), keys::kStartEquip1);
    if (read(store, keys::kEquip2) < 1) store.setInteger(name(keys::kEquip2), keys::kStartEquip2);
    store.setBool(name(keys::kPlayAgain), false);
    store.setInteger(name(keys::kEquips), keys::kStartEquips);
    store.commit();
}

void applyNextBossWaveDefault(eng::KeyValueStore& store) {
    // A negative wave clamps to 0, so it is replaced as well.
    if (read(store, keys::kNextBossWave) == 0)
        store.setInteger(name(keys::kNextBossWave), keys::kFirstBossWave);
}

int currentZoneOrDefault(eng::KeyValueStore& store) {
    // Only an absent zone (0) is written; any other value is read into the table and left as it is.
    const int zone = store.getInteger(name(keys::kCurrentZone));
    // The raw value is tested because clamping would make a negative look absent. A stored 9
    // returns 5; a stored -2 clamps to 0 and is raised to 1.
    if (zone != 0) return std::max(keys::clampStored(keys::kCurrentZone, zone), keys::kStartZone);
    store.setInteger(name(keys::kCurrentZone), keys::kStartZone);
    store.commit();
    return keys::kStartZone;
}

int podVersionOrDefault(eng::KeyValueStore& store) {
    const int version = store.getInteger(name(keys::kPodVersion));
    // Same rule as the zone: a stored 7 returns 4 and a stored -1 returns 1, both without a write.
    if (version != 0) return std::max(keys::clampStored(keys::kPodVersion, version), keys::kStartPodVersion);
    store.setInteger(name(keys::kPodVersion), keys::kStartPodVersion);
    store.commit();
    return keys::kStartPodVersion;
}

int podVersionFlown(eng::KeyValueStore& store) {
    return std::max(podVersionOrDefault(store), keys::kStartPodVersion);
}

}  // namespace progress
