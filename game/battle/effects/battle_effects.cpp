// Effects every battle pass shares: a particle burst at a node, and an explosion (sound, burst,
// the node hidden).
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/particle_system.h"
#include "game/battle/hello_world.h"

void HelloWorld::emit(const std::string& effectFile, eng::Node* node, float size) {
    auto effect = eng::ParticleSystem::create(effectFile);
    effect->setScale(scaleX_ * size);
    effect->setPosition(node->getPosition());
    layers.game->addChild(effect, 1);
    effect->runAction(eng::Sequence::create({eng::DelayTime::create(5.0f), eng::RemoveSelf::create()}));
}

void HelloWorld::soundAndEffects(const std::string& sound, eng::Node* node, const std::string& effectFile,
                                 float size) {
    playEffect(sound);
    emit(effectFile, node, size);
    node->setVisible(false);
}
