/*
 * Passes reads and writes on to screen_services with the held store pointer, which is not owned,
 * so the store must outlive every copy.
 */
#include "game/common/stored_values.h"

#include <string>

#include "engine/store/key_value_store.h"
#include "game/common/screen_services.h"

int StoredValues::readInt(std::string_view key) const { return screen_services::storedInt(store_, key); }

// Goes straight to the store to skip the clamping, hence its own null check.
int StoredValues::readAsSaved(std::string_view key) const {
    return store_ ? store_->getInteger(std::string(key)) : 0;
}

bool StoredValues::readBool(std::string_view key) const { return screen_services::storedBool(store_, key); }

void StoredValues::writeInt(std::string_view key, int value) const {
    screen_services::storeInt(store_, key, value);
}

void StoredValues::writeBool(std::string_view key, bool value) const {
    screen_services::storeBool(store_, key, value);
}

void StoredValues::commit() const { screen_services::commitStore(store_); }
