// Making the hangar: defaults, audio, the stored progress, layers, atlases and the prompt.

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/sprite.h"
#include "engine/resources/resources.h"
#include "engine/store/key_value_store.h"
#include "game/common/back_key.h"
#include "game/common/game_manager.h"
#include "game/common/hangar_prices.h"
#include "game/common/screen_pattern.h"
#include "game/common/screen_services.h"
#include "game/hangar/hangar_style.h"
#include "game/hangar/upgrade_menu_scene2.h"
#include "game/progress/progress_defaults.h"
#include "game/progress/progress_keys.h"

namespace {
constexpr float kHighScoreSize = 25.0f;
constexpr float kStatusSize = 15.0f;
}  // namespace

// store_ has to be bound before storedInt() can run, so a current Director must exist when the
// hangar is constructed. The equip count is read here, ahead of readProgress(), which writes it
// back.
UpgradeMenuScene2::UpgradeMenuScene2() : store_(eng::Director::current()->store()) {
    values_.equippedCount = storedInt(keys::kEquips);
}

std::shared_ptr<UpgradeMenuScene2> UpgradeMenuScene2::create() {
    return screen_pattern::create<UpgradeMenuScene2>();
}

eng::ScenePtr UpgradeMenuScene2::createScene2() {
    return screen_pattern::scene<UpgradeMenuScene2>(screen_pattern::World::Physics);
}

// The order matters: readProgress() supplies the scale factors, window size and playAgain flag
// that the builders use, loadAtlases() supplies the frames they name, and the prompt is added
// after the panels so that it lies over them. If the base layer fails, false is returned before
// audio starts or progress is read.
bool UpgradeMenuScene2::init() {
    if (!eng::Layer::init()) return false;
    startAudio();
    readProgress();
    buildLayers();
    loadAtlases();
    playerUpgrades_();
    buildPromptAndStatus();
    // Back one screen, as the other front screens go: the map the hangar was reached from, or the
    // map a lost run would have led to.
    addBackKey(*this, [this] { goToMap_(); });
    return true;
}

void UpgradeMenuScene2::startAudio() {
    eng::Director& director = *eng::Director::current();
    // A battle may have left slow motion on.
    director.setTimeScale(1.0f);
    eng::AudioEngine& audio = director.audio();
    // Music that is already playing goes on without a restart; the volume is set in either case.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic("bgmusic.wav", true);
    audio.setBackgroundMusicVolume(1.0f);
    for (const char* effect : {"coin.wav", "button.wav", "error.wav"}) audio.preloadEffect(effect);
}

void UpgradeMenuScene2::readProgress() {
    // Only 0 is corrected in the store; a hand-edited version below 1 is read as 1 here, so that
    // no price can turn negative and pay the player.
    values_.podVersion = std::max(progress::podVersionOrDefault(store_), 1);
    // Ranks below 0 are read as 0 for the same reason.
    values_.mgRank = std::max(storedInt(keys::kMgRank), 0);
    values_.laserRank = std::max(storedInt(keys::kLaserRank), 0);
    values_.rocketRank = std::max(storedInt(keys::kRocketRank), 0);
    values_.balance = storedInt(keys::kCrystals);
    values_.spent = storedInt(keys::kSpentCrystals);
    exit_.playAgain = store_.getBool(std::string(keys::kPlayAgain));

    // The values the hangar shows and changes are written back as read (an absent key reads 0,
    // so nothing changes), so that every snapshot of the hangar lists them.
    for (int id = 1; id <= 3; ++id) storeInt(keys::weaponVariantKey(id), storedVariant(id));
    for (std::string_view key : {keys::kEquip1, keys::kEquip2}) storeInt(key, storedInt(key));
    storeInt(keys::kEquips, values_.equippedCount);
    commitStore();

    CGameManager* scale = CGameManager::Instance();
    scale->SetUpScaleFactors();
    // The hangar's column of pictures and labels is stacked by their heights: on a screen of
    // another shape than 960 x 640 it is sized by the smaller scale so it fits in height (the
    // backdrop fills the window on its own). At 960 x 640 both scales are equal.
    sx_ = std::min(scale->GetScaleX(), scale->GetScaleY());
    sy_ = sx_;
    window_ = eng::Director::current()->getWinSize();
}

void UpgradeMenuScene2::buildLayers() {
    main_.spareLayer = eng::Layer::create();
    main_.spareLayer->setContentSize(window_);
    addChild(main_.spareLayer, 1);

    main_.scoreLayer = eng::Layer::create();
    main_.scoreLayer->setContentSize(window_);
    main_.scoreLayer->setAnchorPoint({0.5f, 0.5f});
    main_.scoreLayer->setPosition(window_.width / 2, window_.height / 2);
    addChild(main_.scoreLayer, 1);

    main_.highScore = hangar_style::label("HIGHSCORE " + std::to_string(storedInt(keys::kBestScore)),
                                          kHighScoreSize, sx_, sy_, kMenuTextColor);
    main_.highScore->setAnchorPoint({0, 1});
    main_.highScore->setPosition(0, window_.height);
    main_.highScore->setVisible(false);
    main_.scoreLayer->addChild(main_.highScore);
}

// Sprites made or changed by frame name depend on the atlas being loaded already, and
// playerUpgrades_() asks for the first such frames right after this.
void UpgradeMenuScene2::loadAtlases() {
    const std::string monsterAtlas = "zone" + std::to_string(values_.zoneNumber) + "_monster.plist";
    // Each literal is wrapped in std::string because a braced list in a range-for needs a single
    // element type, and monsterAtlas is a std::string.
    for (const std::string& atlas : {std::string("p_rocket.plist"),
                                     std::string("weapons.plist"),
                                     std::string("asteroid.plist"),
                                     std::string("a_ammo.plist"),
                                     std::string("pod_death_event.plist"),
                                     std::string("a_oxy.plist"),
                                     std::string("button_upgrade_laser.plist"),
                                     std::string("button_upgrade_rocket.plist"),
                                     std::string("button_upgrade_mg.plist"),
                                     std::string("gauge.plist"),
                                     std::string("monsterhit_MG.plist"),
                                     std::string("asset.plist"),
                                     std::string("weapons_projectiles.plist"),
                                     monsterAtlas,
                                     std::string("bg_star_1.plist"),
                                     std::string("bg_star_2.plist"),
                                     std::string("bg_star_3.plist"),
                                     std::string("shootingstar.plist"),
                                     std::string("enhancedWeapons.plist"),
                                     std::string("floating_parts.plist"),
                                     std::string("bomb_parts.plist"),
                                     std::string("pods.plist"),
                                     std::string("newButtons.plist")})
        eng::resources().addSpriteFramesFromFile(atlas);
}

// Both nodes are built once and start at opacity 0, present in the tree but unseen. The status is
// added after the prompt at the same centre, so its text lies on top of the picture.
void UpgradeMenuScene2::buildPromptAndStatus() {
    const eng::Vec2 centre{window_.width / 2, window_.height / 2};
    main_.prompt = eng::Sprite::create("prompt.png");
    main_.prompt->setOpacity(0);
    main_.prompt->setScale(sx_, 2 * sx_);
    main_.prompt->setPosition(centre);
    addChild(main_.prompt);

    main_.status = hangar_style::label("STATUS_LABEL", kStatusSize, sx_, sx_, eng::colors::red,
                                       hangar_style::kSmallPrint);
    // statusShown() takes opacity 0 as no message, so the starting text is not reported as a
    // status.
    main_.status->setOpacity(0);
    main_.status->setPosition(centre);
    addChild(main_.status);
}

// --- store ---

int UpgradeMenuScene2::storedInt(std::string_view key) const {
    return screen_services::storedInt(&store_, key);
}

void UpgradeMenuScene2::storeInt(std::string_view key, int value) {
    screen_services::storeInt(&store_, key, value);
}

void UpgradeMenuScene2::commitStore() { screen_services::commitStore(&store_); }

int UpgradeMenuScene2::storedVariant(int weaponId) const {
    return storedInt(keys::weaponVariantKey(weaponId));
}

// Reads both slots from the store on each call, so the answer follows the latest storeInt().
// Weapon ids start at 1, so a slot that reads 0 matches no weapon.
bool UpgradeMenuScene2::isEquipped(int weaponId) const {
    return weaponId == storedInt(keys::kEquip1) || weaponId == storedInt(keys::kEquip2);
}
