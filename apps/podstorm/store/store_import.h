#pragma once

#include <string>
#include <vector>

#include "engine/store/key_value_store.h"

// Reads the JSON object `podstorm store import` takes (key: integer or boolean). The whole text is
// checked before anything is written, so a bad file changes nothing: false with `error` saying why.
bool readStoreImport(const std::string& text, std::vector<eng::KeyValueStore::Entry>& out,
                     std::string& error);
