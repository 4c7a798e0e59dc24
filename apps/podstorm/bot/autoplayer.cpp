/*
 * Plays the game by looking at the running screen and answering with input. On one call in three,
 * beforeFrame takes a Seen from look, counts it, gives it to trackRun for the run's record and,
 * once the wait since the last action is over, to act, which presses a menu item or steers the
 * pod. Menu choices are weighted draws; steering reads the pod and its threats from the node
 * tree's pictures. The draws come from random_, so the number and order of uniform() calls shape
 * how a seed plays. beforeFrame must run once per stepped frame, since run times are counted in
 * its calls.
 */
#include "bot/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "driver/screen_state.h"
#include "driver/snapshot.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/menu_lookup.h"
#include "engine/store/key_value_store.h"

namespace {

constexpr const char* kBattle = "HelloWorld";
constexpr const char* kHangar = "UpgradeMenuScene2";

// Shown text wins over the picture, and the picture over the type name. pressWeight matches on
// this result, so an item with a caption is weighed by its caption even if its image name would
// match a rule too.
std::string itemName(const eng::MenuItem& item) {
    eng::NodeInfo info;
    item.inspect(info);
    if (info.hasText && !info.text.empty()) return info.text;
    if (!info.image.empty()) return info.image;
    return item.typeName();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Where the pod is and what could kill it, as the player sees them: by their pictures.
struct Surroundings {
    bool podFound = false;
    eng::Vec2 pod;
    std::vector<eng::Vec2> threats;
};

// Walks the tree depth first and adds to out, so the caller passes a fresh Surroundings. A hidden
// node cuts off its whole subtree. If several visible pictures match the pod, the last one visited
// sets its position.
void survey(const eng::Node& node, Surroundings& out) {
    if (!node.isVisible()) return;
    eng::NodeInfo info;
    node.inspect(info);
    const std::string& image = info.image;
    if (!image.empty()) {
        const eng::Rect box = node.getWorldBoundingBox();
        const eng::Vec2 centre{box.midX(), box.midY()};
        // rfind from position 0 tests just the start of the name. This branch comes first, so a
        // picture taken for the pod is not also listed as a threat to flee from.
        if (image.rfind("pod", 0) == 0 && !contains(image, "death")) {
            out.podFound = true;
            out.pod = centre;
        } else if ((contains(image, "monster") && image.rfind("hint", 0) != 0) ||
                   (contains(image, "boss") && !contains(image, "gauge")) || contains(image, "shot") ||
                   contains(image, "shell")) {
            out.threats.push_back(centre);
        }
    }
    for (const auto& child : node.getChildren()) survey(*child, out);
}

// How much a player wants to press an item, by what it shows, on a screen. Nothing that ends the
// program is pressed; leaving a screen is weighed against staying on it.
double pressWeight(const std::string& screen, const std::string& phase, const std::string& name) {
    // Weight 0 makes pressSomething drop the item altogether, which a tiny weight would not. The
    // test stands ahead of the per-screen rules so that none of them can give such an item a
    // chance.
    if (contains(name, "EXIT") || name == "QUIT") return 0;
    if (screen == "MainMenu") return name == "PLAY" ? 12 : 1;
    // Weights count relative to the other items on the screen: three worlds and one unmatched item
    // add up to 18.5, so the unmatched one is drawn 0.5 / 18.5 of the time, just under 3%.
    if (screen == "MapScene") return contains(name, "_world.png") ? 6 : contains(name, "upgrades") ? 2 : 0.5;
    if (screen == kHangar) {
        if (contains(name, "goToMap") || contains(name, "playPanel")) return 2;
        if (contains(name, "reset")) return 0.05;
        return contains(name, "UPGRADE") || contains(name, "upgrade") || contains(name, "arrow") ? 3 : 1;
    }
    if (screen == kBattle) {
        if (phase == "play") {
            // Mid-battle the pause, the shop and the weapon switch are rare choices.
            if (contains(name, "QUIT")) return 0.05;
            return 0.3;
        }
        if (phase == "continue offer") return name == "YES" ? 1.5 : name == "NO" ? 1 : 0.1;
        if (phase == "video offer") return 1;
        if (phase == "video result") return name == "OK" ? 5 : 0.1;
        // The bare name QUIT has already returned 0 above, so the QUIT test here weighs longer
        // names that contain the word.
        if (phase == "pause") return contains(name, "QUIT") ? 0.3 : contains(name, "RESUME") ? 3 : 1;
    }
    return 1;
}

}  // namespace

// One glance, shared by the count, the run's record and the action, so that they judge the same
// moment. state is filled on the battle screen alone.
struct Autoplayer::Seen {
    std::string screen;  // the running screen's class, "" while a transition runs
    std::string phase;   // which part of the screen shows
    Json state;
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
    // An empty screen tells beforeFrame to skip this look. lastScreen_ then keeps its value
    // through a transition, so trackRun compares the screens on either side of it.
    if (!scene || director.runningTransition() != eng::TransitionKind::None) return seen;
    seen.screen = screenClassName(*scene);
    if (seen.screen != kBattle) return seen;
    seen.state = stateToJson(director);
    const Json& s = seen.state;
    auto flag = [&s](const char* name) { return s.value(name, false); };
    const std::string offer = s.value("offerPanel", std::string("hidden"));
    // Several flags can hold at once, so the order of these tests decides the phase: a video panel
    // hides a result, and a result hides the game over beneath it. The panel's value becomes part
    // of the name, so "offer" gives "video offer", which act and pressWeight match by text.
    if (offer != "hidden") {
        seen.phase = "video " + offer;
    } else if (flag("resultShown")) {
        seen.phase = "result";
    } else if (flag("zoneComplete")) {
        seen.phase = "zone complete";
    } else if (flag("gameOver")) {
        // Game over covers both the moments before the question and the question itself; a YES
        // item that can be found tells them apart. act sends no input while "dying".
        seen.phase = findMenuItemNamed(*scene, "YES") ? "continue offer" : "dying";
    } else if (flag("paused")) {
        seen.phase = "pause";
    } else if (!flag("engineStarted")) {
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
    // The run is brought up to date before act, so the crystals it reads are those held before
    // this look's press.
    trackRun(director, seen);
    // Looks fall on multiples of 3, so an action waits for the first look at or after its due
    // frame: one due at frame 100 comes at 102.
    if (frame_ >= nextActionFrame_) {
        act(director, seen);
        // A player's pace: a few actions a second in battle, slower on menus.
        nextActionFrame_ = frame_ + (seen.phase == "play" ? 6 + below(24) : 30 + below(90));
    }
}

void Autoplayer::act(eng::Director& director, const Seen& seen) {
    if (adEvents_ && seen.screen == kBattle) {
        // This event does not use up the turn; the action below still follows. The && order
        // matters too, since uniform() is drawn only when the tests before it hold, and moving it
        // would shift the later draws of a seed.
        if (seen.phase == "play" && !seen.state.value("videoReady", false) && uniform() < 0.05)
            adEvents_("downloadCompleted", "");
        if (seen.phase == "video offer" && seen.state.value("videoAwaitingOutcome", false)) {
            if (uniform() < 0.8) {
                adEvents_("videoGratified", "50");
            } else {
                adEvents_("videoSkipped", "");
            }
            return;
        }
    }
    if (seen.screen == kBattle && (seen.phase == "play" || seen.phase == "start")) {
        // When nothing can be pressed this falls through to steering, so the turn is not lost.
        if (seen.phase == "play" && uniform() < 0.08 && pressSomething(director, seen.screen, true)) return;
        if (seen.phase == "play" && pauses_ && uniform() < 0.01) {
            // The gamepad's Start: Escape would also do, but on the main menu it quits.
            director.keyDown(eng::Key::PadStart);
            director.keyUp(eng::Key::PadStart);
            ++tally_.presses["pad Start"];
            return;
        }
        steer(director);
        return;
    }
    // The remaining fifth of the turns goes on to the weighted press at the end, which itself
    // falls back to steering.
    if (seen.screen == "BonusStage" && uniform() < 0.8) {
        steer(director);
        return;
    }
    if (seen.phase == "dying") return;
    if (seen.phase == "continue offer") {
        // A continue the run's crystals cannot pay is refused; one they can is taken, mostly.
        const bool affordable =
            seen.state.value("crystalsAvailable", 0L) >= seen.state.value("continueCost", 0L);
        press(director, affordable && uniform() < 0.7 ? "YES" : "NO");
        return;
    }
    if (!pressSomething(director, seen.screen + "/" + seen.phase, false)) steer(director);
}

// where is either a bare screen or "screen/phase". "MainMenu/" splits into the screen and an empty
// phase; in play the phase is "play" whatever the text holds. Returns false when no item has a
// weight above 0, and the caller then steers instead.
bool Autoplayer::pressSomething(eng::Director& director, const std::string& where, bool inPlay) {
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return false;
    const auto slash = where.find('/');
    const std::string screen = where.substr(0, slash);
    const std::string phase = slash == std::string::npos ? (inPlay ? "play" : "") : where.substr(slash + 1);
    std::vector<std::pair<eng::MenuItem*, double>> choices;
    double total = 0;
    for (eng::MenuItem* item : eng::pressableMenuItems(*scene)) {
        const double w = pressWeight(screen, inPlay ? "play" : phase, itemName(*item));
        if (w <= 0) continue;
        choices.emplace_back(item, w);
        total += w;
    }
    if (choices.empty()) return false;
    // Walks the weights until the draw is used up. With weights 12 and 1 and a draw of 0.95, pick
    // is 12.35, then 0.35, then -0.65, so the second item is chosen. Starting from the last item
    // covers rounding that leaves pick at 0 or above.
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
    ++tally_.presses[itemName(*chosen)];
    return true;
}

void Autoplayer::press(eng::Director& director, const std::string& name) {
    eng::Scene* scene = director.getRunningScene();
    eng::MenuItem* item = scene ? eng::findMenuItemNamed(*scene, name) : nullptr;
    if (!item) return;
    const eng::Rect box = item->getWorldBoundingBox();
    director.touchBegan(0, {box.midX(), box.midY()});
    director.touchEnded(0, {box.midX(), box.midY()});
    ++tally_.presses[name];
}

void Autoplayer::steer(eng::Director& director) {
    const eng::Size window = director.getWinSize();
    eng::Vec2 to{static_cast<float>(uniform() * window.width), static_cast<float>(uniform() * window.height)};
    Surroundings around;
    if (eng::Scene* scene = director.getRunningScene()) survey(*scene, around);
    // Otherwise the random point drawn above stands, which also covers screens where no pod is
    // found.
    if (around.podFound && !around.threats.empty() && uniform() < dodging_) {
        // Away from what is near, weighed by closeness, with a little wander.
        eng::Vec2 away{0, 0};
        for (const eng::Vec2& t : around.threats) {
            const eng::Vec2 d = around.pod - t;
            // Dividing the offset by its squared length makes a threat's push 1/distance: 0.02 at
            // 50 units, 0.01 at 100. The floor of 100 stops a threat right on the pod from
            // dividing by zero.
            const float d2 = std::max(100.0f, d.x * d.x + d.y * d.y);
            away = away + d * (1.0f / d2);
        }
        const float length = std::sqrt(away.x * away.x + away.y * away.y);
        // A zero length means the pushes cancel out and give no direction, and dividing by it
        // would spoil the target.
        if (length > 0) {
            const float reach = 120.0f + static_cast<float>(uniform()) * 120.0f;
            to = around.pod + away * (reach / length);
            // Off the walls: aim back towards the middle when the way out is blocked.
            const eng::Vec2 middle{window.width / 2, window.height / 2};
            if (to.x < 40 || to.y < 40 || to.x > window.width - 40 || to.y > window.height - 40)
                to = to + (middle - to) * 0.5f;
            to.x = std::clamp(to.x, 20.0f, window.width - 20.0f);
            to.y = std::clamp(to.y, 20.0f, window.height - 20.0f);
        }
    }
    director.touchBegan(0, to);
    director.touchEnded(0, to);
    ++tally_.taps;
}

void Autoplayer::trackRun(eng::Director& director, const Seen& seen) {
    const long crystals = director.store().getInteger("crystals");
    if (seen.screen == kHangar && lastScreen_ != kHangar) crystalsEnteringHangar_ = crystals;
    // Spending is the fall in crystals between entering and leaving, credited to the last finished
    // run: 500 in and 320 out adds 180. A rise counts as 0, and -1 marks that no visit is open.
    if (seen.screen != kHangar && lastScreen_ == kHangar && crystalsEnteringHangar_ >= 0) {
        if (!tally_.runs.empty())
            tally_.runs.back().hangarSpending += std::max(0L, crystalsEnteringHangar_ - crystals);
        crystalsEnteringHangar_ = -1;
    }
    lastScreen_ = seen.screen;

    // The bonus stage is pushed over the battle: the run goes on beneath it.
    if (seen.screen != kBattle && seen.screen != "BonusStage") {
        if (inRun_) finish(director);
        return;
    }
    if (seen.screen != kBattle) return;
    const Json& s = seen.state;
    if (!inRun_) {
        if (!s.value("engineStarted", false) || s.value("gameOver", false)) return;
        inRun_ = true;
        run_ = {};
        run_.zone = s.value("zoneNumber", 0);
        runStartFrame_ = frame_;
        crystalsBeforeRun_ = crystals;
        wasDead_ = false;
    }
    run_.wavesReached = std::max(run_.wavesReached, s.value("waveNumber", 0));
    run_.score = std::max(run_.score, s.value("runScore", 0L));
    const bool dead = s.value("gameOver", false);
    if (dead) run_.deathCause = s.value("deathCause", std::string());
    // A continue shows as a change from dead to alive between two looks, hence wasDead_ is updated
    // after this test.
    if (wasDead_ && !dead) ++run_.continuesBought;
    wasDead_ = dead;
    if (s.value("zoneComplete", false)) run_.zoneCompleted = true;
    // Waiting for the counting to end means finish reads the crystals from after the count.
    if (seen.phase == "result" && !s.value("counting", false)) finish(director);
}

// Does nothing without an open run, so the session may call it at its end whether or not trackRun
// has closed the run. 1800 calls of beforeFrame make 30 seconds. Crystals are a difference and may
// be negative.
void Autoplayer::finish(eng::Director& director) {
    if (!inRun_) return;
    inRun_ = false;
    run_.seconds = static_cast<double>(frame_ - runStartFrame_) / 60.0;
    run_.crystalsBanked = director.store().getInteger("crystals") - crystalsBeforeRun_;
    // The cause of a death survives a continue, so it is cleared here when the zone was completed
    // after all.
    if (run_.zoneCompleted) run_.deathCause.clear();
    tally_.runs.push_back(run_);
}
