#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// 16-bit PCM WAV bytes from float samples in [-1, 1] (clipped), interleaved when channels is 2.
std::string encodeWav(const std::vector<float>& samples, int channels, int sampleRate = kSampleRate);

}  // namespace assetgen
