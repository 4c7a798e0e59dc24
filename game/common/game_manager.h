#pragma once

namespace eng {
struct Size;
}

// Screen scale factors shared by every screen. The layout is drawn for a 480 x 320 reference
// screen; three screen classes by area pick the factor f.
class CGameManager {
public:
    static CGameManager* Instance();

    // Recomputes the factors from the engine's visible size.
    void SetUpScaleFactors();
    // The same rule for a given visible size (the screens call the one above).
    void SetUpScaleFactors(const eng::Size& visible);

    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    float GetScreenClassFactor() const { return factor_; }

    static constexpr float kLargeFactor = 0.55f;
    static constexpr float kNormalFactor = 0.5f;
    static constexpr float kSmallFactor = 0.45f;
    static constexpr float kLargeAreaAbove = 614400.0f;
    static constexpr float kSmallAreaAtMost = 153600.0f;

private:
    CGameManager() = default;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float factor_ = 0.5f;
};
