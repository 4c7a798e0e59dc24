// Effects every battle pass shares: a particle burst at a node, and an explosion (sound, burst,
// the node hidden).
#include "game/battle/effects/battle_effects.h"

#include "engine/core/actions/actions.h"
#include "engine/core/actions/remove_after.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/particle_system.h"
#include "game/battle/battle_layers.h"

// Keeps only the pointer to the layers, so they must outlive this object; the screen fit is
// copied.
void BattleEffects::setUp(const BattleLayers* layers, const ScreenFit& screen,
                          std::function<void(const std::string& sound)> sound) {
    layers_ = layers;
    screen_ = screen;
    sound_ = std::move(sound);
}

// The burst takes the node's position once, so it does not follow a node that moves on.
void BattleEffects::emit(const std::string& effectFile, eng::Node* node, float size) {
    auto effect = eng::ParticleSystem::create(effectFile);
    effect->setScale(screen_.scale.x * size);
    effect->setPosition(node->getPosition());
    layers_->game->addChild(effect, 1);
    effect->runAction(eng::RemoveAfter::create(5.0f));
}

// Hiding the node leaves the burst visible, because the burst is a child of the game layer and not
// of the node. The node itself is hidden, not removed.
void BattleEffects::soundAndEffects(const std::string& sound, eng::Node* node, const std::string& effectFile,
                                    float size) {
    sound_(sound);
    emit(effectFile, node, size);
    node->setVisible(false);
}
