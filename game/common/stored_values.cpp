#include "game/common/stored_values.h"

#include <string>

#include "engine/store/key_value_store.h"

int StoredValues::readAsSaved(std::string_view key) const {
    return store_ ? store_->getInteger(std::string(key)) : 0;
}
