// The bonus stage's set-up and its fields as a snapshot shows them and scripts set them.
#include "game/bonus/bonus_stage.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "engine/resources/resources.h"
#include "game/common/game_manager.h"
#include "game/common/game_random.h"
#include "game/common/saturating_add.h"
#include "game/common/screen_pattern.h"
#include "game/progress/progress_defaults.h"

namespace {
// Sets up the bonus stage: the background, touch handling, the pod with its physics body, the
// scattered crystals and the labels. After init two clocks drive it: a one-second timer that only
// counts seconds, and the per-frame update that reads this count, pays for crystals and starts the
// end. The clock, tally, steering and node structs are shared by all of these, and visitState
// exposes the first three to snapshots and scripts.
constexpr float kBackgroundScale = 1.2f;
constexpr float kPodScale = 0.5f;
constexpr float kPodRadiusOfWidth = 0.4f;
constexpr float kBobSeconds = 1.0f;
constexpr float kBobOfHeight = 0.25f;
constexpr float kCountdownFontSize = 50;
}  // namespace

// The store is held by reference from the current director, so a director must exist before a
// stage is made.
BonusStage::BonusStage() : store_(eng::Director::current()->store()) {}

std::shared_ptr<BonusStage> BonusStage::create() { return screen_pattern::create<BonusStage>(); }

// The pod is moved by the velocity of its physics body, so the scene has to come with a physics
// world.
eng::ScenePtr BonusStage::createScene() {
    return screen_pattern::scene<BonusStage>(screen_pattern::World::Physics);
}

bool BonusStage::init() {
    if (!eng::Layer::init()) return false;
    eng::Director& director = *eng::Director::current();
    // The factors are set up before they are read; every size below depends on them.
    CGameManager::Instance()->SetUpScaleFactors();
    scaleX_ = CGameManager::Instance()->GetScaleX();
    scaleY_ = CGameManager::Instance()->GetScaleY();
    window_ = director.getWinSize();

    baseFontSize_ = 15;
    for (const char* effect : {"coin.wav", "button.wav", "error.wav"}) director.audio().preloadEffect(effect);

    nodes.background = eng::Sprite::create("crystalBG.png");
    nodes.background->setScale(kBackgroundScale * scaleX_);
    nodes.background->setPosition(0.5f * window_.width, 0.5f * window_.height);
    addChild(nodes.background, 0);

    auto touch = std::make_shared<eng::TouchListener>();
    touch->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch->onMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch->onEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    // A cancelled touch does nothing, so it never counts as a finished swipe.
    touch->onCancelled = [](const eng::Touch&) {};
    addTouchListener(touch);

    // Loaded before buildPod and scatterCrystals, which create their sprites by frame name.
    eng::resources().addSpriteFramesFromFile("pods.plist");
    // The crystals' frames come with the battle beneath; loaded here too, so the stage stands alone.
    eng::resources().addSpriteFramesFromFile("asset.plist");
    // Read once, before buildPod, which makes the frame names from it.
    podVersion_ = progress::podVersionFlown(store_);

    buildPod();
    // Made before the crystals are scattered, because each crystal runs it; the end overlay's icon
    // uses the same animation.
    nodes.crystalAnimation = eng::Animation::fromPrefix("asset_crystal", 2, kFrameSeconds);
    scatterCrystals();
    tally.crystalsCollected = 0;
    tally.reward = 0;
    buildLabels();
    clock.secondsElapsed = 0;
    // The pod and the labels are added after the crystals, so they are drawn over them.
    addChild(nodes.pod);
    addChild(nodes.collectedLabel);
    addChild(nodes.countdownLabel);

    // Ticks once a second, apart from the frame update: after the tenth tick, the next update
    // finds the time is up and ends the stage.
    schedule([this](float dt) { UpdateTimer(dt); }, 1.0f, "UpdateTimer");
    scheduleUpdate();
    return true;
}

void BonusStage::buildPod() {
    // Version 3 gives "pod3", hence the frame "pod3_idle_1.png" and the animation prefix
    // "pod3_idle".
    const std::string pod = "pod" + std::to_string(podVersion_);
    nodes.pod = eng::Sprite::createWithSpriteFrameName(pod + "_idle_1.png");
    nodes.pod->setScale(kPodScale * scaleX_);
    nodes.pod->setTag(1);
    // The only body of the stage: it never spins and has no gravity.
    nodes.podBody = eng::PhysicsBody::createCircle(kPodRadiusOfWidth * nodes.pod->getContentSize().width,
                                                   eng::PhysicsMaterial{1.0f, 1.0f, 0.0f});
    nodes.podBody->setGravityEnable(false);
    nodes.podBody->setVelocityLimit(kVelocityLimit);
    nodes.podBody->setAngularVelocity(0);
    nodes.podBody->setAngularVelocityLimit(0);
    nodes.podBody->setCollisionBitmask(1);
    nodes.podBody->setContactTestBitmask(1);
    nodes.pod->setPhysicsBody(nodes.podBody);
    nodes.pod->setVisible(true);
    nodes.pod->setPosition(0.5f * window_.width, 0.5f * window_.height);

    nodes.podIdleAnimation = eng::Animation::fromPrefix(pod + "_idle", 4, kFrameSeconds);
    // The endless animation is wrapped in a sequence that carries the idle tag, so the action can
    // be found by that tag; it is separate from the tag set on the node itself.
    auto idle =
        eng::Sequence::create({eng::RepeatForever::create(eng::Animate::create(nodes.podIdleAnimation))});
    idle->setTag(kIdleTag);
    nodes.pod->runAction(idle);
}

void BonusStage::scatterCrystals() {
    nodes.crystalSprites.clear();
    for (int i = 0; i < kCrystals; ++i) {
        auto crystal = eng::Sprite::createWithSpriteFrameName("asset_crystal_1.png");
        const eng::Size size = crystal->getContentSize();
        // x is drawn before y.
        const float x = size.width + game_random::fraction() * (window_.width - 2 * size.width);
        // Each coordinate is drawn in a statement of its own because C++ leaves the order of
        // evaluating arguments open, and the same random sequence must give the same spot. The
        // margin is one crystal on each side: with a window 320 high and a crystal 20 high, y runs
        // from 20 to 300.
        const float y = size.height + game_random::fraction() * (window_.height - 2 * size.height);
        crystal->setPosition(x, y);
        crystal->runAction(eng::RepeatForever::create(eng::Animate::create(nodes.crystalAnimation)));
        const eng::Vec2 bob{0, kBobOfHeight * crystal->getBoundingBox().size.height};
        // Up by a quarter of the height in one second and back in the next, so the crystal never
        // drifts. Even at the highest y drawn, the bob keeps its top edge inside the window.
        crystal->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(kBobSeconds, bob), eng::MoveBy::create(kBobSeconds, bob * -1.0f)})));
        // Kept in the list for the whole stage, as pick-ups and crystalsLeft both go by each
        // sprite's visibility.
        nodes.crystalSprites.push_back(crystal);
        addChild(crystal);
    }
}

void BonusStage::buildLabels() {
    // Empty until the first pick-up writes the tally, which also moves the label to 0.6 of the
    // height.
    nodes.collectedLabel = eng::Label::createWithTTF("", kFont, static_cast<float>(baseFontSize_));
    nodes.collectedLabel->setColor(kMenuTextColor);
    // Readable on a phone: the tally is drawn at the screen's scale (the countdown is large already).
    nodes.collectedLabel->setScale(std::min(scaleX_, scaleY_));
    nodes.collectedLabel->setPosition(0.5f * window_.width, 0.8f * window_.height);
    nodes.countdownLabel = eng::Label::createWithTTF("", kFont, kCountdownFontSize);
    nodes.countdownLabel->setColor(kMenuTextColor);
    // Only a starting place: each update that does not end the stage sets the text and moves the
    // label to 0.8 of the height.
    nodes.countdownLabel->setPosition(0.5f * window_.width, window_.height);
}

// A script may set the seconds to any int, and the timer runs on after the end, so a plain
// addition could overflow.
void BonusStage::UpdateTimer(float) { clock.secondsElapsed = saturatingAdd(clock.secondsElapsed, 1); }

// Counted afresh from the visible sprites and not stored, so it cannot fall out of step with the
// pick-ups.
int BonusStage::crystalsLeft() const {
    return static_cast<int>(std::count_if(nodes.crystalSprites.begin(), nodes.crystalSprites.end(),
                                          [](const auto& crystal) { return crystal->isVisible(); }));
}

void BonusStage::visitState(eng::StateVisitor& v) {
    v.value("windowWidth", static_cast<double>(window_.width));
    v.value("windowHeight", static_cast<double>(window_.height));
    v.value("podVersion", podVersion_);
    // Writing 10 or more here ends the stage at the next update, provided ended is still false.
    v.field("secondsElapsed", clock.secondsElapsed);
    v.field("crystalsCollected", tally.crystalsCollected);
    // Independent of crystalsCollected: writing one does not adjust the other, and it is the
    // reward that "BACK" stores.
    v.field("reward", tally.reward);
    v.field("displayedReward", tally.displayedReward);
    v.field("nextCoinTime", tally.nextCoinTime);
    // Read from the game clock every frame: a written value would not last.
    v.field("stageClock", clock.stageClock, false);
    v.field("swipeSpeed", steering.swipeSpeed);
    v.field("lastSector", steering.lastSector);
    // Setting this by hand skips the end overlay, because the countdown calls endBonusStage only
    // while it is false.
    v.field("ended", clock.ended);
    v.field("overlayShown", clock.overlayShown);
    v.field("leaving", clock.leaving);
    v.value("crystalsLeft", crystalsLeft());
}
