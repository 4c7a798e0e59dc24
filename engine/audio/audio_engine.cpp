#include "engine/audio/audio_engine.h"

namespace eng {

AudioEngine::~AudioEngine() = default;

}  // namespace eng
