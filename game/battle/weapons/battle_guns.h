#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/geometry.h"
#include "game/battle/weapons/shot_lists.h"
#include "game/battle/weapons/weapon_state.h"

namespace eng {
class Node;
class Sprite;
class StateVisitor;
}  // namespace eng

class BattleMonsters;
struct Arena;
struct MonsterKind;
struct PodNodes;
struct SpecialLaserState;

// What the guns read and write that others hold.
// Where shots, blast markers and flashes are drawn, and at what scale: what the passes that make
// sprites read, and the targeting and the shot gate do not.
struct ShotCanvas {
    eng::Node* gameLayer = nullptr;  // arena space: shots and markers
    eng::Node* screen = nullptr;     // screen space: the laser flash
    eng::Vec2 scale{1, 1};           // the screen scale
};

struct GunStage {
    BattleMonsters* monsters = nullptr;  // the targets; the shell a bullet drops
    const PodNodes* pod = nullptr;       // the pod, its turret and its attack radius
    const Arena* arena = nullptr;        // where a target counts; the window a long beam spans
    ShotCanvas canvas;
    SpecialLaserState* special = nullptr;  // the beam ratio the special laser aims by
};

// What firing causes elsewhere in the battle.
struct GunHooks {
    std::function<void()> ammoUsed;      // ammoUpdate
    std::function<void()> switchWeapon;  // switchWeaponInGame
    std::function<void(const std::string& sound)> sound;
    std::function<void(const std::string& effect, eng::Node* at, float size)> effect;  // emit
    // soundAndEffects: the sound, the burst at the node, the node hidden.
    std::function<void(const std::string& sound, eng::Node* at, const std::string& effect, float size)>
        explosion;
};

// The pod's guns: targeting (the first live monster in range of each kind, in a fixed order), the
// shot gate, the shots of the three weapons in their variants, the blast markers they leave and
// the PRISM markers' chain beams. They own the weapon state and the shot lists the hit passes read.
// Operation names follow the battle's own, which forward here.
class BattleGuns {
public:
    void setUp(const GunStage& stage, GunHooks hooks);

    // The targeting pass of a frame at battle clock `now`; `held` while a hint card holds the game.
    void checkEnemiesWithinRadius(double now, bool held);
    // The shot gate for one candidate; true when a shot left.
    bool launch_projectile(eng::Node* target, double now, bool held);
    void mg_fire(eng::Node* target, float speed);
    void laser_fire(eng::Node* target);
    void set_normalLaser_properties(eng::Sprite* beam, eng::Node* target);
    void rocket_fire(eng::Node* target);
    // A chain beam from a PRISM blast marker to a monster.
    void laser_fire2(eng::Node* source, eng::Node* target);
    void releaseCannonDiameter(eng::Node* node, float scale, float life);
    void releaseLaserDiameter(eng::Node* node);
    void releaseRocketDiameter(eng::Node* node, float scale, float life);
    void animateWeapon(const std::string& prefix, float delay, const std::string& restFrame);
    static void animateProjectile(eng::Node* node, const std::string& prefix);
    // The frame loop's PRISM pass: each live marker against the kinds a chain beam reaches.
    void releasePrismChainBeams();
    // One PRISM blast marker against one kind: a chain beam to the first unmarked monster it meets.
    void laserAoe(MonsterKind& kind, eng::Sprite* marker);
    // The snapshot's weapon fields and shot counts; scripts may set the fields.
    void visitState(eng::StateVisitor& v);

    WeaponState weapons;
    ShotLists shots;

private:
    // A shot sprite of the game layer at the turret, tagged, pointed at the target.
    std::shared_ptr<eng::Sprite> makeShot(const std::string& frame, eng::Node* target);
    // The "laser_beam4.plist" flash between two points of the game layer.
    void showBeamFlash(eng::Vec2 from, eng::Vec2 to);
    // The battle's facing rule: turned toward the point, mirrored when it lies on the left.
    static void face(eng::Node* node, eng::Vec2 point);
    static void leaveList(const eng::Sprite* sprite, ShotLists::List& list);

    GunStage stage_;
    GunHooks hooks_;
};
