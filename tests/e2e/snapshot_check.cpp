// Checks the snapshots that an end-to-end run of the real program left in its folder.
//   podstorm_e2e_check SCENARIO FOLDER [ARGS...]
// Prints every failed expectation and exits 1 when there was one.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

int failures = 0;

void expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
}

template <class A, class B>
void expectEq(const A& actual, const B& expected, const std::string& what) {
    const Json a = actual;
    const Json e = expected;
    expect(a == e, what + ": got " + a.dump() + ", expected " + e.dump());
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Snapshot {
    Json json;
    std::string text;  // as written, to look for things that must never appear
    std::string name;
};

Snapshot load(const std::string& folder, const std::string& name) {
    Snapshot s;
    s.name = name;
    s.text = readText(folder + "/" + name);
    s.json = Json::parse(s.text, nullptr, false);
    if (s.text.empty() || s.json.is_discarded()) {
        expect(false, "snapshot " + name + " is missing or not JSON");
        s.json = Json::object();
    }
    return s;
}

// Every node of the tree, depth first, with the type of its parent.
void walk(const Json& node, const std::function<void(const Json&, const std::string&)>& visit,
          const std::string& parentType = "") {
    if (!node.is_object()) return;
    visit(node, parentType);
    if (node.contains("children"))
        for (const Json& child : node["children"]) walk(child, visit, node.value("type", std::string()));
}

// The value at a path of keys, or null when any step is missing (a broken snapshot fails its
// checks instead of stopping the checker).
Json field(const Json& json, std::initializer_list<const char*> path) {
    const Json* at = &json;
    for (const char* key : path) {
        if (!at->is_object() || !at->contains(key)) return Json();
        at = &(*at)[key];
    }
    return *at;
}

std::string pictureOf(const Json& node) {
    if (node.contains("image")) return node["image"].get<std::string>();
    if (node.contains("frame")) return node["frame"].get<std::string>();
    return "";
}

// Nodes whose picture is `name` (or starts with it, with `prefix`).
std::vector<Json> nodesShowing(const Snapshot& s, const std::string& name, bool prefix = false) {
    std::vector<Json> found;
    walk(s.json.value("nodes", Json()), [&](const Json& n, const std::string&) {
        const std::string picture = pictureOf(n);
        if (prefix ? picture.rfind(name, 0) == 0 : picture == name) found.push_back(n);
    });
    return found;
}

// Sprites showing `name` on their own, leaving out the pictures inside image buttons.
std::vector<Json> spritesShowing(const Snapshot& s, const std::string& name, bool prefix = false) {
    std::vector<Json> found;
    walk(s.json.value("nodes", Json()), [&](const Json& n, const std::string& parentType) {
        const std::string picture = pictureOf(n);
        if (n.value("type", std::string()) == "Sprite" && parentType != "MenuItemImage" &&
            (prefix ? picture.rfind(name, 0) == 0 : picture == name))
            found.push_back(n);
    });
    return found;
}

std::vector<Json> nodesWithText(const Snapshot& s, const std::string& text) {
    std::vector<Json> found;
    walk(s.json.value("nodes", Json()), [&](const Json& n, const std::string&) {
        if (n.value("text", std::string()) == text) found.push_back(n);
    });
    return found;
}

bool logHas(const Snapshot& s, const std::string& line) {
    for (const Json& l : s.json.value("log", Json::array()))
        if (l == line) return true;
    return false;
}

bool effectsHave(const Snapshot& s, const std::string& name) {
    for (const Json& e : field(s.json, {"audio"}).value("effects", Json::array()))
        if (e == name) return true;
    return false;
}

const Json kWhite = {255, 255, 255};
const Json kBlack = {0, 0, 0};
const Json kGreen = {0, 255, 0};
const Json kOrange = {253, 192, 130};

void checkFreshToBattle(const std::string& folder) {
    const Snapshot splash = load(folder, "splash.json");
    expectEq(field(splash.json, {"scenes"}), Json::array({"CSplashLayer"}), "splash: scenes");
    expectEq(field(splash.json, {"store"}), Json{{"FirstGame", true}}, "splash: store after start-up");
    expectEq(field(splash.json, {"state", "scaleX"}), 2.0, "splash: scale X at 960 x 640");
    expectEq(field(splash.json, {"audio", "musicPlaying"}), false, "splash: music only preloaded");
    expectEq(spritesShowing(splash, "orvo.png").size(), 1, "splash: one logo");

    const Snapshot menu = load(folder, "menu.json");
    expectEq(field(menu.json, {"scenes"}), Json::array({"MainMenu"}), "menu: scenes");
    const Json menuStore = {
        {"FirstGame", true}, {"equip1", 1}, {"equip2", 3}, {"equips", 2}, {"playAgain", false}};
    expectEq(field(menu.json, {"store"}), menuStore, "menu: store defaults of a fresh save");
    expectEq(field(menu.json, {"audio", "music"}), "bgmusic.wav", "menu: music");
    expectEq(field(menu.json, {"audio", "musicPlaying"}), true, "menu: music playing");
    expect(logHas(menu, "ads: setting PODSTORM_AD_SECURITY_KEY is missing"),
           "menu: log names the missing key");
    expect(logHas(menu, "ads: setting PODSTORM_AD_APP_ID is missing"), "menu: log names the missing app id");
    expectEq(field(menu.json, {"state", "adsEnabled"}), false, "menu: advertising off without credentials");
    const auto play = nodesWithText(menu, "PLAY");
    expect(!play.empty() && play[0]["visible"] == true && play[0]["enabled"] == true,
           "menu: PLAY shown and usable");
    const auto coop = nodesWithText(menu, "COOP BATTLE");
    expect(!coop.empty() && coop[0]["visible"] == false && coop[0]["enabled"] == false, "menu: co-op hidden");
    expect(!nodesShowing(menu, "bg_star_", true).empty(), "menu: stars twinkle");

    const Snapshot map = load(folder, "map.json");
    expectEq(field(map.json, {"scenes"}), Json::array({"MapScene"}), "map: scenes");
    expect(effectsHave(map, "button.wav"), "map: PLAY clicked");
    expect(logHas(map, "accomplishedZone 0"), "map: logs the progress");
    expectEq(field(map.json, {"state", "openZones"}), 1, "map: one open zone");
    for (int zone = 1; zone <= 4; ++zone) {
        const std::string name = "zone" + std::to_string(zone) + "_world.png";
        const auto planets = spritesShowing(map, name);
        expectEq(planets.size(), 1, "map: one planet " + name);
        if (!planets.empty())
            expectEq(planets[0]["color"], zone == 1 ? kWhite : kBlack, "map: colour of " + name);
    }

    const Snapshot loading = load(folder, "loading.json");
    expectEq(field(loading.json, {"store", "current_zone"}), 1, "loading: zone stored");
    expectEq(field(loading.json, {"store", "current_subZone"}), 0, "loading: sub-zone stored");
    expectEq(spritesShowing(loading, "loadingScreen", true).size(), 1, "loading: one picture");
    expect(nodesShowing(loading, "zone1_world.png").empty(), "loading: the map is gone");

    const Snapshot end = load(folder, "end.json");
    expectEq(field(end.json, {"scenes"}), Json::array({"MapScene", "HelloWorld"}),
             "end: the battle is pushed over the map");
    expectEq(field(end.json, {"store", "current_zone"}), 1, "end: the battle's zone");
    expectEq(field(end.json, {"store", "FirstGame"}), true, "end: first-game flag kept");
}

void checkCompletedMap(const std::string& folder) {
    const Snapshot map = load(folder, "end.json");
    expectEq(field(map.json, {"scenes"}), Json::array({"MapScene"}), "scenes");
    expectEq(field(map.json, {"store", "playAgain"}), false, "the map clears playAgain");
    expectEq(field(map.json, {"state", "openZones"}), 4, "all zones open");
    for (int zone = 1; zone <= 4; ++zone) {
        const std::string z = std::to_string(zone);
        const auto planets = spritesShowing(map, "zone" + z + "_world.png");
        expect(planets.size() == 1 && planets[0]["color"] == kWhite, "zone " + z + " planet white");
        const auto labels = nodesWithText(map, "ZONE " + z);
        expect(labels.size() == 1 && labels[0]["color"] == (zone < 4 ? kGreen : kOrange),
               "zone " + z + " label " + (zone < 4 ? "green" : "orange"));
        expectEq(field(map.json, {"state", "zones"})[z]["portalsLit"], true, "zone " + z + " portals lit");
        const auto hard = nodesWithText(map, "ZONE " + z + " HARD");
        expect(hard.size() == 1 && hard[0]["color"] == kOrange && hard[0]["visible"] == true,
               "zone " + z + " HARD label shown in orange");
        const auto extreme = nodesWithText(map, "ZONE " + z + " EXTREME");
        expect(extreme.size() == 1 && extreme[0]["visible"] == false, "zone " + z + " EXTREME hidden");
    }
    int litPortals = 0;
    for (const Json& portal : spritesShowing(map, "asset_portal_", true))
        if (field(portal, {"visible"}) == true && field(portal, {"color"}) == kWhite &&
            !field(portal, {"actions"}).empty())
            ++litPortals;
    expectEq(litPortals, 4, "four animated HARD portals");
}

void checkAdsConfigured(const std::string& folder, const std::vector<std::string>& secrets) {
    const Snapshot menu = load(folder, "end.json");
    expectEq(field(menu.json, {"scenes"}), Json::array({"MainMenu"}), "scenes");
    expectEq(field(menu.json, {"state", "adsEnabled"}), true, "the service is on");
    expect(logHas(menu, "ads: service on (simulated provider)"), "the log says the service is on");
    for (const Json& line : menu.json.value("log", Json::array()))
        expect(line.get<std::string>().find("is missing") == std::string::npos &&
                   line.get<std::string>().find("is malformed") == std::string::npos,
               "no credential complaint: " + line.get<std::string>());
    for (const std::string& secret : secrets)
        expect(menu.text.find(secret) == std::string::npos, "a credential value appears in the snapshot");
}

// Battle geometry. Window points for the screen, arena points for where the pod is.
struct Point {
    double x = 0, y = 0;
};

double num(const Json& j) { return j.is_number() ? j.get<double>() : std::nan(""); }

std::string show(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

Json podOf(const Snapshot& s) {
    const Json version = field(s.json, {"state", "podVersion"});
    const std::string prefix = "pod" + (version.is_number_integer() ? version.dump() : "?") + "_";
    const auto pods = spritesShowing(s, prefix, true);
    expectEq(pods.size(), 1, s.name + ": pods in the tree");
    return pods.empty() ? Json::object() : pods[0];
}

Point onScreen(const Json& node) {
    return {num(node.value("worldX", Json())), num(node.value("worldY", Json()))};
}
Point inArena(const Json& node) { return {num(node.value("x", Json())), num(node.value("y", Json()))}; }

double degreesToward(Point from, Point to) {
    constexpr double kPi = 3.14159265358979323846;
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0 / kPi;
}

double angleApart(double a, double b) {
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// The pod's art points right; mirrored it points left. Rotation is clockwise, in degrees.
double noseDegrees(const Json& pod) {
    const double rotation = num(pod.value("rotation", Json()));
    return pod.value("flipX", false) ? 180.0 - rotation : -rotation;
}

void expectFacing(const Snapshot& s, Point finger) {
    const Json pod = podOf(s);
    const double nose = noseDegrees(pod), want = degreesToward(onScreen(pod), finger);
    expect(angleApart(nose, want) < 1.0, s.name + ": the pod faces " + show(finger) + ": nose at " +
                                             std::to_string(nose) + " degrees, finger at " +
                                             std::to_string(want));
}

// Between two snapshots the pod went straight toward the finger, `distance` points.
void expectMovedToward(const Snapshot& from, const Snapshot& to, Point finger, double distance) {
    const Json a = podOf(from), b = podOf(to);
    const Point p = inArena(a), q = inArena(b);
    const double went = std::hypot(q.x - p.x, q.y - p.y);
    const std::string what = from.name + " to " + to.name;
    expect(std::abs(went - distance) < 0.05 * distance,
           what + ": the pod went " + std::to_string(went) + " points, expected " + std::to_string(distance));
    expect(angleApart(degreesToward(p, q), degreesToward(onScreen(a), finger)) < 3.0,
           what + ": the pod went toward " + show(finger));
}

bool tapMarkerAt(const Snapshot& s, Point p) {
    for (const Json& marker : spritesShowing(s, "movement_radius", true))
        if (std::abs(num(marker["worldX"]) - p.x) < 0.5 && std::abs(num(marker["worldY"]) - p.y) < 0.5)
            return true;
    return false;
}

Json state(const Snapshot& s, const char* name) { return field(s.json, {"state", name}); }

void checkSteering(const std::string& folder) {
    const Snapshot started = load(folder, "started.json");
    const Snapshot dragged = load(folder, "dragged.json");
    const Snapshot coasting = load(folder, "coasting.json");
    const Snapshot moved = load(folder, "moved.json");
    const Snapshot held = load(folder, "held.json");
    const Snapshot end = load(folder, "end.json");
    const Point dragEnd{200, 100}, finger{480, 440};

    // The pod stays in the middle of the 800 x 480 window while the arena scrolls under it.
    const Point centre = onScreen(podOf(started));
    expect(std::abs(centre.x - 400) < 5 && std::abs(centre.y - 240) < 5,
           "started: the pod in the middle of the window, at " + show(centre));
    // A drag is its down, one frame, then a move and a frame each of its 20 steps.
    expectEq(num(dragged.json["frame"]) - num(started.json["frame"]), 22, "frames the drag took, and one");
    expectFacing(dragged, dragEnd);
    expect(tapMarkerAt(dragged, dragEnd), "dragged: the lift at the drag's end is a tap there");
    expectMovedToward(dragged, coasting, dragEnd, 50);  // 30 frames at 100 points a second

    // A move steers at the current speed; it is not a tap.
    expectFacing(moved, finger);
    expectEq(state(moved, "tapMarkerToggle"), state(coasting, "tapMarkerToggle"),
             "moved: no tap marker moved");
    expect(!tapMarkerAt(moved, finger), "moved: no tap marker under the finger");
    expectEq(state(moved, "podSpeed"), state(coasting, "podSpeed"), "moved: the speed kept");
    expectMovedToward(moved, held, finger, 50);
    // Lifting the finger taps where it was.
    expect(tapMarkerAt(end, finger), "end: a tap marker where the finger was lifted");
    expect(state(end, "tapMarkerToggle") != state(held, "tapMarkerToggle"), "end: the other marker moved");
}

void checkTapSpeed(const std::string& folder) {
    const Snapshot slowFrom = load(folder, "slow_from.json");
    const Snapshot slowTo = load(folder, "slow_to.json");
    const Snapshot second = load(folder, "second.json");
    const Snapshot fastFrom = load(folder, "fast_from.json");
    const Snapshot fastTo = load(folder, "fast_to.json");
    const Snapshot far = load(folder, "far.json");
    const std::pair<const Snapshot*, double> speeds[] = {
        {&slowFrom, 100},  // the first tap: no marker near it yet
        {&second, 150},    // on the same spot
        {&fastFrom, 200},  // 40 points off: the markers still overlap
        {&fastTo, 200},    // kept while no tap comes
        {&far, 100},       // elsewhere
    };
    for (const auto& [snapshot, speed] : speeds)
        expectEq(state(*snapshot, "podSpeed"), speed, snapshot->name + ": podSpeed");
    // And the pod really goes that fast: 30 frames at 100, then at 200 points a second.
    expectMovedToward(slowFrom, slowTo, {700, 400}, 50);
    expectMovedToward(fastFrom, fastTo, {740, 440}, 100);
}

void checkHintLock(const std::string& folder) {
    const Snapshot card = load(folder, "card.json");
    const Snapshot locked = load(folder, "locked.json");
    const Snapshot dismissed = load(folder, "dismissed.json");
    const Point tapAt{150, 400};
    auto cardShown = [](const Snapshot& s) {
        const auto cards = spritesShowing(s, "hint_monster1.png");
        return cards.size() == 1 && cards[0]["visible"] == true;
    };
    expectEq(state(card, "hintPause"), true, "card: the hint holds the battle");
    expect(cardShown(card), "card: the first monster card is shown");
    expectEq(field(card.json, {"store", "tutorial1"}), true, "card: shown once per install");
    expectEq(field(card.json, {"timeScale"}), 0.05f, "card: slow motion");

    // The script's taps must come 2 s and 3.5 s after the card, before it leaves on its own at 4 s.
    const double shownAt = num(state(card, "battleClock"));
    const double lockedTap = num(state(locked, "battleClock")) - shownAt;
    const double freeTap = num(state(dismissed, "battleClock")) - shownAt;
    expect(lockedTap > 2000 && lockedTap < 2050,
           "locked: tapped " + std::to_string(lockedTap) + " ms after the card");
    expect(freeTap > 3500 && freeTap < 3550,
           "dismissed: tapped " + std::to_string(freeTap) + " ms after the card");

    // 2 s in the tap is ignored: the card stays, and the pod neither turns nor marks the tap.
    expectEq(state(locked, "hintPause"), true, "locked: still held");
    expect(cardShown(locked), "locked: the card stays");
    expectEq(field(locked.json, {"timeScale"}), 0.05f, "locked: still slow");
    expectEq(state(locked, "tapMarkerToggle"), state(card, "tapMarkerToggle"), "locked: no tap marker moved");
    expect(!tapMarkerAt(locked, tapAt), "locked: no marker where the tap was");
    expectEq(podOf(locked)["flipX"], podOf(card)["flipX"], "locked: the pod did not turn to the tap");
    // 3.5 s in the tap puts the card away and steers the pod.
    expectEq(state(dismissed, "hintPause"), false, "dismissed: the battle goes on");
    expect(!cardShown(dismissed), "dismissed: the card is gone");
    expectEq(field(dismissed.json, {"timeScale"}), 1.0, "dismissed: full speed");
    expect(tapMarkerAt(dismissed, tapAt), "dismissed: a marker where the tap was");
    expectFacing(dismissed, tapAt);
}

void checkBackground(const std::string& folder) {
    const Snapshot before = load(folder, "before.json");
    const Snapshot away = load(folder, "away.json");
    const Snapshot back = load(folder, "end.json");
    // Away: the clock ran on, nothing else did.
    expectEq(away.json["frame"], before.json["frame"], "away: no frame ran");
    expectEq(num(away.json["clockMs"]) - num(before.json["clockMs"]), 10000, "away: 10 s of clock went by");
    expect(away.json["state"] == before.json["state"], "away: the battle's state as it was");
    expect(away.json["nodes"] == before.json["nodes"], "away: every node as it was");
    // Back: one frame, on a battle clock that took in the time away.
    expectEq(num(back.json["frame"]) - num(before.json["frame"]), 1, "back: one frame");
    const double gap = num(state(back, "battleClock")) - num(state(before, "battleClock"));
    expect(std::abs(gap - (10000 + 1000.0 / 60)) < 0.01,
           "back: battle clock moved " + std::to_string(gap) + " ms");
    // Timers on that clock that ran out meanwhile fire now; physics stepped one frame only.
    expect(num(field(back.json, {"state", "kinds", "small", "spawnCount"})) >
               num(field(before.json, {"state", "kinds", "small", "spawnCount"})),
           "back: the small monsters due meanwhile came");
    expect(num(state(back, "starCount")) > num(state(before, "starCount")),
           "back: the star due meanwhile came");
    const Point p = inArena(podOf(before)), q = inArena(podOf(back));
    expect(std::hypot(q.x - p.x, q.y - p.y) < 5, "back: the pod moved one frame's way, not 10 s");
}

}  // namespace

void checkSetWave(const std::string& folder) {
    const Snapshot before = load(folder, "before.json");
    const Snapshot after = load(folder, "after.json");
    expectEq(field(before.json, {"state", "waveNumber"}), 1, "before: wave 1");
    expectEq(field(before.json, {"state", "waveTarget"}), 7, "before: the first wave needs 7 kills");
    // The loop saw the kill count reach the target and started wave 2, with its own target.
    expectEq(field(after.json, {"state", "waveNumber"}), 2, "after: wave 2");
    expectEq(field(after.json, {"state", "waveTarget"}), 9, "after: 2^2 - 2 + 7 kills");
    expectEq(field(after.json, {"state", "waveKillCount"}), 0, "after: the count starts again");
}

void checkSetBossWave(const std::string& folder) {
    const Snapshot boss = load(folder, "boss.json");
    const Snapshot later = load(folder, "later.json");
    expectEq(field(boss.json, {"state", "waveNumber"}), 10, "the wave number as set");
    expectEq(field(boss.json, {"state", "bossFightActive"}), true, "a boss fight runs");
    expectEq(field(boss.json, {"state", "kinds", "carrierBoss", "spawnCount"}), 1, "one carrier launched");
    expectEq(field(boss.json, {"audio", "music"}), "boss_battle.wav", "the boss music plays");
    expectEq(field(later.json, {"state", "kinds", "carrierBoss", "spawnCount"}), 1,
             "still one carrier later");
}

void checkHitsAndDrops(const std::string& folder) {
    const Snapshot early = load(folder, "early.json");
    const Snapshot later = load(folder, "later.json");
    const Snapshot lost = load(folder, "lost.json");
    const Json& small = field(early.json, {"state", "kinds", "small"});
    expect(small["hitPoints"].is_array() && small["lastHitBy"].is_array(), "per-tag lists are arrays");
    expectEq(small["hitPoints"].size(), small["spawnCount"], "one hit-point entry per small monster spawned");
    expectEq(small["lastHitBy"].size(), small["spawnCount"], "one last-hit entry per small monster spawned");
    expect(small["spawnCount"].get<int>() >= 5, "a first burst of small monsters came in");
    for (const Json& last : small["lastHitBy"]) expectEq(last, -1, "no shot has counted against a monster");
    const Json& drops = field(early.json, {"state", "drops"});
    expect(drops["crates"].get<int>() >= 1, "the first crate came with the first running frame");
    expectEq(drops["partTypes"], Json::array(), "no part dropped");
    expect(drops["nextCrateTime"].get<double>() > field(early.json, {"state", "battleClock"}).get<double>(),
           "the next crate is due later");

    const Json& smallLater = field(later.json, {"state", "kinds", "small"});
    expectEq(smallLater["hitPoints"][0], 0.0, "the set reached one entry of the list");
    expectEq(smallLater["alive"], smallLater["spawnCount"].get<int>() - 1, "the monster at 0 counts as dead");
    expectEq(smallLater["killed"], 0, "a set is not a kill");
    expectEq(field(later.json, {"state", "waveKillCount"}), 0, "no kill counted");
    expectEq(field(later.json, {"state", "runScore"}), 0, "no score");
    expectEq(field(later.json, {"state", "gameOver"}), false, "the invulnerable pod lives");

    expectEq(field(lost.json, {"state", "gameOver"}), true, "a live monster reaching the pod ends the run");
    expectEq(field(lost.json, {"state", "battleRunning"}), false, "the battle stops");
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SCENARIO FOLDER [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string scenario = argv[1];
    const std::string folder = argv[2];
    const std::vector<std::string> rest(argv + 3, argv + argc);
    if (scenario == "fresh_to_battle") {
        checkFreshToBattle(folder);
    } else if (scenario == "completed_map") {
        checkCompletedMap(folder);
    } else if (scenario == "set_boss_wave") {
        checkSetBossWave(folder);
    } else if (scenario == "hits_and_drops") {
        checkHitsAndDrops(folder);
    } else if (scenario == "set_wave") {
        checkSetWave(folder);
    } else if (scenario == "steering") {
        checkSteering(folder);
    } else if (scenario == "tap_speed") {
        checkTapSpeed(folder);
    } else if (scenario == "hint_lock") {
        checkHintLock(folder);
    } else if (scenario == "background") {
        checkBackground(folder);
    } else if (scenario == "ads_configured") {
        checkAdsConfigured(folder, rest);
    } else {
        std::fprintf(stderr, "unknown scenario '%s'\n", scenario.c_str());
        return 2;
    }
    if (failures == 0) std::printf("%s: all checks passed\n", scenario.c_str());
    return failures == 0 ? 0 : 1;
}
