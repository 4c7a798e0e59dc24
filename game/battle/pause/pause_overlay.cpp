/*
 * Builds the pause screen: a dimming layer, a title, a menu and two volume read-outs. The volumes
 * live in AppSettings and not in the overlay; a level button reads the current value, steps it,
 * stores it and has showLevels redraw both labels from the settings. Leaving goes out through the
 * caller's callbacks, which the RESUME and QUIT TO MAP items and the key listener invoke.
 */
#include "game/battle/pause/pause_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/input/keys.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "game/common/settings.h"

namespace {

constexpr eng::Color3B kMenuTextColor{253, 192, 130};
constexpr eng::Color3B kDimColor{0, 0, 0};
constexpr float kDimOpacity = 210;

// Rounded, because a cast alone would show one percent too little when the product falls just
// below a whole number.
std::string percent(float level) { return std::to_string(static_cast<int>(std::lround(level * 100))) + "%"; }

// Levels move in tenths and land on them exactly, however often they are stepped.
float stepped(float level, float by) {
    // Rounding comes after the step, so an uneven level joins the grid: 0.34 + 0.1 becomes 4.4
    // tenths, then 0.4. The clamp holds 1.0 + 0.1 at 1.0.
    return std::clamp(std::round((level + by) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

}  // namespace

// The caller must set both resume and quitToMap, since they are called without a test. Returns
// null when init fails, before anything is built.
std::shared_ptr<PauseOverlay> PauseOverlay::create(eng::Size window, float scale, Actions actions) {
    auto overlay = std::make_shared<PauseOverlay>();
    if (!overlay->init()) return nullptr;
    overlay->actions_ = std::move(actions);
    overlay->build(window, scale);
    return overlay;
}

void PauseOverlay::build(eng::Size window, float scale) {
    addChild(eng::LayerColor::create(kDimColor, kDimOpacity, window), 0);

    auto title = eng::Label::createWithTTF("PAUSED", "ka1.ttf", kFontSize * 1.5f);
    title->setTextColor(eng::colors::white);
    title->setScale(scale);
    title->setPosition(window.width / 2, window.height * 0.8f);
    addChild(title, 1);

    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    // The action is moved into the item and runs on activation. The actions passed below hold a
    // plain `this`, so the items must not outlive the overlay.
    const auto item = [&](const std::string& text, std::function<void()> action) {
        auto label = eng::Label::createWithTTF(text, "ka1.ttf", kFontSize);
        label->setTextColor(kMenuTextColor);
        auto it = eng::MenuItemLabel::create(label, [action = std::move(action)](eng::Node*) { action(); });
        it->setScale(scale);
        return it;
    };
    const float x = window.width / 2, dx = window.width * 0.3f;
    // Shares of the window height, measured from the bottom. The two middle rows are used again
    // for the level labels, which sit between their minus and plus buttons; in a window 960 wide
    // those are at x 192 and 768.
    const float rows[] = {0.62f, 0.5f, 0.38f, 0.22f};
    auto resume = item("RESUME", [this] { actions_.resume(); });
    resume->setPosition(x, window.height * rows[0]);
    auto musicDown = item("MUSIC -", [this] { changeMusic(-kLevelStep); });
    auto musicUp = item("MUSIC +", [this] { changeMusic(kLevelStep); });
    musicDown->setPosition(x - dx, window.height * rows[1]);
    musicUp->setPosition(x + dx, window.height * rows[1]);
    auto effectsDown = item("EFFECTS -", [this] { changeEffects(-kLevelStep); });
    auto effectsUp = item("EFFECTS +", [this] { changeEffects(kLevelStep); });
    effectsDown->setPosition(x - dx, window.height * rows[2]);
    effectsUp->setPosition(x + dx, window.height * rows[2]);
    auto quit = item("QUIT TO MAP", [this] { actions_.quitToMap(); });
    quit->setPosition(x, window.height * rows[3]);
    for (const auto& it : {resume, musicDown, musicUp, effectsDown, effectsUp, quit}) menu_->addItem(it);
    addChild(menu_, 1);
    // The keys start on RESUME, so Enter at once carries on.
    menu_->focus(resume.get());

    // Created empty; the text comes from showLevels.
    const auto level = [&](float row) {
        auto label = eng::Label::createWithTTF("", "ka1.ttf", kFontSize);
        label->setTextColor(eng::colors::white);
        label->setScale(scale);
        label->setPosition(x, window.height * row);
        addChild(label, 1);
        return label;
    };
    musicLabel_ = level(rows[1]);
    effectsLabel_ = level(rows[2]);
    // Has to follow both assignments above, as it writes through both label pointers.
    showLevels();

    auto keys = std::make_shared<eng::KeyListener>();
    // Escape, PadStart and PadB do the same as RESUME; any other key returns false and changes
    // nothing here.
    keys->onKeyDown = [this](eng::Key key) {
        if (key != eng::Key::Escape && key != eng::Key::PadStart && key != eng::Key::PadB) return false;
        actions_.resume();
        return true;
    };
    addKeyListener(keys);
}

void PauseOverlay::changeMusic(float by) {
    AppSettings& settings = AppSettings::instance();
    settings.setMusicVolume(stepped(settings.values().musicVolume, by));
    showLevels();
}

void PauseOverlay::changeEffects(float by) {
    AppSettings& settings = AppSettings::instance();
    settings.setEffectsVolume(stepped(settings.values().effectsVolume, by));
    showLevels();
}

void PauseOverlay::showLevels() {
    const Settings& values = AppSettings::instance().values();
    musicLabel_->setString("MUSIC " + percent(values.musicVolume));
    effectsLabel_->setString("EFFECTS " + percent(values.effectsVolume));
}
