#pragma once

// The asset pack this build tree generated. The path is compiled into one source file only
// (test_environment.cpp): in every other object it would make a fresh clone at another path miss
// the compiler cache.
const char* testAssetDir();
