#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class AudioEngine;
class Director;
class KeyValueStore;
class Node;
}  // namespace eng

using Json = nlohmann::ordered_json;

// The snapshot of the running game, as design.md fixes its shape. Taking one consumes the log
// lines and sound effects since the previous snapshot.
Json takeSnapshot(const eng::Director& director, eng::KeyValueStore& store, eng::AudioEngine& audio,
                  double clockMs);

Json nodeToJson(const eng::Node& node);
Json storeToJson(const eng::KeyValueStore& store);
// The running screen's own fields; an empty object when the screen shows none.
Json stateToJson(const eng::Director& director);
