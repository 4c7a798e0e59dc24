// Set-up of a battle: builds the whole opening state in one fixed order.
#include <algorithm>
#include <array>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"
#include "game/battle/battle_pictures.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/weapons/weapon_state.h"
#include "game/common/game_manager.h"
#include "game/common/saturating_add.h"
#include "game/progress/progress_defaults.h"
#include "game/progress/progress_keys.h"

using battle_style::zoneArt;

// A battle that fails to initialise is left out, so the caller still gets the scene, only without
// a battle in it. The scene is made with physics because the pod's body needs a world to join.
eng::ScenePtr HelloWorld::createScene() {
    auto scene = eng::Scene::createWithPhysics();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

std::shared_ptr<HelloWorld> HelloWorld::create() {
    auto layer = std::make_shared<HelloWorld>();
    if (!layer->init()) return nullptr;
    return layer;
}

// The steps lean on each other: sizes and scales come before the owners' set-up, layers before
// what is added to them, sheets before the pod's sprites, and the pod's placing before the
// portal's, whose random spot is tested against the pod. Moving a step means checking what it
// reads. Only a failed base init returns false.
bool HelloWorld::init() {
    if (!eng::Layer::init()) return false;
    startAudio();
    readProgress();

    CGameManager::Instance()->SetUpScaleFactors();
    scaleX_ = CGameManager::Instance()->GetScaleX();
    scaleY_ = CGameManager::Instance()->GetScaleY();
    arena.windowSize = eng::Director::current()->getWinSize();
    arena.visibleSize = eng::Director::current()->getVisibleSize();
    setUpEffects();
    setUpSpecialBlast();
    setUpLoadout();
    setUpItems();
    setUpPortal();
    setUpVideo();
    setUpSpecialLaser();
    setUpHints();
    setUpWaves();
    setUpRunEnd();

    buildLayersAndArena();
    buildHudLabels();
    registerListeners();
    loadAtlases();
    buildPodAndMarkers();
    fillAmmunition();
    showAmmunition();
    mountPod();
    // The battle's shot, blast, drop and crate lists start empty with their owners.

    layers.game->addChild(pod.pod, 2);
    layers.game->addChild(pod.turret, 3);
    layers.hud->addChild(hud.lowAmmoSign);

    buildOpeningHud();
    buildSpecialGauge();
    buildBossGauge();
    buildPortal();
    Ready();
    placeHudLabels();
    initialize_weaponSwitchHUD();
    initialize_hint();
    applyTutorialDone();
    initialize_continue();
    buildSpecialBlastArea();
    followPodWithCamera();
    // The full zone number is passed, not the capped zoneFace: zone 6 asks for the parameters of 6
    // while showing the art of 4.
    zone = zoneParamsFor(progress.zoneNumber);
    setUpMonsters();
    setUpDrops();
    setUpGuns();
    setUpHits();
    setUpContacts();
    initialize_offerWall();
    registerVideoHandlers();
    handleStartCaching(this);
    return true;
}

void HelloWorld::startAudio() {
    setTimeScale(1.0f);
    eng::AudioEngine& audio = eng::Director::current()->audio();
    // A lost boss fight leaves its theme playing through the result and the map; wave 1 is not one.
    if (!audio.isBackgroundMusicPlaying() || audio.currentMusic() != "bgmusic.wav")
        audio.playBackgroundMusic("bgmusic.wav", true);
    audio.setBackgroundMusicVolume(1.0f);
    static constexpr std::array kEffects = {
        "alienhit.wav",    "monsterbig.wav", "monstermedium.wav",   "monstersmallmany.wav",
        "weaponlaser.wav", "rocket.wav",     "weaponmachingun.wav", "rocketexplode.wav",
        "laserhit.wav",    "gameover.wav",   "thrust.wav",          "meat.wav",
        "coin.wav",        "button.wav",     "error.wav",           "nuclear.wav",
        "specialLaser.wav"};
    for (const char* effect : kEffects) audio.preloadEffect(effect);
}

// Fills the zone, equipment and tutorial flags that later steps read: the zone face picks the
// background and sheets, the equip ids pick the weapons in fillAmmunition. The pod version is not
// read here but in buildPodAndMarkers.
void HelloWorld::readProgress() {
    progress.waveNumber = 1;
    // The battle is the first reader of these keys: it gives them their starting values.
    if (store_) {
        progress::applyNextBossWaveDefault(*store_);
        progress.zoneNumber = progress::currentZoneOrDefault(*store_);
    } else {
        progress.zoneNumber = keys::kStartZone;
    }
    // Zones 1 to 4 show their own art and later ones share face 4: zone 3 gives 3, zone 7 gives 4.
    progress.zoneFace = std::min(progress.zoneNumber, 4);
    eng::logf("zoneNumber %d zoneFace %d", progress.zoneNumber, progress.zoneFace);
    weapons.equip1 = storedInt(keys::kEquip1);
    weapons.equip2 = storedInt(keys::kEquip2);
    eng::logf("equip1 %d equip2 %d", weapons.equip1, weapons.equip2);
    tutorial.tutorialDone = storedBool(keys::kTutorial1);
    tutorial.specialTutorialDone = storedBool(keys::kTutorialSpecialLaser);
}

// Scales the arena, stands it with its lower left corner at the layer's origin, builds the seven
// layers and derives the pod's limits from the inner boundary. A background box of 3000 by 2000 is
// centred at (1500, 1000), so it covers 0 to 3000 and 0 to 2000, which is what arena.rect records.
void HelloWorld::buildLayersAndArena() {
    const eng::Size win = arena.windowSize;
    const eng::Vec2 centre{win.width / 2, win.height / 2};
    const float arenaScale = scaleX_ * 0.6f;

    arena.background = eng::Sprite::create(zoneArt(progress.zoneFace, "_background.png"));
    arena.background->setColor(battle_style::kDimmed);
    arena.background->setScale(arenaScale);
    const eng::Size arenaSize = arena.background->getBoundingBox().size;
    const eng::Vec2 arenaCentre{arenaSize.width / 2, arenaSize.height / 2};
    arena.background->setPosition(arenaCentre);

    arena.innerBoundary = eng::Sprite::create("boundary_inner.png");
    arena.innerBoundary->setVisible(false);
    arena.innerBoundary->setScale(arenaScale);
    arena.innerBoundary->setPosition(arenaCentre);
    arena.outerBoundary = eng::Sprite::create("boundary.png");
    arena.outerBoundary->setOpacity(80);
    arena.outerBoundary->setScale(arenaScale);
    arena.outerBoundary->setPosition(arenaCentre);
    arena.rect = {0, 0, arenaSize.width, arenaSize.height};

    layers.game = eng::Layer::create();
    layers.hud = eng::Layer::create();
    layers.hud->setAnchorPoint({0.5f, 0.5f});
    layers.hud->setPosition(centre);
    auto overlay = [&] {
        auto o = eng::LayerColor::create(battle_style::kBlack, 220, win);
        o->setVisible(false);
        o->setAnchorPoint({0.5f, 0.5f});
        o->setPosition(centre);
        return o;
    };
    layers.endMenuOverlay = overlay();
    layers.endMenu = eng::Layer::create();
    layers.result = eng::Layer::create();
    layers.offerwallOverlay = overlay();
    layers.offerwall = eng::Layer::create();
    layers.offerwall->setAnchorPoint({0.5f, 0.5f});
    layers.offerwall->setPosition(centre);
    // All seven share order 1, so the sequence in this array decides which lies on top: the game
    // first, at the bottom, and the offer wall last.
    for (const eng::NodePtr& layer :
         std::array<eng::NodePtr, 7>{layers.game, layers.hud, layers.endMenuOverlay, layers.endMenu,
                                     layers.result, layers.offerwallOverlay, layers.offerwall})
        addChild(layer, 1);

    layers.game->addChild(arena.background);
    layers.game->addChild(arena.innerBoundary);
    layers.game->addChild(arena.outerBoundary);
    const eng::Rect inner = arena.innerBoundary->getBoundingBox();
    // Half the box is taken off the centre to get its left and bottom edges: centre 1500 and width
    // 2800 give 100.
    arena.podLeft = arena.innerBoundary->getPositionX() - inner.size.width / 2;
    arena.podBottom = arena.innerBoundary->getPositionY() - inner.size.height / 2;
    // Right and top are the inner box's size itself, not its far edges.
    podLimits = {arena.podLeft, arena.podBottom, inner.size.width, inner.size.height};
}

void HelloWorld::registerListeners() {
    auto touch = std::make_shared<eng::TouchListener>();
    touch->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch->onMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch->onEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    touch->onCancelled = [](const eng::Touch&) {};
    addTouchListener(touch);
    registerKeyListener();
    // The physics contact listener (onContactBegin) goes on the scene's world when the layer enters
    // it (onEnter): the world belongs to the scene, which set-up has not joined yet.
}

// Goes through the sheets in list order, which decides whose frame stands when two share a name,
// and has to run before buildPodAndMarkers creates sprites from frame names.
void HelloWorld::loadAtlases() {
    eng::Resources& res = eng::resources();
    for (const std::string& sheet : battle_pictures::sheets(progress.zoneFace))
        res.addSpriteFramesFromFile(sheet);
}

// Settles the pod version first, since the frame name here, the capacities in fillAmmunition and
// the animations in mountPod depend on it. The pod and turret are only created; init adds them to
// the game layer after mountPod.
void HelloWorld::buildPodAndMarkers() {
    progress.podVersion = store_ ? progress::podVersionFlown(*store_) : keys::kStartPodVersion;
    const std::string podName = "pod" + std::to_string(progress.podVersion);

    // The part icon is capped at face 3, one lower than the background, so face 4 shows the part
    // of face 3.
    hud.shipPartIcon =
        eng::Sprite::createWithSpriteFrameName(zoneArt(std::min(progress.zoneFace, 3), "_Part_1_1.png"));
    hud.shipPartIcon->setScale(scaleX_ * 0.6f);
    hud.shipPartIcon->setVisible(false);
    layers.hud->addChild(hud.shipPartIcon);
    hud.shipPartLabel =
        eng::Label::createWithTTF(std::string("CHASSIS") + " ACQUIRED", battle_style::kFont, 10);
    hud.shipPartLabel->setTextColor(battle_style::kTextColour);
    hud.shipPartLabel->setScale(scaleX_);
    hud.shipPartLabel->setVisible(false);
    layers.hud->addChild(hud.shipPartLabel);

    pod.pod = eng::Sprite::createWithSpriteFrameName(podName + "_idle_1.png");
    // Scaled before the physics body is made: the body's radius is half the scaled box, so a frame
    // 200 wide at a final scale of 0.5 gives a radius of 50.
    pod.pod->setScale(scaleX_ * 0.5f, scaleX_ * 0.5f);
    pod.pod->setTag(PodNodes::kPodNodeTag);

    hud.lowAmmoSign = eng::Sprite::create("ammoWarn.png");
    hud.lowAmmoSign->setScale(scaleX_ * 0.5f);

    pod.attackRadius = eng::Sprite::create("attack_radius.png");
    pod.attackRadius->setScale(scaleX_ * 1.5f);
    pod.attackRadius->setTag(PodNodes::kAttackRadiusTag);
    pod.attackRadius->setVisible(false);
    layers.game->addChild(pod.attackRadius);

    // Each marker is appended to input.tapMarkers, so the order of the two calls below fixes their
    // indexes: the plain one is 0, the yellow one 1.
    auto marker = [&](const char* image) {
        auto m = eng::Sprite::create(image);
        m->setVisible(false);
        m->setScale(scaleX_ * 0.5f);
        layers.hud->addChild(m);
        input.tapMarkers.push_back(m);
        return m;
    };
    marker("movement_radius.png");
    marker("movement_radius2.png")->setColor(eng::colors::yellow);

    pod.turret = eng::Sprite::createWithSpriteFrameName("weap_machinegun.png");
    pod.turret->setScale(scaleX_ * 0.4f);

    // The pod's type code (1) is its collision mask; it never spins and has no gravity.
    pod.body = eng::PhysicsBody::createCircle(pod.pod->getBoundingBox().size.width / 2,
                                              eng::PhysicsMaterial{1.0f, 1.0f, 0.0f});
    pod.body->setGravityEnable(false);
    pod.body->setVelocityLimit(500);
    pod.body->setAngularVelocity(0);
    pod.body->setAngularVelocityLimit(0);
    pod.body->setCollisionBitmask(1);
    pod.body->setContactTestBitmask(1);
}

// Works in a fixed order: ranks and variants are loaded, initialize_weaponAttributes runs, then a
// slot's capacity goes through getWeaponAttributes and weapon_table::capacity, which takes the pod
// version, before it is copied to the ammo count. A filled slot therefore starts full.
void HelloWorld::fillAmmunition() {
    weapons.weaponInUse = weapons.equip1;
    weapons.mgRank = storedInt(keys::kMgRank);
    weapons.laserRank = storedInt(keys::kLaserRank);
    weapons.rocketRank = storedInt(keys::kRocketRank);
    // Weapon ids run from 1 and the array from 0, so id 3 lands in variants[2].
    for (int id = 1; id <= 3; ++id)
        weapons.variants[static_cast<size_t>(id - 1)] = storedInt(keys::weaponVariantKey(id));
    initialize_weaponAttributes();
    getWeaponAttributes(weapons.slot1.capacity, weapons.equip1);
    weapons.slot1.capacity = weapon_table::capacity(weapons.slot1.capacity, progress.podVersion);
    weapons.slot1Ammo = weapons.slot1.capacity;
    // Slot 1 is taken as filled without a test; only slot 2 may be empty, and then it counts 0 and
    // the total is slot 1's ammo alone.
    if (!weapons.slot2Filled()) {
        weapons.slot2Ammo = 0;
    } else {
        getWeaponAttributes(weapons.slot2.capacity, weapons.equip2);
        weapons.slot2.capacity = weapon_table::capacity(weapons.slot2.capacity, progress.podVersion);
        weapons.slot2Ammo = weapons.slot2.capacity;
    }
    weapons.totalAmmo = saturatingAdd(weapons.slot1Ammo, weapons.slot2Ammo);
}

void HelloWorld::showAmmunition() {
    setWeaponIconFrame(hud.mainWeaponIcon.get(), weapons.equip1);
    hud.mainWeaponIcon->setScale(weapons.variantOf(weapons.equip1) != 0 ? scaleX_ * 0.4f : scaleX_);
    hud.mainAmmoLabel->setString(ammoText(weapons.slot1Ammo));
    if (!weapons.slot2Filled()) {
        hud.secondaryWeaponIcon->setVisible(false);
        hud.secondaryAmmoLabel->setVisible(false);
    } else {
        setWeaponIconFrame(hud.secondaryWeaponIcon.get(), weapons.equip2);
        hud.secondaryWeaponIcon->setScale(weapons.variantOf(weapons.equip2) != 0 ? scaleX_ * 0.2f
                                                                                 : scaleX_ * 0.7f);
        hud.secondaryAmmoLabel->setString(ammoText(weapons.slot2Ammo));
    }
    set_weapon(weapons.weaponInUse);
    hud.secondaryWeaponIcon->setAnchorPoint({1, 0});
    // Worked out last because the label's width depends on its text and the icon's on its scale.
    // In a window 960 wide, a label box of 60 and an icon box of 40 give x = 960 - 60 - 20 = 880,
    // and the anchor (1, 0) puts the icon's lower right corner there.
    hud.secondaryWeaponIcon->setPosition(arena.windowSize.width -
                                             hud.secondaryAmmoLabel->getBoundingBox().size.width -
                                             hud.secondaryWeaponIcon->getBoundingBox().size.width / 2,
                                         0);
}

// The turret and the attack radius are children of the game layer, not of the pod, so each is set
// to the pod's position separately; moving the pod alone would leave them behind.
void HelloWorld::mountPod() {
    pod.pod->setPhysicsBody(pod.body);
    pod.pod->setVisible(true);
    pod.pod->setPosition(arena.background->getPosition());
    const std::string podName = "pod" + std::to_string(progress.podVersion);
    pod.idleAnimation = eng::Animation::fromPrefix(podName + "_idle", 4, 0.15f);
    pod.specialAnimation = eng::Animation::fromPrefix(podName + "_special", 4, 0.15f);
    auto idle = eng::RepeatForever::create(eng::Animate::create(pod.idleAnimation));
    idle->setTag(PodNodes::kIdleTag);
    pod.pod->runAction(idle);
    pod.attackRadius->setPosition(pod.pod->getPosition());
    pod.turret->setPosition(pod.pod->getPosition());
}

// Places the portal but keeps it out of sight twice over, by opacity 0 and by visibility, so both
// have to be changed before it shows.
void HelloWorld::buildPortal() {
    arena.portal = eng::Sprite::createWithSpriteFrameName("asset_portal_1.png");
    arena.portal->setScale(scaleX_ * 0.8f);
    // Its animation starts when the portal opens.
    arena.portalAnimation = eng::Animation::fromPrefix("asset_portal", 3, 0.15f);
    arena.portal->setOpacity(0);
    arena.portal->setVisible(false);
    setPositionOfNode(arena.portal.get());
    clock.portalReady = false;
    layers.game->addChild(arena.portal);
}

void HelloWorld::buildSpecialBlastArea() {
    arena.specialBlastArea = eng::Sprite::create("attack_radius.png");
    arena.specialBlastArea->setScale(scaleX_);
    arena.specialBlastArea->setVisible(false);
    layers.game->addChild(arena.specialBlastArea);
}

// The follow action runs on the game layer and moves that layer, which is why the HUD layer stays
// put. Its bounds use the arena's scaled size, so the background must be scaled before this runs.
void HelloWorld::followPodWithCamera() {
    const eng::Vec2 origin = eng::Director::current()->getVisibleOrigin();
    const eng::Size arenaSize = arena.background->getBoundingBox().size;
    layers.game->runAction(eng::Follow::create(
        pod.pod, {origin.x, origin.y, arenaSize.width, arenaSize.height}, arena.windowSize));
}
