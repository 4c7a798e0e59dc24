/*
 * Builds a new sprite on each call, copying the current CGameManager factors, so those must be set
 * up first; later changes don't reach it.
 */
#include "game/common/galaxy_backdrop.h"

#include "game/common/game_manager.h"

namespace {
constexpr eng::Color3B kDimColor{96, 96, 96};
}  // namespace

std::shared_ptr<eng::Sprite> galaxyBackdrop(eng::Size window) {
    const CGameManager* scale = CGameManager::Instance();
    auto backdrop = eng::Sprite::create("galaxy_BG_1.png");
    backdrop->setScale(scale->GetScaleX(), scale->GetScaleY());
    backdrop->setColor(kDimColor);
    backdrop->setPosition(window.width / 2, window.height / 2);
    return backdrop;
}
