/*
 * Hands benchmarks the asset folder fixed at compile time by PODSTORM_ASSET_DIR.
 */
#include "bench/support/bench_assets.h"

const char* benchAssetDir() { return PODSTORM_ASSET_DIR; }
