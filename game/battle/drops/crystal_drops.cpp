// Drops a kill or a crystal rain leaves: kill crystals, rain crystals and ship parts. Each bobs
// where it fell until the pod flies over it.
#include <algorithm>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/log.h"
#include "game/battle/battle_style.h"
#include "game/battle/drops/battle_drops.h"
#include "game/common/game_random.h"

namespace {

constexpr float kFrameSeconds = 0.15f;
constexpr float kPopSeconds = 0.2f;

// Each axis is drawn on its own, so drops land in a square, not a circle: around (100, 200) with a
// spread of 30, x falls in 70 to 130 and y in 170 to 230. Swapping the two draws would hand the
// same random numbers to the other axis.
eng::Vec2 scatter(eng::Vec2 around, float spread) {
    const float x = game_random::uniform(around.x - spread, around.x + spread);
    const float y = game_random::uniform(around.y - spread, around.y + spread);
    return {x, y};
}

void animateForever(eng::Sprite& drop, const std::vector<std::string>& frames) {
    drop.runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::fromFrameNames(frames, kFrameSeconds))));
}

// The rise is worked out once, from the box as it stands at the call, so set the scale first. A
// box 40 high moves up 10 in one second and down 10 in the next; the equal and opposite moves keep
// the drop from drifting.
void bob(eng::Sprite& drop) {
    const float rise = 0.25f * drop.getBoundingBox().size.height;
    drop.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(1.0f, {0, rise}), eng::MoveBy::create(1.0f, {0, -rise})})));
}

// The zero-length steps set the starting size and colour, then both ease back over the same 0.2 s.
// The two sequences run side by side with the bob and the frame loop. Pass the drop's resting
// scale as `to`, since that is the size it keeps.
void popAndFlash(eng::Sprite& drop, float from, float to) {
    drop.runAction(
        eng::Sequence::create({eng::ScaleTo::create(0, from), eng::ScaleTo::create(kPopSeconds, to)}));
    drop.runAction(eng::Sequence::create(
        {eng::TintTo::create(0, eng::colors::yellow), eng::TintTo::create(kPopSeconds, eng::colors::white)}));
}

}  // namespace

// Has to come before any drop: until then gameLayer is null and the sound hook is empty, and
// calling an empty std::function throws.
void BattleDrops::setUp(const DropStage& stage, DropHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void BattleDrops::dropCrystal2(eng::Vec2 position, float spread) {
    hooks_.sound("coin.wav");
    auto crystal = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    crystal->setScale(0.5f * stage_.scale.x);
    crystal->setPosition(scatter(position, spread));
    animateForever(*crystal, {"new_crystalDrop (1).png", "new_crystalDrop (2).png"});
    bob(*crystal);
    // The list shares ownership with the layer, and pickUpDrops walks the list, not the layer's
    // children. A crystal missing from it could be seen but never collected.
    drops.killCrystals.push_back(crystal);
    stage_.gameLayer->addChild(crystal);
    popAndFlash(*crystal, 0.6f * stage_.scale.x, 0.5f * stage_.scale.x);
}

void BattleDrops::dropCrystal(eng::Vec2 position, float spread) {
    // Richer than a kill crystal, and silent: the rain has its own sound.
    auto crystal = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
    crystal->setPosition(scatter(position, spread));
    animateForever(*crystal, {"asset_crystal_1.png", "asset_crystal_2.png"});
    bob(*crystal);
    drops.rainCrystals.push_back(crystal);
    stage_.gameLayer->addChild(crystal);
    // runCrystalRain ends the rain on this count, so a drop added without raising it would make
    // the rain longer.
    ++rain.count;
}

void BattleDrops::dropShipPart(eng::Vec2 position, float spread) {
    // Counts from 0 and stops at 3, so a zoneFace of 5 uses the art of 3. pickUpDrops applies the
    // same cap.
    const int level = std::min(stage_.progress->zoneFace, 3);
    // Types start at 1 because the number goes into the frame name and selects the display name at
    // pick-up.
    const int type = 1 + static_cast<int>(game_random::choice(3));
    hooks_.sound("coin.wav");
    const std::string frame = battle_style::zoneArt(level, "_Part_" + std::to_string(type));
    auto part = eng::Sprite::createWithSpriteFrameName(frame + "_1.png");
    animateForever(*part, {frame + "_1.png", frame + "_2.png"});
    // Booster, engine, chassis: each its own size.
    const float scale = stage_.scale.x * (type == 1 ? 1.0f : type == 2 ? 0.8f : 0.7f);
    part->setScale(scale);
    eng::logf("drop ship part scalex %f", static_cast<double>(part->getScaleX()));
    part->setPosition(scatter(position, spread));
    bob(*part);
    // The tag must be read before the counter goes up: the first part gets tag 0 and its type
    // lands in partTypes[0]. Tag, push and increment belong together, or a pick-up would credit
    // the wrong type.
    part->setTag(drops.partCount);
    drops.partTypes.push_back(type);
    ++drops.partCount;
    drops.shipParts.push_back(part);
    stage_.gameLayer->addChild(part);
    popAndFlash(*part, 1.1f * scale, scale);
}
