#pragma once

// The asset pack this build tree generated. Named in one object only: in every benchmark's own
// object the path would make a fresh clone at another path miss the compiler cache.
const char* benchAssetDir();
