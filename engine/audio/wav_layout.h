#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace eng {

// Why a RIFF/WAVE file's chunk layout cannot hold its sound, or "" when it can: a "fmt " chunk, then
// a "data" chunk that is not empty and whose length stays inside the file. SDL's loader otherwise
// takes a data chunk claiming 4 GB over no bytes as a silent sound, or allocates the 4 GB. A bare
// "WAVE" start (no RIFF header), which the mixer also reads, is walked the same way. Other files
// answer "": they are another format's to judge.
std::string wavLayoutProblem(std::span<const uint8_t> file);
// The same for a file, seeking over chunk data.
std::string wavFileProblem(const std::string& path);

}  // namespace eng
