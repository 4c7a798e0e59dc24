#include "bot/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bot/battle_reading.h"
#include "bot/glance.h"
#include "driver/screen_state.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/menu_lookup.h"
#include "engine/store/key_value_store.h"

namespace {

constexpr const char* kBattle = "HelloWorld";
constexpr const char* kHangar = "UpgradeMenuScene2";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// On the pause, and on a screen it has no plan for, a player tries what is there: never what ends
// the program, and rarely what abandons the run.
double pressWeight(const std::string& name) {
    if (contains(name, "EXIT") || name == "QUIT") return 0;
    if (contains(name, "QUIT")) return 0.02;
    return contains(name, "RESUME") ? 3 : 1;
}

}  // namespace

struct Autoplayer::Seen {
    std::string screen;   // the running screen's class, "" while a transition runs
    std::string phase;    // which part of the screen shows
    BattleReading state;  // the battle's fields, read only on the battle
};

Autoplayer::Autoplayer(long seed) {
    // Seeding comes before the first draw, so the share of dodging belongs to the seed: a draw of
    // 0.5 gives 0.6 + 0.175 = 0.775.
    random_.seed(seed);
    // Each seed plays a little differently: some players dodge more than others.
    dodging_ = 0.6 + 0.35 * uniform();
}

Autoplayer::Seen Autoplayer::look(eng::Director& director) const {
    Seen seen;
    eng::Scene* scene = director.getRunningScene();
    if (!scene || director.runningTransition() != eng::TransitionKind::None) return seen;
    seen.screen = screenClassName(*scene);
    if (seen.screen != kBattle) return seen;
    if (eng::StateSource* source = runningStateSource(director)) seen.state = readBattle(*source);
    const BattleReading& s = seen.state;
    if (s.offerPanel != "hidden") {
        seen.phase = "video " + s.offerPanel;
    } else if (s.resultShown) {
        seen.phase = "result";
    } else if (s.zoneComplete) {
        seen.phase = "zone complete";
    } else if (s.gameOver) {
        seen.phase = findMenuItemNamed(*scene, "YES") ? "continue offer" : "dying";
    } else if (s.paused) {
        seen.phase = "pause";
    } else if (!s.engineStarted) {
        seen.phase = "start";
    } else {
        seen.phase = "play";
    }
    return seen;
}

void Autoplayer::beforeFrame(eng::Director& director) {
    ++frame_;
    // Looking costs a walk of the screen's state: a player's glance, a few times a second.
    if (frame_ % 3 != 0) return;
    const Seen seen = look(director);
    if (seen.screen.empty()) return;
    ++tally_.screenFrames[seen.phase.empty() ? seen.screen : seen.screen + "/" + seen.phase];
    trackRun(director, seen);
    if (frame_ >= nextActionFrame_) {
        act(director, seen);
        // A player's pace: a few actions a second in battle, slower on menus.
        const bool flying = seen.screen == "BonusStage" ||
                            (seen.screen == kBattle && (seen.phase == "play" || seen.phase == "start" ||
                                                        seen.phase == "zone complete"));
        nextActionFrame_ = frame_ + (flying ? 3 : seen.screen == kHangar ? 15 + below(20) : 20 + below(40));
    }
}

bool Autoplayer::pressSomething(eng::Director& director) {
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return false;
    if (pilot_.holding()) apply(director, pilot_.release());
    std::vector<std::pair<eng::MenuItem*, double>> choices;
    double total = 0;
    for (eng::MenuItem* item : eng::pressableMenuItems(*scene)) {
        const double w = pressWeight(shownName(*item));
        if (w <= 0) continue;
        choices.emplace_back(item, w);
        total += w;
    }
    if (choices.empty()) return false;
    double pick = uniform() * total;
    eng::MenuItem* chosen = choices.back().first;
    for (const auto& [item, w] : choices) {
        if ((pick -= w) < 0) {
            chosen = item;
            break;
        }
    }
    const eng::Rect box = chosen->getWorldBoundingBox();
    director.touchBegan(0, {box.midX(), box.midY()});
    director.touchEnded(0, {box.midX(), box.midY()});
    ++tally_.presses[shownName(*chosen)];
    return true;
}

void Autoplayer::note(const std::string& milestone) { tally_.reached.emplace(milestone, frame_); }

void Autoplayer::apply(eng::Director& director, const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        switch (t.kind) {
            case Touch::Kind::Tap:
                director.touchBegan(0, t.at);
                director.touchEnded(0, t.at);
                ++tally_.taps;
                break;
            case Touch::Kind::Down:
                director.touchBegan(0, t.at);
                ++tally_.drags;
                break;
            case Touch::Kind::Move:
                director.touchMoved(0, t.at);
                break;
            case Touch::Kind::Up:
                director.touchEnded(0, t.at);
                break;
        }
    }
}

bool Autoplayer::press(eng::Director& director, eng::MenuItem* item) {
    if (!item) return false;
    // One finger: the one steering is lifted first.
    if (pilot_.holding()) apply(director, pilot_.release());
    const eng::Rect box = item->getWorldBoundingBox();
    director.touchBegan(0, {box.midX(), box.midY()});
    director.touchEnded(0, {box.midX(), box.midY()});
    ++tally_.presses[shownName(*item)];
    return true;
}

bool Autoplayer::press(eng::Director& director, const Glance& g, const std::string& name) {
    return press(director, g.item(name));
}

void Autoplayer::act(eng::Director& director, const Seen& seen) {
    if (adEvents_ && seen.screen == kBattle) {
        // The video platform's part, headless: not the player's.
        if (seen.phase == "play" && !seen.state.videoReady && uniform() < 0.05)
            adEvents_("downloadCompleted", "");
        if (seen.phase == "video offer" && seen.state.videoAwaitingOutcome) {
            if (uniform() < 0.8) {
                adEvents_("videoGratified", "50");
            } else {
                adEvents_("videoSkipped", "");
            }
            return;
        }
    }
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return;
    const Glance g = takeGlance(*scene, director.getWinSize());
    if (seen.screen != kBattle && pilot_.holding()) apply(director, pilot_.release());
    if (seen.screen == kBattle) return playBattle(director, g, seen);
    if (seen.screen == "BonusStage") {
        if (g.item("BACK")) {
            // The winnings count up; a player watches a moment, then goes back.
            if (backSeenFrame_ < 0) backSeenFrame_ = frame_;
            if (frame_ - backSeenFrame_ > 90) press(director, g, "BACK");
            return;
        }
        backSeenFrame_ = -1;
        return apply(director, pilot_.flyBonus(g));
    }
    if (seen.screen == "MainMenu") {
        press(director, g, "PLAY");
        return;
    }
    if (seen.screen == "MapScene") return playMap(director, g);
    if (seen.screen == kHangar) return playHangar(director, g);
    pressSomething(director);
}

void Autoplayer::playMap(eng::Director& director, const Glance& g) {
    // Between runs the hangar first, then the furthest zone that is open.
    if (hangarDue_ && press(director, g, "upgradesBt.png")) return;
    for (int zone = 4; zone >= 1; --zone)
        if (press(director, g, "zone" + std::to_string(zone) + "_world.png")) return;
}

void Autoplayer::playHangar(eng::Director& director, const Glance& g) {
    hangarDue_ = false;
    const HangarView view = readHangar(g);
    plan_.remember(view);
    auto leave = [&] {
        hangarTour_ = -1;
        if (!press(director, g, "playPanel.png")) press(director, g, "goToMapPanel.png");
    };
    if (hangarTour_ < 0) {
        hangarTour_ = 0;
        hangarPresses_ = 0;
        hangarStalls_ = 0;
        hangarBalance_ = -1;
    }
    // A look at every item first: what each weapon's rank is, which parts the next pod lacks.
    if (hangarTour_ < 4) {
        ++hangarTour_;
        if (view.item != HangarView::Item::Unknown)
            note(std::string("hangar: ") + (view.item == HangarView::Item::Pod          ? "pod"
                                            : view.item == HangarView::Item::MachineGun ? "machine gun"
                                            : view.item == HangarView::Item::Laser      ? "laser"
                                            : view.item == HangarView::Item::Rocket     ? "rocket launcher"
                                                                                        : "unknown"));
        if (g.caption("ENHANCE WEAPON") || g.caption("ENHANCED")) note("hangar: enhancement open");
        press(director, g, "arrow_right.png");
        return;
    }
    const HangarPlan::Step step = plan_.next();
    if (step.item == HangarView::Item::Unknown || ++hangarPresses_ > 60) return leave();
    if (view.item != step.item) {
        press(director, g, "arrow_right.png");
        return;
    }
    // A press that changed nothing twice over (too few crystals, a part missing) ends the visit.
    if (view.balance == hangarBalance_ && ++hangarStalls_ >= 2) return leave();
    if (view.balance != hangarBalance_) hangarStalls_ = 0;
    hangarBalance_ = view.balance;
    if (step.enhance) {
        const long price = step.item == HangarView::Item::MachineGun ? 1500 : 3000;
        if (view.balance < price || !press(director, g, step.option)) return leave();
        return;
    }
    if (view.price < 0 || view.balance < view.price || !press(director, g, "UPGRADE")) return leave();
}

bool Autoplayer::shop(eng::Director& director, const Glance& g) {
    if (!g.item("buy_ammo.png")) return false;
    // The carried items' counts sit under their buttons at the bottom; the shop's crystals under
    // the high score at the top left.
    std::vector<long> counts;
    long crystals = -1;
    for (const Caption& c : g.captions) {
        const long n = Glance::numberIn(c.text);
        if (n < 0 || std::to_string(n) != c.text) continue;
        if (c.box.maxY() < 40 && c.box.midX() > 0.25f * g.window.width &&
            c.box.midX() < 0.75f * g.window.width)
            counts.push_back(n);
        else if (c.box.minX() < 120 && c.box.midY() > 0.6f * g.window.height)
            crystals = n;
    }
    const long ammo = counts.empty() ? 0 : counts.front();
    const long bombs = counts.size() < 2 ? 0 : counts.back();
    // What the hangar's plan leaves is spent on refills first: they carry a boss fight.
    if (ammo < 3 && crystals >= 200) return press(director, g, "buy_ammo.png");
    if (bombs < 2 && crystals >= 400) return press(director, g, "buy_bomb.png");
    return false;
}

bool Autoplayer::useItems(eng::Director& director, const Glance& g) {
    long main = -1, second = -1;
    float mainHeight = 0;
    for (const Caption& c : g.captions) {
        if (c.text.rfind("Ammo:", 0) != 0 && c.text.rfind("AMMO:", 0) != 0) continue;
        const long n = Glance::numberIn(c.text);
        if (c.box.size.height > mainHeight) {
            if (main >= 0) second = main;
            main = n;
            mainHeight = c.box.size.height;
        } else {
            second = n;
        }
    }
    if (main < 0) return false;
    mainCapacity_ = std::max(mainCapacity_, main);
    secondCapacity_ = std::max(secondCapacity_, second);
    const bool mainLow = main * 5 < mainCapacity_ + 1;
    const bool secondLow = second < 0 || second * 5 < secondCapacity_ + 1;
    pilot_.setAmmoLow(mainLow && secondLow);
    if (frame_ - lastItemFrame_ < 60) return false;
    // A weapon running low gives way to the other while that one still has plenty.
    if (main <= std::max(3L, mainCapacity_ / 10) && second > std::max(8L, main * 3)) {
        lastItemFrame_ = frame_;
        return press(director, g, "weaponSwitchPanel.png");
    }
    if (main <= std::max(3L, mainCapacity_ / 20) &&
        (second < 0 || second <= std::max(3L, secondCapacity_ / 20)) && press(director, g, "ammo_item.png")) {
        lastItemFrame_ = frame_;
        return true;
    }
    // A bomb when the pod is hemmed in.
    if (g.podSeen) {
        int close = 0;
        for (const Sighting& s : g.monsters) {
            const eng::Vec2 d = s.at - g.pod.at;
            close += d.x * d.x + d.y * d.y < 200.0f * 200.0f;
        }
        if (close >= 6 && press(director, g, "bomb_test.png")) {
            lastItemFrame_ = frame_;
            return true;
        }
    }
    return false;
}

void Autoplayer::playBattle(eng::Director& director, const Glance& g, const Seen& seen) {
    const bool specialAiming = g.caption("DRAG YOUR FINGER AROUND THE SCREEN!") != nullptr;
    if (pilot_.holding() && !g.podSeen) return apply(director, pilot_.release());
    if (g.caption("CONTINUE?") && g.item("YES")) {
        // The crystals left show at the top left, the price beside "FOR".
        long crystals = -1, cost = -1;
        const Caption* forLabel = g.caption("FOR");
        for (const Caption& c : g.captions) {
            const long n = Glance::numberIn(c.text);
            if (n < 0 || std::to_string(n) != c.text) continue;
            if (c.box.maxY() >= g.window.height - 4 && c.box.minX() < 200) crystals = n;
            if (forLabel && std::abs(c.box.midY() - forLabel->box.midY()) < 6 &&
                c.box.minX() > forLabel->box.maxX())
                cost = n;
        }
        press(director, g, crystals >= 0 && cost >= 0 && crystals >= cost ? "YES" : "NO");
        return;
    }
    if (g.caption("WATCH VIDEO FOR FREE CRYSTALS") && g.item("YES")) {
        press(director, g, uniform() < 0.85 ? "YES" : "NO");
        return;
    }
    if (press(director, g, "OK")) return;
    // The zone-complete result has only its way to the map; a lost run's goes to the hangar.
    if (g.item("GO TO MAP")) {
        if (!press(director, g, "PLAY AGAIN")) press(director, g, "GO TO MAP");
        return;
    }
    if (g.item("RESUME")) {
        if (uniform() < 0.8 || !pressSomething(director)) press(director, g, "RESUME");
        return;
    }
    if (specialAiming) return apply(director, pilot_.aimSpecial(g));
    if (seen.phase == "start") {
        if (!battleSeen_) {
            battleSeen_ = true;
            pilot_.newBattle();
            mainCapacity_ = secondCapacity_ = 0;
            nextSeenFrame_ = -1;
        }
        if (frame_ % 30 == 0 && shop(director, g)) return;
        if (frame_ % 30 != 0 && g.item("buy_ammo.png")) return;
        return apply(director, pilot_.fly(g, frame_, dodging_));
    }
    battleSeen_ = false;
    if (seen.phase != "play" && seen.phase != "zone complete") return;
    if (useItems(director, g)) return;
    if (g.item("nextBt.png")) {
        // The zone is won and its progress kept; no new monsters come. A player gathers the
        // boss's crystal rain and what the last kills drop, then takes the result (sooner when
        // the guns run dry, and after two minutes at most).
        if (nextSeenFrame_ < 0) nextSeenFrame_ = frame_;
        if (!g.monsters.empty() || !g.crystals.empty() || !g.parts.empty()) quietSince_ = frame_;
        const bool dry = pilot_.ammoLow() && !g.item("ammo_item.png");
        const long waited = frame_ - nextSeenFrame_;
        if (waited > 120 && (dry || frame_ - quietSince_ > 120 || waited > 2 * 3600)) {
            press(director, g, "nextBt.png");
            return;
        }
    }
    if (pauses_ && uniform() < 0.0005) {
        // The gamepad's Start: Escape would also do, but on the main menu it quits.
        director.keyDown(eng::Key::PadStart);
        director.keyUp(eng::Key::PadStart);
        ++tally_.presses["pad Start"];
        return;
    }
    apply(director, pilot_.fly(g, frame_, dodging_));
}

void Autoplayer::trackRun(eng::Director& director, const Seen& seen) {
    const long crystals = director.store().getInteger("crystals");
    if (seen.screen == kHangar && lastScreen_ != kHangar) crystalsEnteringHangar_ = crystals;
    if (seen.screen != kHangar && lastScreen_ == kHangar && crystalsEnteringHangar_ >= 0) {
        if (!tally_.runs.empty())
            tally_.runs.back().hangarSpending += std::max(0L, crystalsEnteringHangar_ - crystals);
        crystalsEnteringHangar_ = -1;
    }
    lastScreen_ = seen.screen;

    if (seen.screen == kBattle && seen.phase == "video offer") note("video offer");
    if (seen.screen == "BonusStage" && director.getRunningScene() &&
        findMenuItemNamed(*director.getRunningScene(), "BACK"))
        note("bonus stage end");

    // The bonus stage is pushed over the battle: the run goes on beneath it.
    if (seen.screen != kBattle && seen.screen != "BonusStage") {
        if (inRun_) finish(director);
        return;
    }
    if (seen.screen != kBattle) return;
    const BattleReading& s = seen.state;
    if (!inRun_) {
        if (!s.engineStarted || s.gameOver) return;
        inRun_ = true;
        run_ = {};
        run_.zone = s.zoneNumber;
        runStartFrame_ = frame_;
        crystalsBeforeRun_ = crystals;
        wasDead_ = false;
    }
    run_.wavesReached = std::max(run_.wavesReached, s.waveNumber);
    const std::string zone = "zone " + std::to_string(run_.zone);
    if (run_.wavesReached >= 20) note("wave 20");
    if (run_.wavesReached >= 30) note("wave 30");
    if (s.bossFightActive && run_.wavesReached % 10 == 0) note(zone + " boss");
    run_.carriersBeaten = std::max(run_.carriersBeaten, s.carriersKilled);
    if (seen.phase == "result" && s.zoneComplete) note(zone + " complete: result");
    if (run_.zone > 1 && tally_.reached.count("zone " + std::to_string(run_.zone - 1) + " complete: result"))
        note(zone + " entered after zone " + std::to_string(run_.zone - 1));
    run_.score = std::max(run_.score, s.runScore);
    const bool dead = s.gameOver;
    if (dead) run_.deathCause = s.deathCause;
    if (wasDead_ && !dead) ++run_.continuesBought;
    wasDead_ = dead;
    if (s.zoneComplete) run_.zoneCompleted = true;
    if (seen.phase == "result" && !s.counting) finish(director);
}

void Autoplayer::finish(eng::Director& director) {
    if (!inRun_) return;
    inRun_ = false;
    hangarDue_ = true;
    run_.seconds = static_cast<double>(frame_ - runStartFrame_) / 60.0;
    run_.crystalsBanked = director.store().getInteger("crystals") - crystalsBeforeRun_;
    if (run_.zoneCompleted) run_.deathCause.clear();
    tally_.runs.push_back(run_);
}
