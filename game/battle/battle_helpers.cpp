// Small operations other passes call directly or from action sequences, and access to the
// engine's services.
#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"
#include "game/battle/effects/battle_effects.h"
#include "game/battle/hello_world.h"
#include "game/common/game_random.h"
#include "game/common/screen_services.h"

// --- effects: they live in `effects` ---

void HelloWorld::setUpEffects() {
    // The layers go in by address because init calls this before buildLayersAndArena creates them.
    // The window size and scales are read now, so init has to fill them first. Sounds come back
    // through the lambda to playEffect.
    effects->setUp(&layers, {arena.windowSize, {scaleX_, scaleY_}},
                   [this](const std::string& name) { playEffect(name); });
}

void HelloWorld::emit(const std::string& effectFile, eng::Node* node, float size) {
    effects->emit(effectFile, node, size);
}

void HelloWorld::soundAndEffects(const std::string& sound, eng::Node* node, const std::string& effectFile,
                                 float size) {
    effects->soundAndEffects(sound, node, effectFile, size);
}

void HelloWorld::free_object(const std::string& prefix, eng::Node* node, float size) {
    effects->free_object(prefix, node, size);
}

void HelloWorld::bombSplitAnimation(eng::Node* node) { effects->bombSplitAnimation(node); }

void HelloWorld::bombSplitPart(const std::string& frameName, eng::Node* node) {
    effects->bombSplitPart(frameName, node);
}

// --- small operations ---

void HelloWorld::setVulnerable(bool vulnerable) { clock.vulnerable = vulnerable; }

void HelloWorld::setInvisible(eng::Node* node) {
    if (node) node->setVisible(false);
}

void HelloWorld::isPortalReady(bool ready) { clock.portalReady = ready; }

// Does nothing unless both are given, so a node passed without a layer keeps its actions too.
void HelloWorld::removeNodeFromThisLayer(eng::Node* layer, eng::Node* node) {
    if (!layer || !node) return;
    node->stopAllActions();
    layer->removeChild(node, true);
}

void HelloWorld::stopAllActionsOfNode(eng::Node* node) {
    if (node) node->stopAllActions();
}

// Matches by address and erases only the first match. The list's reference goes with it: if it was
// the last one, the sprite is destroyed and the caller's raw pointer dangles.
void HelloWorld::removeSpriteFromVec(const eng::Sprite* sprite,
                                     std::vector<std::shared_ptr<eng::Sprite>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [sprite](const auto& s) { return s.get() == sprite; });
    if (it != list.end()) list.erase(it);
}

void HelloWorld::removePhysicsBodyFromWorld(eng::Node* node) {
    if (node && node->getPhysicsBody()) node->getPhysicsBody()->removeFromWorld();
}

void HelloWorld::setPhysicsBodyEnable(eng::PhysicsBody* body, bool enable) {
    if (body) body->setEnabled(enable);
}

// Picks a random spot in the arena that does not touch the pod. Positions run from the node's own
// size up to the arena's size less the portal's: with an arena 2000 wide, a node 80 and a portal
// 100, x lies between 80 and 1900. If no draw is clear, the node stays at the last one and the
// failure is logged.
void HelloWorld::setPositionOfNode(eng::Node* node) {
    if (!node) return;
    const eng::Size arenaSize = arena.background->getBoundingBox().size;
    const eng::Size own = node->getContentSize();
    // Until buildPortal has made the portal, the node's own size stands in for it.
    const eng::Size portal = arena.portal ? arena.portal->getContentSize() : own;
    // Drawn again until the spot is clear of the pod. With the real arena that takes a try or
    // two; the bound only keeps a broken asset pack (a placeholder arena no bigger than the pod)
    // from hanging the battle.
    constexpr int kMaxTries = 1000;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const float x = game_random::uniform(own.width, arenaSize.width - portal.width);
        const float y = game_random::uniform(own.height, arenaSize.height - portal.height);
        // The node is moved before the test because its bounding box follows its position; with no
        // pod the first draw stands.
        node->setPosition(x, y);
        if (!pod.pod || !node->getBoundingBox().intersectsRect(pod.pod->getBoundingBox())) return;
    }
    eng::logf("setPositionOfNode: no free spot after %d tries", kMaxTries);
}

// --- services ---

int HelloWorld::storedInt(std::string_view key) const { return stored_.readInt(key); }

bool HelloWorld::storedBool(std::string_view key) const { return stored_.readBool(key); }

void HelloWorld::storeInt(std::string_view key, int value) { stored_.writeInt(key, value); }

void HelloWorld::storeBool(std::string_view key, bool value) { stored_.writeBool(key, value); }

void HelloWorld::commitStore() { stored_.commit(); }

void HelloWorld::playEffect(const std::string& name) { screen_services::playEffect(name); }

// The scale belongs to the Director, not to this layer, so startAudio sets it back to 1 when a
// battle is set up.
void HelloWorld::setTimeScale(float scale) { eng::Director::current()->setTimeScale(scale); }
