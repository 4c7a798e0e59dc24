#include "game/common/screen_services.h"

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/store/key_value_store.h"
#include "game/progress/progress_keys.h"

namespace screen_services {

int storedInt(const eng::KeyValueStore* store, std::string_view key) {
    // Read into the key's table: a hand-edited save may hold any 32-bit value.
    return store ? keys::clampStored(key, store->getInteger(std::string(key))) : 0;
}

bool storedBool(const eng::KeyValueStore* store, std::string_view key) {
    return store && store->getBool(std::string(key));
}

void storeInt(eng::KeyValueStore* store, std::string_view key, int value) {
    if (store) store->setInteger(std::string(key), value);
}

void storeBool(eng::KeyValueStore* store, std::string_view key, bool value) {
    if (store) store->setBool(std::string(key), value);
}

void commitStore(eng::KeyValueStore* store) {
    // Made at the end of the frame: several events of one frame (two parts picked up, a hint and a
    // wave) share one transaction, and the frame is over before anything can show them.
    if (store) store->requestCommit();
}

void playEffect(std::string_view name) {
    eng::Director::current()->audio().playEffect(std::string(name), false, 1.0f, 0.0f, 1.0f);
}

}  // namespace screen_services
