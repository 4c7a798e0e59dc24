// The result screens: game over and zone complete. Opening one banks the run.
#include <algorithm>
#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "game/battle/end/end_of_run_widgets.h"
#include "game/battle/end/run_banking.h"
#include "game/battle/hello_world.h"
#include "game/progress/progress_keys.h"

void HelloWorld::show_endMenu() {
    if (endOfRun.resultShown) return;
    setContinueOfferVisible(false);
    openResult("GAMEOVER", true);
    // With a video ready its offer comes first, over the result; closing it starts the count-up
    // (recount).
    if (video.ready) show_offerWall(true);
    // Without one the count starts now, with the battle layer running again so that its frame
    // loop counts.
    if (!video.ready) {
        resume();
        endOfRun.counting = true;
    }
}

void HelloWorld::show_endMenu2() {
    if (endOfRun.resultShown || clock.gameOver) return;
    clock.battleRunning = false;
    openResult("ZONE COMPLETE", false);
    endOfRun.counting = true;
}

void HelloWorld::openResult(const std::string& titleText, bool offerPlayAgain) {
    endOfRun.resultShown = true;
    setNextButtonVisible(false);
    layers.endMenuOverlay->setVisible(true);
    const int score = progress.runScore;
    endOfRun.resultTarget = score;
    endOfRun.scoreShown = score;
    endOfRun.crystalsShown = 0;
    endOfRun.countStep = run_banking::countStep(score);
    // Banked and committed before anything is shown: a program killed now keeps the crystals.
    bankRun();

    using end_widgets::height;
    using end_widgets::width;
    const eng::Size win = arena.windowSize;
    eng::Node& node = *layers.result;
    node.removeAllChildren();
    result = {};

    result.title = end_widgets::menuLabel(titleText, 40);
    result.title->setScale(scaleX_, scaleY_);
    result.title->setPosition(0.5f * win.width, 0.8f * win.height);
    node.addChild(result.title);
    const eng::Rect title = result.title->getBoundingBox();

    // A row: the name at the title's left edge, the number ending at its right edge. The number
    // keeps its right edge while the count-up changes its width.
    auto row = [&](const std::string& name, const std::string& number, float y) {
        auto left = end_widgets::menuLabel(name, 18);
        left->setScale(scaleX_);
        left->setPosition(title.minX() + width(*left) / 2, y - height(*left));
        node.addChild(left);
        auto right = end_widgets::menuLabel(number, 18);
        right->setScale(scaleX_);
        right->setAnchorPoint({1.0f, 0.5f});
        right->setPosition(title.maxX(), left->getPositionY());
        node.addChild(right);
        return std::pair{left, right};
    };
    auto [scoreLabel, scoreNumber] = row("SCORE", std::to_string(score), title.midY() - title.size.height);
    result.scoreNumber = scoreNumber;
    auto [crystalsLabel, crystalsNumber] =
        row("crystals", "0", scoreLabel->getPositionY() - 1.5f * height(*scoreLabel));
    result.crystalsLabel = crystalsLabel;
    result.crystalsNumber = crystalsNumber;

    result.menu = eng::Menu::create();
    result.menu->setPosition(0, 0);
    auto firstButton =
        offerPlayAgain
            ? end_widgets::textButton("PLAY AGAIN", 25, scaleX_, scaleY_, [this] { playerUpgrades(); })
            : end_widgets::textButton("GO TO MAP", 25, scaleX_, scaleY_, [this] { goToMap(); });
    const float firstY = crystalsLabel->getPositionY() - height(*crystalsLabel) - 1.5f * height(*firstButton);
    firstButton->setPosition(0.5f * win.width, firstY);
    result.menu->addItem(firstButton);
    if (offerPlayAgain) {
        auto toMap = end_widgets::textButton("GO TO MAP", 25, scaleX_, scaleY_, [this] { goToMap(); });
        toMap->setPosition(0.5f * win.width, firstY - 1.2f * height(*firstButton));
        result.menu->addItem(toMap);
    }
    node.addChild(result.menu);

    if (storedInt(keys::kBestScore) < score) {
        storeInt(keys::kBestScore, score);
        commitStore();
        result.title->setString("NEW HIGHSCORE");
        result.title->setScale(scaleX_);
        result.title->runAction(eng::ScaleTo::create(0.2f, 0.8f * scaleX_));
        result.title->setTextColor(eng::colors::yellow);
    }
}

void HelloWorld::bankRun() {
    // A video reward paid while the run was over is in the store already.
    const int unbanked = progress.runScore - video.rewardsBanked;
    storeInt(keys::kCrystals, run_banking::bankedBalance(storedInt(keys::kCrystals), unbanked));
    commitStore();
}
