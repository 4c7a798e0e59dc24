#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "game/battle/screen_fit.h"

namespace eng {
class Node;
struct Animation;
struct SpriteFrame;
}  // namespace eng

struct BattleLayers;

// Effects every battle pass shares: particle bursts, explosions, the gibs of a kill and the halves
// of the bomb, all in the game layer. Operation names follow the battle's own, which forward here.
class BattleEffects {
public:
    void setUp(const BattleLayers* layers, const ScreenFit& screen,
               std::function<void(const std::string& sound)> sound);

    // A particle burst from `effectFile` at the node, scaled by `size` x the screen scale.
    void emit(const std::string& effectFile, eng::Node* node, float size);
    // An explosion: the sound, the burst at the node, the node hidden.
    void soundAndEffects(const std::string& sound, eng::Node* node, const std::string& effectFile,
                         float size);
    // One gib thrown from the node.
    void free_object(const std::string& prefix, eng::Node* node, float size);
    void bombSplitAnimation(eng::Node* node);
    void bombSplitPart(const std::string& frameName, eng::Node* node);

private:
    // A kind's gib picture and its two-frame flutter, looked up once per prefix for the battle.
    struct GibLook {
        std::shared_ptr<const eng::SpriteFrame> first;
        std::shared_ptr<const eng::Animation> flutter;
    };
    const GibLook& gibLook(const std::string& prefix);

    std::unordered_map<std::string, GibLook> gibLooks_;
    const BattleLayers* layers_ = nullptr;
    ScreenFit screen_;
    std::function<void(const std::string& sound)> sound_;
};
