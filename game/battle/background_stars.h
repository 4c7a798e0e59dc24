#pragma once

// The twinkling stars sprinkled over the arena, one every 1 to 3 s, at most 30.
struct BackgroundStars {
    static constexpr int kMaxStars = 30;
    double nextStarTimeMs = 1.0;
    int starCount = 0;
};
