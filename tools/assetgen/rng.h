#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

// SplitMix64: tiny, fast and fully reproducible, so two runs draw identical pictures and sounds.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // A generator seeded from a name, so each asset's randomness does not depend on drawing order.
    explicit Rng(std::string_view name, std::uint64_t salt = 0)
        : state_(hash(name) ^ (salt * 0x9E3779B97F4A7C15ULL)) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1).
    double signedUnit() { return range(-1.0, 1.0); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

    static std::uint64_t hash(std::string_view text) {
        std::uint64_t h = 0xCBF29CE484222325ULL;  // FNV-1a
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001B3ULL;
        }
        return h;
    }

private:
    std::uint64_t state_;
};

}  // namespace assetgen
