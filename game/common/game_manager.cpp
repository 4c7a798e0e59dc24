/*
 * Holds the one shared set of scale factors, which stay at their defaults until SetUpScaleFactors
 * runs.
 */
#include "game/common/game_manager.h"

#include "engine/core/director.h"

CGameManager* CGameManager::Instance() {
    // Made on first use and kept for the whole process.
    static CGameManager instance;
    return &instance;
}

void CGameManager::SetUpScaleFactors() {
    if (eng::Director* d = eng::Director::current()) SetUpScaleFactors(d->getVisibleSize());
}

void CGameManager::SetUpScaleFactors(const eng::Size& visible) {
    const float area = visible.width * visible.height;
    factor_ = kNormalFactor;
    if (area > kLargeAreaAbove) {
        factor_ = kLargeFactor;
    } else if (area <= kSmallAreaAtMost) {
        factor_ = kSmallFactor;
    }
    // A 960 x 640 view has an area of exactly 614400, still the normal class, so both scales are
    // 960 / 480 = 2.
    scaleX_ = visible.width / (factor_ * 960.0f);
    scaleY_ = visible.height / (factor_ * 640.0f);
}
