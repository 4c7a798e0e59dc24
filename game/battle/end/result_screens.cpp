// The result screens: game over and zone complete. Opening one banks the run.
#include <algorithm>
#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/store/key_value_store.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/end/end_of_run_widgets.h"
#include "game/battle/end/run_banking.h"
#include "game/battle/end/run_results.h"
#include "game/battle/video/video_offer.h"
#include "game/progress/progress_keys.h"

void RunResults::setUp(const ResultStage& stage, ResultHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void RunResults::show_endMenu() {
    if (state.resultShown) return;
    hooks_.hideContinueOffer();
    openResult("GAMEOVER", true);
    // With a video ready its offer comes first, over the result; closing it starts the count-up
    // (recount).
    if (stage_.video->ready) hooks_.showVideoOffer(true);
    // Without one the count starts now, with the battle layer running again so that its frame
    // loop counts.
    if (!stage_.video->ready) {
        hooks_.resumeBattle();
        state.counting = true;
    }
}

void RunResults::show_endMenu2() {
    if (state.resultShown || stage_.clock->gameOver) return;
    stage_.clock->battleRunning = false;
    openResult("ZONE COMPLETE", false);
    state.counting = true;
}

void RunResults::openResult(const std::string& titleText, bool offerPlayAgain) {
    state.resultShown = true;
    hooks_.hideNextButton();
    stage_.layers->endMenuOverlay->setVisible(true);
    const int score = stage_.progress->runScore;
    state.resultTarget = score;
    state.scoreShown = score;
    state.crystalsShown = 0;
    state.countStep = run_banking::countStep(score);
    // Banked and committed before anything is shown: a program killed now keeps the crystals.
    bankRun();

    using end_widgets::height;
    using end_widgets::width;
    const eng::Size win = stage_.screen.window;
    // Rows and buttons are stacked by their heights: on a screen of another shape than 960 x 640
    // they take the smaller scale, so the stack stays on the screen (the same scale at 960 x 640).
    const float fit = std::min(stage_.screen.scale.x, stage_.screen.scale.y);
    eng::Node& node = *stage_.layers->result;
    node.removeAllChildren();
    nodes = {};

    nodes.title = end_widgets::menuLabel(titleText, 40);
    nodes.title->setScale(stage_.screen.scale.x, stage_.screen.scale.y);
    nodes.title->setPosition(0.5f * win.width, 0.8f * win.height);
    node.addChild(nodes.title);
    const eng::Rect title = nodes.title->getBoundingBox();

    // A row: the name at the title's left edge, the number ending at its right edge. The number
    // keeps its right edge while the count-up changes its width.
    auto row = [&](const std::string& name, const std::string& number, float y) {
        auto left = end_widgets::menuLabel(name, 18);
        left->setScale(fit);
        left->setPosition(title.minX() + width(*left) / 2, y - height(*left));
        node.addChild(left);
        auto right = end_widgets::menuLabel(number, 18);
        right->setScale(fit);
        right->setAnchorPoint({1.0f, 0.5f});
        right->setPosition(title.maxX(), left->getPositionY());
        node.addChild(right);
        return std::pair{left, right};
    };
    auto [scoreLabel, scoreNumber] = row("SCORE", std::to_string(score), title.midY() - title.size.height);
    nodes.scoreNumber = scoreNumber;
    auto [crystalsLabel, crystalsNumber] =
        row("crystals", "0", scoreLabel->getPositionY() - 1.5f * height(*scoreLabel));
    nodes.crystalsLabel = crystalsLabel;
    nodes.crystalsNumber = crystalsNumber;

    nodes.menu = eng::Menu::create();
    nodes.menu->setPosition(0, 0);
    auto firstButton =
        offerPlayAgain ? end_widgets::textButton("PLAY AGAIN", 25, fit, fit, [this] { hooks_.playAgain(); })
                       : end_widgets::textButton("GO TO MAP", 25, fit, fit, [this] { hooks_.toMap(); });
    const float firstY = crystalsLabel->getPositionY() - height(*crystalsLabel) - 1.5f * height(*firstButton);
    firstButton->setPosition(0.5f * win.width, firstY);
    nodes.menu->addItem(firstButton);
    if (offerPlayAgain) {
        auto toMap = end_widgets::textButton("GO TO MAP", 25, fit, fit, [this] { hooks_.toMap(); });
        toMap->setPosition(0.5f * win.width, firstY - 1.2f * height(*firstButton));
        nodes.menu->addItem(toMap);
    }
    node.addChild(nodes.menu);

    if (storedInt(keys::kBestScore) < score) {
        storeInt(keys::kBestScore, score);
        commitStore();
        nodes.title->setString("NEW HIGHSCORE");
        nodes.title->setScale(stage_.screen.scale.x);
        nodes.title->runAction(eng::ScaleTo::create(0.2f, 0.8f * stage_.screen.scale.x));
        nodes.title->setTextColor(eng::colors::yellow);
    }
}

void RunResults::bankRun() {
    // A video reward paid while the run was over is in the store already.
    const int unbanked = stage_.progress->runScore - stage_.video->rewardsBanked;
    storeInt(keys::kCrystals, run_banking::bankedBalance(storedInt(keys::kCrystals), unbanked));
    commitStore();
}

// The store is the director's; a battle made without one (a test's bare layer) reads 0 and keeps
// nothing.
int RunResults::storedInt(std::string_view key) const { return stage_.store.readAsSaved(key); }

void RunResults::storeInt(std::string_view key, int value) { stage_.store.writeInt(key, value); }

void RunResults::commitStore() { stage_.store.commit(); }
