// Checks the snapshots that an end-to-end run of the real program left in its folder.
//   podstorm_e2e_check SCENARIO FOLDER [ARGS...]
// Prints every failed expectation and exits 1 when there was one.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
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

// Failed expectations so far. Checks go on after a failure, so one run reports as much as it can,
// and main turns the count into the exit status.
int failures = 0;

// Records and prints a failure but returns normally. A caller that goes on to use the value it
// checked needs its own guard. The message is built before the call even when the check holds, so
// whatever it reads must be readable then too.
void expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
}

// Both sides become JSON first, so numbers compare by value whatever their kind: 2 equals 2.0. A
// float constant is widened to double, so 0.05f matches a snapshot that wrote a widened float
// (about 0.0500000007) and not one that wrote 0.05.
template <class A, class B>
void expectEq(const A& actual, const B& expected, const std::string& what) {
    const Json a = actual;
    const Json e = expected;
    expect(a == e, what + ": got " + a.dump() + ", expected " + e.dump());
}

// Binary mode keeps the bytes as they are, for the checks that compare a whole file. A file that
// cannot be opened gives an empty text, which load treats as missing.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Snapshot {
    Json json;
    std::string text;  // as written, to look for things that must never appear
    std::string name;
};

// Reads and parses one snapshot. Parsing with exceptions off gives a discarded value for bad JSON,
// so a broken file becomes one recorded failure and the scenario's other snapshots are still
// checked.
Snapshot load(const std::string& folder, const std::string& name) {
    Snapshot s;
    s.name = name;
    s.text = readText(folder + "/" + name);
    s.json = Json::parse(s.text, nullptr, false);
    if (s.text.empty() || s.json.is_discarded()) {
        expect(false, "snapshot " + name + " is missing or not JSON");
        // An empty object stands in for the broken snapshot, because value() throws on anything
        // that is not an object.
        s.json = Json::object();
    }
    return s;
}

// Every node of the tree, depth first, with the type of its parent.
void walk(const Json& node, const std::function<void(const Json&, const std::string&)>& visit,
          const std::string& parentType = "") {
    // A snapshot without nodes hands over null, and the walk then visits nothing. A node is
    // visited before its children, so search results come in tree order.
    if (!node.is_object()) return;
    visit(node, parentType);
    if (node.contains("children"))
        for (const Json& child : node["children"]) walk(child, visit, node.value("type", std::string()));
}

// The value at a path of keys, or null when any step is missing (a broken snapshot fails its
// checks instead of stopping the checker).
Json field(const Json& json, std::initializer_list<const char*> path) {
    // A pointer goes down the tree without copying; the value found is copied on return, so the
    // result stays valid on its own.
    const Json* at = &json;
    for (const char* key : path) {
        // A missing key and a stored null give the same answer, so an expectation of nullptr holds
        // for both.
        if (!at->is_object() || !at->contains(key)) return Json();
        at = &(*at)[key];
    }
    return *at;
}

// An image name wins over a frame name when a node has both. A node with neither gives an empty
// text, which matches none of the names searched for here.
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
        // rfind with position 0 looks for the name at the very start and nowhere else, which makes
        // it a prefix test.
        if (prefix ? picture.rfind(name, 0) == 0 : picture == name) found.push_back(n);
    });
    return found;
}

// Sprites showing `name` on their own, leaving out the pictures inside image buttons.
std::vector<Json> spritesShowing(const Snapshot& s, const std::string& name, bool prefix = false) {
    std::vector<Json> found;
    // The direct parent alone decides: a sprite deeper inside a button, under some other node,
    // would still be counted.
    walk(s.json.value("nodes", Json()), [&](const Json& n, const std::string& parentType) {
        const std::string picture = pictureOf(n);
        if (n.value("type", std::string()) == "Sprite" && parentType != "MenuItemImage" &&
            (prefix ? picture.rfind(name, 0) == 0 : picture == name))
            found.push_back(n);
    });
    return found;
}

// Matches the whole text and ignores visibility. A hidden label is found too, so checks that mean
// "on the screen" look at the visible flag themselves.
std::vector<Json> nodesWithText(const Snapshot& s, const std::string& text) {
    std::vector<Json> found;
    walk(s.json.value("nodes", Json()), [&](const Json& n, const std::string&) {
        if (n.value("text", std::string()) == text) found.push_back(n);
    });
    return found;
}

// Compares whole lines, so a log line with anything before or after the given text does not count.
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

// Colours as red, green and blue from 0 to 255. A braced list of plain numbers becomes a JSON
// array, the same form that a node's color has in a snapshot.
const Json kWhite = {255, 255, 255};
const Json kBlack = {0, 0, 0};
const Json kGreen = {0, 255, 0};
const Json kOrange = {253, 192, 130};

// Follows a first run on an empty save from the splash screen to the battle. The snapshots are
// stages of one run, so the store grows from one to the next and a wrong value early on tends to
// show up again later.
void checkFreshToBattle(const std::string& folder) {
    const Snapshot splash = load(folder, "splash.json");
    expectEq(field(splash.json, {"scenes"}), Json::array({"CSplashLayer"}), "splash: scenes");
    // The whole store is compared, so an extra key fails this as surely as a missing one.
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
    // The test for empty comes first and stops the expression there, so the first element is not
    // read when no such label was found.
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
        // The size check above records a failure but does not return, so this guard keeps the
        // colour check off an empty list. On a fresh save zone 1 is white and zones 2 to 4 are
        // black.
        if (!planets.empty())
            expectEq(planets[0]["color"], zone == 1 ? kWhite : kBlack, "map: colour of " + name);
    }

    const Snapshot loading = load(folder, "loading.json");
    expectEq(field(loading.json, {"store", "current_zone"}), 1, "loading: zone stored");
    expectEq(field(loading.json, {"store", "current_subZone"}), 0, "loading: sub-zone stored");
    // The search goes by prefix because the picture's name goes on after this text.
    expectEq(spritesShowing(loading, "loadingScreen", true).size(), 1, "loading: one picture");
    expect(nodesShowing(loading, "zone1_world.png").empty(), "loading: the map is gone");

    const Snapshot end = load(folder, "end.json");
    // Scenes are listed from the bottom of the stack to the top, so the battle comes last while
    // the map waits beneath it.
    expectEq(field(end.json, {"scenes"}), Json::array({"MapScene", "HelloWorld"}),
             "end: the battle is pushed over the map");
    expectEq(field(end.json, {"store", "current_zone"}), 1, "end: the battle's zone");
    expectEq(field(end.json, {"store", "FirstGame"}), true, "end: first-game flag kept");
}

// Checks the map on a save where the four zones are finished. Each zone has a white planet, lit
// portals, a visible HARD label and an EXTREME label that exists but is hidden.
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
        // Zones 1 to 3 have green labels and zone 4 an orange one, so the expected colour depends
        // on the zone number.
        expect(labels.size() == 1 && labels[0]["color"] == (zone < 4 ? kGreen : kOrange),
               "zone " + z + " label " + (zone < 4 ? "green" : "orange"));
        // Zones are looked up by their number as text, "1" to "4". field returns a temporary that
        // may be changed, so a missing zone reads as null here and fails the comparison.
        expectEq(field(map.json, {"state", "zones"})[z]["portalsLit"], true, "zone " + z + " portals lit");
        const auto hard = nodesWithText(map, "ZONE " + z + " HARD");
        expect(hard.size() == 1 && hard[0]["color"] == kOrange && hard[0]["visible"] == true,
               "zone " + z + " HARD label shown in orange");
        const auto extreme = nodesWithText(map, "ZONE " + z + " EXTREME");
        expect(extreme.size() == 1 && extreme[0]["visible"] == false, "zone " + z + " EXTREME hidden");
    }
    int litPortals = 0;
    // A portal counts when it is visible, white and has running actions. An absent action list is
    // null, and null counts as empty, so a still portal is left out.
    for (const Json& portal : spritesShowing(map, "asset_portal_", true))
        if (field(portal, {"visible"}) == true && field(portal, {"color"}) == kWhite &&
            !field(portal, {"actions"}).empty())
            ++litPortals;
    expectEq(litPortals, 4, "four animated HARD portals");
}

// The words after the folder on the command line are the values that must not show up. Without
// any, the last loop does nothing and the other checks still run.
void checkAdsConfigured(const std::string& folder, const std::vector<std::string>& secrets) {
    const Snapshot menu = load(folder, "end.json");
    expectEq(field(menu.json, {"scenes"}), Json::array({"MainMenu"}), "scenes");
    expectEq(field(menu.json, {"state", "adsEnabled"}), true, "the service is on");
    expect(logHas(menu, "ads: service on (simulated provider)"), "the log says the service is on");
    for (const Json& line : menu.json.value("log", Json::array()))
        expect(line.get<std::string>().find("is missing") == std::string::npos &&
                   line.get<std::string>().find("is malformed") == std::string::npos,
               "no credential complaint: " + line.get<std::string>());
    // Searches the raw text and not the parsed tree, so a value is found wherever it stands, in a
    // key, a log line or a label. Each value must be non-empty, since an empty text is found in
    // any text.
    for (const std::string& secret : secrets)
        expect(menu.text.find(secret) == std::string::npos, "a credential value appears in the snapshot");
}

// Battle geometry. Window points for the screen, arena points for where the pod is.
struct Point {
    double x = 0, y = 0;
};

// Something missing or not a number becomes NaN. Comparisons with NaN are false, so a check
// written as "less than" or "at least" fails on a broken snapshot and does not pass by accident.
double num(const Json& j) { return j.is_number() ? j.get<double>() : std::nan(""); }

std::string show(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// The sprite's name depends on the pod version: version 2 is searched for as "pod2_". Without a
// version the prefix holds a "?" and matches no pod. A missing pod is recorded as a failure and
// gives an empty object, whose coordinates then read as NaN.
Json podOf(const Snapshot& s) {
    const Json version = field(s.json, {"state", "podVersion"});
    const std::string prefix = "pod" + (version.is_number_integer() ? version.dump() : "?") + "_";
    const auto pods = spritesShowing(s, prefix, true);
    expectEq(pods.size(), 1, s.name + ": pods in the tree");
    return pods.empty() ? Json::object() : pods[0];
}

// The place in the window, with the offsets of the parents included. Fingers and tap markers are
// given in these points, so it is the one to compare them with.
Point onScreen(const Json& node) {
    return {num(node.value("worldX", Json())), num(node.value("worldY", Json()))};
}
// The place within the parent. The pod stays near the middle of the window while the arena
// scrolls, so the distance it has travelled can be measured here and not in window points.
Point inArena(const Json& node) { return {num(node.value("x", Json())), num(node.value("y", Json()))}; }

// Counter-clockwise from the positive x axis with y upward, between -180 and 180.
double degreesToward(Point from, Point to) {
    constexpr double kPi = 3.14159265358979323846;
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0 / kPi;
}

// The smaller angle between two directions, from 0 to 180, whatever way they are written. For 179
// and -179 the difference is 358, which is more than 180, so the answer is 2.
double angleApart(double a, double b) {
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// The pod's art points right; mirrored it points left. Rotation is clockwise, in degrees.
double noseDegrees(const Json& pod) {
    // Turns the clockwise rotation into the counter-clockwise angle that degreesToward uses. A
    // rotation of 30 gives -30 for a pod facing right and 180 - 30 = 150, up and to the left, for
    // a mirrored one.
    const double rotation = num(pod.value("rotation", Json()));
    return pod.value("flipX", false) ? 180.0 - rotation : -rotation;
}

// Compares the nose with the line from the pod's place in the window to the finger, allowing one
// degree. Without a pod both angles are NaN or built from NaN, and the check fails.
void expectFacing(const Snapshot& s, Point finger) {
    const Json pod = podOf(s);
    const double nose = noseDegrees(pod), want = degreesToward(onScreen(pod), finger);
    expect(angleApart(nose, want) < 1.0, s.name + ": the pod faces " + show(finger) + ": nose at " +
                                             std::to_string(nose) + " degrees, finger at " +
                                             std::to_string(want));
}

// Between two snapshots the pod went straight toward the finger, `distance` points.
void expectMovedToward(const Snapshot& from, const Snapshot& to, Point finger, double distance) {
    // The distance comes from arena points, while the wanted direction comes from window points at
    // the first snapshot, because that is where the finger is.
    const Json a = podOf(from), b = podOf(to);
    const Point p = inArena(a), q = inArena(b);
    const double went = std::hypot(q.x - p.x, q.y - p.y);
    const std::string what = from.name + " to " + to.name;
    // Five per cent either way: for 50 points, more than 47.5 and less than 52.5. The heading has
    // its own check below, with 3 degrees to spare, so a pod going the right distance the wrong
    // way still fails.
    expect(std::abs(went - distance) < 0.05 * distance,
           what + ": the pod went " + std::to_string(went) + " points, expected " + std::to_string(distance));
    expect(angleApart(degreesToward(p, q), degreesToward(onScreen(a), finger)) < 3.0,
           what + ": the pod went toward " + show(finger));
}

// True when some marker lies within half a point of the place on both axes. The marker's visible
// flag is not looked at.
bool tapMarkerAt(const Snapshot& s, Point p) {
    for (const Json& marker : spritesShowing(s, "movement_radius", true))
        if (std::abs(num(marker["worldX"]) - p.x) < 0.5 && std::abs(num(marker["worldY"]) - p.y) < 0.5)
            return true;
    return false;
}

// Shorthand for one value of the running screen's state; null when the snapshot does not have it.
Json state(const Snapshot& s, const char* name) { return field(s.json, {"state", name}); }

// Checks steering by finger over one run: a drag that ends in a lift, then coasting, then a finger
// that moves and stays down, then its lift. Neighbouring snapshots are compared in pairs, because
// most of the rules are about what changes between two moments.
void checkSteering(const std::string& folder) {
    const Snapshot started = load(folder, "started.json");
    const Snapshot dragged = load(folder, "dragged.json");
    const Snapshot coasting = load(folder, "coasting.json");
    const Snapshot moved = load(folder, "moved.json");
    const Snapshot held = load(folder, "held.json");
    const Snapshot end = load(folder, "end.json");
    // These must be the window points that the run's script touches; the facing, distance and
    // marker checks are all worked out from them.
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
    // The toggle changes when a tap places a marker, so an equal value before and after shows that
    // the move did not count as a tap.
    expectEq(state(moved, "tapMarkerToggle"), state(coasting, "tapMarkerToggle"),
             "moved: no tap marker moved");
    expect(!tapMarkerAt(moved, finger), "moved: no tap marker under the finger");
    expectEq(state(moved, "podSpeed"), state(coasting, "podSpeed"), "moved: the speed kept");
    // Again half a second at 100 points a second, this time toward the finger that is still down.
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
    // The expected speed at each stage of one run. A tap near the last one adds 50, from 100 to
    // 150 to 200; a tap elsewhere goes back to 100. The pairs hold pointers, so the snapshots are
    // not copied.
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
    // Thirty frames are half a second, so 200 points a second should carry the pod 100 points.
    expectMovedToward(fastFrom, fastTo, {740, 440}, 100);
}

// Checks that a hint card cannot be tapped away too early. The same place is tapped twice, once
// while the card is locked and once after, and the two snapshots are held against the one taken
// when the card appeared.
void checkHintLock(const std::string& folder) {
    const Snapshot card = load(folder, "card.json");
    const Snapshot locked = load(folder, "locked.json");
    const Snapshot dismissed = load(folder, "dismissed.json");
    const Point tapAt{150, 400};
    // Needs exactly one card sprite and needs it visible. The negated check further down therefore
    // accepts a card that was hidden as well as one that was removed.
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
    // The timing is checked as well as the outcome: a tap that arrived at the wrong moment would
    // make the lock checks below say nothing about the lock.
    expect(lockedTap > 2000 && lockedTap < 2050,
           "locked: tapped " + std::to_string(lockedTap) + " ms after the card");
    expect(freeTap > 3500 && freeTap < 3550,
           "dismissed: tapped " + std::to_string(freeTap) + " ms after the card");

    // 2 s in the tap is ignored: the card stays, and the pod neither turns nor marks the tap.
    expectEq(state(locked, "hintPause"), true, "locked: still held");
    expect(cardShown(locked), "locked: the card stays");
    expectEq(field(locked.json, {"timeScale"}), 0.05f, "locked: still slow");
    // Compared with the card snapshot and not with a fixed value, since the toggle may stand
    // either way when the card appears.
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

// Walks through the hangar in several stages: what it shows when opened from the map, a refused
// equip, the way back, a purchase, and the battle that uses what was bought. The store is checked
// next to the screen, because the battle's figures are expected to follow the stored rank.
void checkHangarToBattle(const std::string& folder) {
    const Snapshot fromMap = load(folder, "from_map.json");
    expectEq(field(fromMap.json, {"scenes"}), Json::array({"UpgradeMenuScene2"}),
             "the map's button opens the hangar");
    expectEq(state(fromMap, "balance"), 1000, "balance from the store");
    expectEq(state(fromMap, "mgRank"), 2, "rank from the store");
    expectEq(state(fromMap, "price"), 190, "price of rank 3");
    expectEq(state(fromMap, "selector"), 0, "machine gun in view");
    expectEq(state(fromMap, "weaponInView"), 1, "weapon in view");
    expectEq(state(fromMap, "equippedCount"), 2, "both slots filled");
    expectEq(state(fromMap, "status"), nullptr, "no prompt");
    // Only the presence of these keys is checked here; two of their values are checked in the
    // refusal below.
    for (const char* key : {"weapon1", "weapon2", "weapon3", "equip1", "equip2", "equips"})
        expect(field(fromMap.json, {"store"}).contains(key), std::string("store lists ") + key);

    const Snapshot refused = load(folder, "refused.json");
    expectEq(state(refused, "status"), "PLEASE UNEQUIP A WEAPON", "equip refused with both slots taken");
    expectEq(field(refused.json, {"store", "equip1"}), 1, "slot 1 kept");
    expectEq(field(refused.json, {"store", "equip2"}), 3, "slot 2 kept");
    // Kept in a variable on purpose: field returns a copy, and the begin and end passed to find
    // have to belong to the same one.
    const Json effects = field(refused.json, {"audio", "effects"});
    expect(effects.is_array() && std::find(effects.begin(), effects.end(), "error.wav") != effects.end(),
           "the refusal sounds");

    const Snapshot map = load(folder, "back_on_map.json");
    expectEq(field(map.json, {"scenes"}), Json::array({"MapScene"}),
             "from the map, the corner leads back to it");

    const Snapshot bought = load(folder, "bought.json");
    expectEq(field(bought.json, {"store", "mg_rank"}), 3, "rank stored at once");
    // The price of 190 seen on opening leaves 1000 - 190 = 810, and the same 190 is added to the
    // spent total.
    expectEq(field(bought.json, {"store", "crystals"}), 810, "balance stored at once");
    expectEq(field(bought.json, {"store", "spentCrystals"}), 190, "spent stored at once");
    expectEq(state(bought, "price"), 220, "price of rank 4");

    const Snapshot loading = load(folder, "loading.json");
    const Json picture = state(loading, "loadingPicture");
    // Any of the four pictures is accepted. The type is tested first, so a missing value stops the
    // expression before the range is looked at.
    expect(picture.is_number_integer() && picture >= 1 && picture <= 4, "a loading picture 1 to 4");
    expectEq(field(loading.json, {"scenes"}), Json::array({"UpgradeMenuScene2"}), "the battle waits 3 s");

    const Snapshot battle = load(folder, "battle.json");
    expectEq(field(battle.json, {"scenes"}), Json::array({"UpgradeMenuScene2", "HelloWorld"}),
             "after a lost run, the corner pushes another battle");
    expectEq(field(battle.json, {"store", "mg_rank"}), 3, "the battle reads rank 3");
    expectEq(state(battle, "mgDamage"), 2, "rank 3 machine gun: 1 + trunc(1.2)");
    const Snapshot fired = load(folder, "fired.json");
    // "At least one" and not an exact count, since how many shots have gone by this snapshot is
    // not what is being checked. A missing counter is NaN and fails.
    expect(num(state(fired, "projectileTagCounter")) >= 1, "fired: the gun has fired");
    expectEq(state(fired, "fireInterval"), 394, "rank 3 machine gun: 400 - 2 x 3 ms");
}

// Compares a battle before, during and after ten seconds in the background. While away the clock
// alone may move; on return a single frame has to take in the whole gap for timers without moving
// the pod by the whole gap.
void checkBackground(const std::string& folder) {
    const Snapshot before = load(folder, "before.json");
    const Snapshot away = load(folder, "away.json");
    const Snapshot back = load(folder, "end.json");
    // Away: the clock ran on, nothing else did.
    expectEq(away.json["frame"], before.json["frame"], "away: no frame ran");
    expectEq(num(away.json["clockMs"]) - num(before.json["clockMs"]), 10000, "away: 10 s of clock went by");
    // State and nodes are compared as whole trees, so a change in any counter, position or flag
    // fails without being named here.
    expect(away.json["state"] == before.json["state"], "away: the battle's state as it was");
    expect(away.json["nodes"] == before.json["nodes"], "away: every node as it was");
    // Back: one frame, on a battle clock that took in the time away.
    expectEq(num(back.json["frame"]) - num(before.json["frame"]), 1, "back: one frame");
    // The gap should be the ten seconds away plus one frame of 1000 / 60 ms, together about
    // 10016.67 ms.
    const double gap = num(state(back, "battleClock")) - num(state(before, "battleClock"));
    expect(std::abs(gap - (10000 + 1000.0 / 60)) < 0.01,
           "back: battle clock moved " + std::to_string(gap) + " ms");
    // Timers on that clock that ran out meanwhile fire now; physics stepped one frame only.
    expect(num(field(back.json, {"state", "kinds", "small", "spawnCount"})) >
               num(field(before.json, {"state", "kinds", "small", "spawnCount"})),
           "back: the small monsters due meanwhile came");
    expect(num(state(back, "starCount")) > num(state(before, "starCount")),
           "back: the star due meanwhile came");
    // At 100 points a second one frame moves the pod about 1.7 points, while ten seconds would
    // move it about 1000. The limit of 5 tells the two apart with room for higher speeds.
    const Point p = inArena(podOf(before)), q = inArena(podOf(back));
    expect(std::hypot(q.x - p.x, q.y - p.y) < 5, "back: the pod moved one frame's way, not 10 s");
}

// The pod sprite's place, turn and mirroring.
Json podPose(const Snapshot& s) {
    // The result is an array in the order x, y, rotation, mirroring, and checkKeySteering picks
    // the rotation out by its index 2. A missing pod gives four nulls, but podOf has recorded that
    // failure already.
    const Json pod = podOf(s);
    return {pod.value("x", Json()), pod.value("y", Json()), pod.value("rotation", Json()),
            pod.value("flipX", Json())};
}

// Compares two runs of the same battle, one steered by keys and one by taps at matching moments.
// Snapshots with the same number have to agree in full, so both runs must start alike and take the
// same number of frames.
void checkKeySteering(const std::string& folder) {
    for (const char* name : {"1.json", "2.json", "3.json", "4.json"}) {
        const Snapshot keys = load(folder + "/key_steering_keys", name);
        const Snapshot taps = load(folder + "/key_steering_taps", name);
        const std::string at = std::string(name) + ": ";
        // Speed, markers, clock, waves: the whole battle as the taps left it.
        Json keyState = keys.json["state"], tapState = taps.json["state"];
        // Both states go through plain equality, and the message prints the keys' side alone.
        expect(keyState == tapState, at + "the battle's state differs from the taps': " + keyState.dump());
        expectEq(podPose(keys), podPose(taps), at + "the pod's place, turn and mirroring");
    }
    const Snapshot second = load(folder + "/key_steering_keys", "2.json");
    const Snapshot up = load(folder + "/key_steering_keys", "3.json");
    expectEq(state(second, "podSpeed"), 150.0,
             "a second press the same way speeds up, as a tap near the last does");
    expectEq(state(up, "podSpeed"), 100.0, "a press another way starts again at 100");
    // Rotation is clockwise, so -90 is a quarter turn the other way and lifts a nose that points
    // right to straight up.
    expectEq(podPose(up)[2], -90.0, "straight up faces -90 degrees");
}

// Uses two runs: one that pauses and resumes, and one that spends the time in the background. The
// paused battle must stay as it was, and after resuming it must match the other run's end state
// value for value.
void checkPauseFreeze(const std::string& folder) {
    const Snapshot before = load(folder + "/pause_freeze", "before.json");
    const Snapshot paused = load(folder + "/pause_freeze", "paused.json");
    const Snapshot resumed = load(folder + "/pause_freeze", "end.json");
    const Snapshot background = load(folder + "/pause_background", "end.json");
    expectEq(state(paused, "paused"), true, "paused: the battle says so");
    expect(!nodesWithText(paused, "RESUME").empty() && !nodesWithText(paused, "QUIT TO MAP").empty(),
           "paused: the overlay shows RESUME and QUIT TO MAP");
    // While paused, frames go by for the overlay but the battle is as it was.
    expectEq(num(paused.json["frame"]) - num(before.json["frame"]), 300, "paused: frames ran");
    // A copy of the paused state with its flag set back. The flag is the one difference allowed,
    // so with it undone the two states must be equal.
    Json frozen = paused.json["state"];
    frozen["paused"] = false;
    expect(frozen == before.json["state"], "paused: the battle's state as it was");
    // The first child under the root is the battle's tree. The whole root cannot be compared,
    // because the overlay adds nodes of its own while the game is paused.
    const Json battleBefore = field(before.json, {"nodes", "children"})[0];
    const Json battlePaused = field(paused.json, {"nodes", "children"})[0];
    expect(battleBefore == battlePaused, "paused: every node of the battle as it was");
    // Resumed after 600 frames: the battle is where 10 s in the background leave it.
    expectEq(state(resumed, "paused"), false, "resumed: not paused");
    expect(nodesWithText(resumed, "RESUME").empty(), "resumed: the overlay is gone");
    expect(resumed.json["state"] == background.json["state"],
           "resumed: the battle's state is the background's: " + resumed.json["state"].dump() + " vs " +
               background.json["state"].dump());
    expectEq(podPose(resumed), podPose(background), "resumed: the pod as after the background");
}

// A headless run reads the player's settings and keeps the pause overlay's changes to itself: the
// file is not rewritten, so the next run finds it as it was.
void checkHeadlessKeepsSettings(const std::string& folder) {
    // Read after the runs have finished, so this is what the file holds now. It is compared with
    // the original text further down.
    const std::string seeded = readText(folder + "/config/podstorm/settings.json");
    const Snapshot paused = load(folder + "/pause_settings", "paused.json");
    // The levels are compared as widened floats, which is how the snapshot writes them; a plain
    // 0.3 would not be equal.
    expectEq(field(paused.json, {"audio", "musicLevel"}), 0.3f, "paused: music from the file's 50% to 30%");
    expectEq(field(paused.json, {"audio", "effectsLevel"}), 0.5f,
             "paused: effects from the file's 60% to 50%");
    expect(!nodesWithText(paused, "MUSIC 30%").empty(), "paused: the overlay shows MUSIC 30%");
    const Snapshot left = load(folder + "/pause_settings", "end.json");
    expectEq(field(left.json, {"scenes"}).back(), "MapScene", "quit: on the map");
    // The file is compared as text, spaces and key order included, so even a rewrite that kept the
    // same values would be noticed.
    expectEq(seeded, std::string(R"({"musicVolume": 0.5, "effectsVolume": 0.6, "fullscreen": false})"),
             "the player's settings file is as it was");
    // A second run started from the same file. Levels of 0.5 and 0.6 show that the changes made in
    // the paused run did not carry over.
    const Snapshot next = load(folder + "/settings_read", "start.json");
    expectEq(field(next.json, {"audio", "musicLevel"}), 0.5f, "next run: the file's music level");
    expectEq(field(next.json, {"audio", "effectsLevel"}), 0.6f, "next run: the file's effects level");
}

void checkSettingsBroken(const std::string& folder) {
    const Snapshot start = load(folder + "/settings_read", "start.json");
    expectEq(field(start.json, {"audio", "musicLevel"}), 1.0, "defaults: music");
    expectEq(field(start.json, {"audio", "effectsLevel"}), 1.0, "defaults: effects");
    // The line contains the path, starting with the folder given on the command line. The program
    // must have been started with the same spelling of that folder, because logHas compares whole
    // lines.
    const std::string line = "settings: '" + folder + "/settings_read/config/podstorm/settings.json" +
                             "' is not a valid settings file (not JSON); using the defaults";
    expect(logHas(start, line), "the log names the broken file: " + start.json["log"].dump());
    expectEq(readText(folder + "/settings_read/config/podstorm/settings.json"), "musicVolume = loud",
             "the broken file is left as it was");
}

void checkEscapeBack(const std::string& folder) {
    const Snapshot menu = load(folder + "/escape_back", "menu.json");
    // The last scene in the list is the one on top, which is what the player sees.
    expectEq(field(menu.json, {"scenes"}).back(), "MainMenu", "Esc on the map: the main menu");
    expectEq(menu.json["quit"], false, "Esc on the map: still running");
    const Snapshot end = load(folder + "/escape_back", "end.json");
    expectEq(end.json["quit"], true, "Esc on the main menu: quit");
    // Opens the file directly because load would record a failure for a missing snapshot, and here
    // missing is the wanted result.
    std::ifstream never(folder + "/escape_back/never.json");
    expect(!never, "nothing ran after quitting");
}

}  // namespace

// Checks that values written into a running battle take effect through the game's own loop.
// Setting the kill count has to start the next wave as real kills would, and setting the wave
// number has to reach the label on the screen.
void checkSetWave(const std::string& folder) {
    const Snapshot before = load(folder, "before.json");
    const Snapshot after = load(folder, "after.json");
    expectEq(field(before.json, {"state", "waveNumber"}), 1, "before: wave 1");
    expectEq(field(before.json, {"state", "waveTarget"}), 7, "before: the first wave needs 7 kills");
    // The loop saw the kill count reach the target and started wave 2, with its own target.
    expectEq(field(after.json, {"state", "waveNumber"}), 2, "after: wave 2");
    // The target is the wave number squared, minus the wave number, plus 7: wave 1 gives 1 - 1 + 7
    // = 7 as checked above, and wave 2 gives 4 - 2 + 7 = 9.
    expectEq(field(after.json, {"state", "waveTarget"}), 9, "after: 2^2 - 2 + 7 kills");
    expectEq(field(after.json, {"state", "waveKillCount"}), 0, "after: the count starts again");
    expect(nodesWithText(after, "ZONE 1 WAVE 2").size() == 1, "after: the HUD shows wave 2");

    const Snapshot written = load(folder, "set_number.json");
    expectEq(field(written.json, {"state", "waveNumber"}), 3, "set: the wave number written");
    expect(nodesWithText(written, "ZONE 1 WAVE 3").size() == 1, "set: the HUD follows the written wave");
    expect(nodesWithText(written, "ZONE 1 WAVE 2").empty(), "set: the old wave is gone from the HUD");
}

// Starts a boss wave by setting the wave number, then looks again later. The count of launched
// carriers must still be 1, so a launch repeated in later frames would show.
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

// True when a BACK label is both visible and enabled. The node's own flags are read, with false
// for a missing one; whether a parent is hidden is not considered.
bool showsBackItem(const Snapshot& s) {
    bool found = false;
    walk(s.json["nodes"], [&](const Json& node, const std::string&) {
        if (node.value("type", "") == "MenuItemLabel" && node.value("text", "") == "BACK" &&
            node.value("visible", false) && node.value("enabled", false))
            found = true;
    });
    return found;
}

// A missing effect list is null, and a loop over null runs zero times, so the answer is then
// false.
bool played(const Snapshot& s, const char* effect) {
    for (const Json& e : field(s.json, {"audio", "effects"}))
        if (e == effect) return true;
    return false;
}

// Follows a bonus stage from the portal to the battle beneath it. The reward travels in three
// steps that are checked in turn: worked out when the stage ends, put into the store on the way
// back, and added to the run score by the first tap, which also empties the store's entry.
void checkBonusStage(const std::string& folder) {
    const Snapshot entering = load(folder, "entering.json");
    const Snapshot playing = load(folder, "playing.json");
    const Snapshot swiped = load(folder, "swiped.json");
    const Snapshot ended = load(folder, "ended.json");
    const Snapshot back = load(folder, "back.json");
    const Snapshot started = load(folder, "started.json");

    expectEq(field(entering.json, {"scenes"}), Json::array({"HelloWorld", "BonusStage"}), "entering: scenes");
    expectEq(field(entering.json, {"transition"}), "tiles", "entering: the tiles run");
    expectEq(state(entering, "swipeSpeed"), 0, "entering: the swipe during the tiles was lost");
    expectEq(state(entering, "lastSector"), 0, "entering: no sector yet");

    expectEq(field(playing.json, {"transition"}), nullptr, "playing: the tiles are over");
    // The sum is checked and not the parts, because some crystals may already have been caught by
    // the time of this snapshot.
    expectEq(num(state(playing, "crystalsLeft")) + num(state(playing, "crystalsCollected")), 30,
             "playing: thirty crystals");
    expectEq(state(playing, "ended"), false, "playing: not over");

    expectEq(state(swiped, "swipeSpeed"), 200, "swiped: the same sector twice");
    expectEq(state(swiped, "lastSector"), 1, "swiped: up and right");

    expectEq(state(ended, "ended"), true, "ended: over");
    expectEq(state(ended, "overlayShown"), true, "ended: the overlay is up");
    expect(showsBackItem(ended), "ended: BACK shows");
    const Json reward = state(ended, "reward");
    // With 7 crystals, for example, the reward has to be 350. The product is a double and the
    // reward may be a whole number; the comparison goes by value.
    expectEq(reward, 50 * num(state(ended, "crystalsCollected")), "ended: 50 a crystal");

    expectEq(field(back.json, {"scenes"}), Json::array({"HelloWorld"}), "back: the battle again");
    expectEq(field(back.json, {"store", "bonusCrystal"}), reward, "back: the winnings in the store");
    expect(played(back, "button.wav"), "back: the button sounded");
    expectEq(state(back, "runScore"), 0, "back: the battle has not started");

    expectEq(state(started, "engineStarted"), true, "started: the first tap started the battle");
    expectEq(state(started, "runScore"), reward, "started: the winnings joined the run score");
    // Back at 0, so the same winnings cannot be added again by a later battle.
    expectEq(field(started.json, {"store", "bonusCrystal"}), 0, "started: taken once");
}

// The portal entered while the battle's first monster card was due: the stage runs at full speed
// and the card shows once the battle is back on top.
void checkPortalCovered(const std::string& folder) {
    // The stages are the same as in the plain bonus run, plus one after the battle has gone on for
    // a while, which is where the delayed card is expected.
    const Snapshot entering = load(folder, "entering.json");
    const Snapshot playing = load(folder, "playing.json");
    const Snapshot ended = load(folder, "ended.json");
    const Snapshot back = load(folder, "back.json");
    const Snapshot resumed = load(folder, "resumed.json");

    expectEq(field(entering.json, {"scenes"}).back(), "BonusStage", "entering: the stage is on top");
    expectEq(field(entering.json, {"transition"}), "tiles", "entering: the tiles run");
    expectEq(field(entering.json, {"timeScale"}), 1.0, "entering: no slow motion from beneath");
    // The card's key is written when the card is shown, so its absence means that the covered
    // battle did not show one.
    expect(!field(entering.json, {"store"}).contains("tutorial1"), "entering: no card was shown beneath");

    expectEq(field(playing.json, {"transition"}), nullptr, "playing: the tiles are over");
    expectEq(field(playing.json, {"timeScale"}), 1.0, "playing: full speed");
    expectEq(state(ended, "ended"), true, "ended: ten seconds are over");
    expect(showsBackItem(ended), "ended: BACK shows");

    expectEq(field(back.json, {"scenes"}).back(), "HelloWorld", "back: the battle again");
    expect(num(state(ended, "reward")) > 0, "ended: crystals were caught");
    // A lower bound and not an exact sum, since the battle may have scored more by the time of
    // this snapshot.
    expect(num(state(back, "runScore")) >= 100 + num(state(ended, "reward")),
           "back: the winnings joined the run score");
    expectEq(field(resumed.json, {"store", "tutorial1"}), true, "resumed: the card came in the battle");
    expectEq(field(resumed.json, {"timeScale"}), 1.0, "resumed: and went");
}

// The limit is the largest signed 32-bit number. Sums and squares that would go past it have to
// stop there; a wrapped number would come out negative or small and fail these comparisons.
void checkNumbersAtIntLimit(const std::string& folder) {
    const Snapshot end = load(folder, "end.json");
    constexpr int64_t kTop = 2147483647;
    expectEq(state(end, "waveNumber"), kTop, "the wave number stays at the top");
    expectEq(state(end, "waveTarget"), kTop, "the next wave's target stays at the top");
    expectEq(state(end, "runScore"), kTop, "the score with the bonus crystals stays at the top");
    expectEq(field(end.json, {"store", "bonusCrystal"}), 0, "the bonus crystals were collected");
    expectEq(state(end, "lowAmmoWarned"), false, "full magazines give no low-ammunition warning");
}

// Follows one run through a death, a paid continue, a second death and the final result. The main
// rule is when crystals reach the save: not during an offer, not on a continue, and once at the
// result. The balance is therefore looked at in each stage.
void checkLostContinuedBanked(const std::string& folder) {
    const Snapshot started = load(folder, "started.json");
    const Snapshot offer1 = load(folder, "offer1.json");
    const Snapshot continued = load(folder, "continued.json");
    const Snapshot offer2 = load(folder, "offer2.json");
    const Snapshot result = load(folder, "result.json");
    const Snapshot counted = load(folder, "counted.json");
    const Snapshot map = load(folder, "end.json");
    // Null for as long as the save has no balance entry, which on a fresh save is how "nothing
    // banked" looks.
    auto crystals = [](const Snapshot& s) { return field(s.json, {"store", "crystals"}); };
    // Looks at the first node with the text and no further, so a hidden label that comes first in
    // the tree hides a visible one after it.
    auto shown = [](const Snapshot& s, const std::string& text) {
        const auto nodes = nodesWithText(s, text);
        return !nodes.empty() && nodes[0]["visible"] == true;
    };

    expectEq(state(started, "retriesLeft"), 3, "started: three retries");
    expectEq(crystals(started), nullptr, "started: nothing banked on a fresh save");

    expectEq(state(offer1, "gameOver"), true, "offer1: the pod died");
    expectEq(field(offer1.json, {"timeScale"}), 0.5f, "offer1: slow motion");
    expectEq(state(offer1, "continueCost"), 500, "offer1: the first continue costs 500");
    expectEq(state(offer1, "crystalsAvailable"), 1700, "offer1: the run's crystals offered");
    expect(shown(offer1, "CONTINUE?") && shown(offer1, "YES") && shown(offer1, "NO") &&
               shown(offer1, "RETRIES LEFT 3") && shown(offer1, "1700"),
           "offer1: the offer shows");
    expectEq(crystals(offer1), nullptr, "offer1: nothing banked during the offer");

    // 500 paid out of the run; the revive's blast may have scored kills since.
    const double afterContinue = num(state(continued, "runScore"));
    // The run had 1700 and paid 500, so at least 1200 must be left. Staying below 1700 shows that
    // the payment was taken even if the blast has added some score.
    expect(afterContinue >= 1200 && afterContinue < 1700, "continued: 500 paid out of the run");
    expectEq(state(continued, "retriesLeft"), 2, "continued: one retry used");
    expectEq(state(continued, "battleRunning"), true, "continued: the battle goes on");
    expectEq(state(continued, "vulnerable"), false, "continued: the pod cannot die at once");
    expect(!shown(continued, "CONTINUE?"), "continued: the offer is put away");
    expectEq(crystals(continued), nullptr, "continued: the paid crystals never reach the save");

    expectEq(state(offer2, "gameOver"), true, "offer2: the pod died again");
    // The price doubled from the first continue's 500.
    expectEq(state(offer2, "continueCost"), 1000, "offer2: the second continue costs 1000");
    expect(shown(offer2, "RETRIES LEFT 2") && shown(offer2, "1000"), "offer2: cost and retries shown");
    expectEq(crystals(offer2), nullptr, "offer2: nothing banked yet");

    expectEq(state(result, "resultShown"), true, "result: the game-over result");
    expect(shown(result, "NEW HIGHSCORE"), "result: a first score is a new high score");
    expect(shown(result, "PLAY AGAIN") && shown(result, "GO TO MAP"), "result: both ways out");
    expect(!shown(result, "YES"), "result: the offer is gone");
    // The score at the result becomes the reference for what follows: the balance, the best score,
    // the finished count-up and the balance on the map all have to equal it.
    const Json banked = state(result, "runScore");
    expect(num(banked) >= afterContinue, "result: the run kept what the second life scored");
    expectEq(crystals(result), banked, "result: the run banked");
    expectEq(field(result.json, {"store", "best_score"}), banked, "result: the best score");

    expectEq(state(counted, "counting"), false, "counted: the count-up ended");
    expectEq(state(counted, "crystalsShown"), banked, "counted: every crystal counted");
    expectEq(state(counted, "scoreShown"), 0, "counted: the score counted down");
    // The count-up runs across two snapshots, so its sound may be listed in either one.
    expect(effectsHave(counted, "coin.wav") || effectsHave(result, "coin.wav"), "counted: coins heard");
    expectEq(crystals(counted), banked, "counted: banked once");

    expectEq(field(map.json, {"scenes"}), Json::array({"MapScene"}), "end: the map replaced the battle");
    expectEq(field(map.json, {"store", "playAgain"}), false, "end: not playing again");
    expectEq(crystals(map), banked, "end: the balance kept");
}

// Boxes are x, y, width and height. Edges that just touch count as meeting: a box from 0 to 10 and
// one that starts at 10 meet, because both comparisons allow equality.
bool boxesMeet(const Json& a, const Json& b) {
    const double ax = a[0].get<double>(), ay = a[1].get<double>(), aw = a[2].get<double>(),
                 ah = a[3].get<double>();
    const double bx = b[0].get<double>(), by = b[1].get<double>(), bw = b[2].get<double>(),
                 bh = b[3].get<double>();
    return ax <= bx + bw && bx <= ax + aw && ay <= by + bh && by <= ay + ah;
}

// Counts repeats, unlike effectsHave; the comparison adds 1 for each match and 0 otherwise.
int effectCount(const Snapshot& s, const std::string& name) {
    int n = 0;
    for (const Json& e : field(s.json, {"audio"}).value("effects", Json::array())) n += e == name;
    return n;
}

// Checks aiming and ammunition. One snapshot for each of the first forty frames lets the check
// look at the very frame of the first shot and work out for itself which monster the gun should
// have picked. The later parts compare shots, ammunition and sounds over a longer stretch, then
// after a switch of weapon.
void checkWeaponsFire(const std::string& folder) {
    const Snapshot opening = load(folder, "opening.json");
    expectEq(field(opening.json, {"scenes"}), Json::array({"MapScene", "HelloWorld"}),
             "opening: in the battle");
    expectEq(field(opening.json, {"state", "slot1Ammo"}), 100, "opening: MG holds 100");
    expectEq(field(opening.json, {"state", "slot2Ammo"}), 25, "opening: ROCKET holds 25");
    expectEq(nodesWithText(opening, "Ammo: 100").size(), 1, "opening: the main count shows");
    expectEq(field(opening.json, {"state", "lastTarget"}), nullptr, "opening: nothing shot yet");
    // The list is compared with its order, so a damage value in the wrong place fails too.
    expectEq(field(opening.json, {"state", "variantDamageTable"}),
             Json::array({1, 1, 3, 3, 3, 12, 10, 3, 30}), "opening: the damages at rank 0, as a list");
    expectEq(field(opening.json, {"state", "turretFrameName"}), "weap_machinegun.png", "opening: turret");
    expectEq(nodesWithText(opening, "MG").size(), 1, "opening: panel names slot 1");
    expectEq(nodesWithText(opening, "ROCKET").size(), 1, "opening: panel names slot 2");

    // The frame of the first shot: what the gun saw then is in that frame's snapshot.
    Snapshot first = load(folder, "frame_39.json");
    for (int i = 0; i < 40; ++i) {
        char name[32];
        // The number is padded to two digits, so frame 7 is frame_07.json.
        std::snprintf(name, sizeof name, "frame_%02d.json", i);
        Snapshot s = load(folder, name);
        // The counter goes up with each shot, so the first frame where it is at least 1 is the one
        // that fired. The search stops there, before the monsters have moved on.
        if (num(field(s.json, {"state", "projectileTagCounter"})) >= 1) {
            first = std::move(s);
            break;
        }
    }
    const int tags = static_cast<int>(num(field(first.json, {"state", "projectileTagCounter"})));
    expect(tags >= 1, "first_shot: the gun has fired");
    // Tags, ammunition and sounds are tied to one count, so the check holds however many shots
    // that frame had: with 1 tag the magazine must read 99 and one sound must be listed.
    expectEq(field(first.json, {"state", "slot1Ammo"}), 100 - tags, "first_shot: one unit a shot");
    expectEq(effectCount(first, "weaponmachingun.wav"), tags, "first_shot: one sound a shot");
    expectEq(field(first.json, {"state", "lastTarget", "kind"}), "zone1_monster_small",
             "first_shot: a small one");
    Json radius;
    // The picture name alone is not taken as enough; the node must also carry tag 4.
    walk(first.json.value("nodes", Json()), [&](const Json& n, const std::string&) {
        if (pictureOf(n) == "attack_radius.png" && n.value("tag", -1) == 4) radius = n["box"];
    });
    expect(radius.is_array(), "first_shot: the attack radius is in the tree");
    const int target = static_cast<int>(num(field(first.json, {"state", "lastTarget", "tag"})));
    int firstInRange = -1;
    // Binding the returned copy to a const reference keeps it alive to the end of the function, so
    // the lambda below can use it. A monster's tag is its index in this list.
    const Json& smallHitPoints = field(first.json, {"state", "kinds", "small", "hitPoints"});
    walk(first.json.value("nodes", Json()), [&](const Json& n, const std::string&) {
        if (pictureOf(n).rfind("zone1_monster_small_idle", 0) != 0 || !n.value("visible", false)) return;
        const int tag = n.value("tag", -1);
        // One killed this frame still shows until its removal runs; no gun aims at it.
        if (tag < 0 || tag >= static_cast<int>(smallHitPoints.size()) || num(smallHitPoints[tag]) <= 0)
            return;
        // Keeps the lowest tag among the live, visible monsters whose box meets the radius,
        // whatever their order in the tree. With tags 4 and 2 both in range the answer is 2.
        if (radius.is_array() && boxesMeet(n["box"], radius) && (firstInRange < 0 || tag < firstInRange))
            firstInRange = tag;
    });
    expectEq(target, firstInRange, "first_shot: the first small monster in range is the one shot");

    // Sounds are counted from the last of the frame snapshots.
    const int tagsBefore =
        static_cast<int>(num(field(load(folder, "frame_39.json").json, {"state", "projectileTagCounter"})));
    const Snapshot later = load(folder, "later.json");
    // The counter runs on from the start of the battle, so the shots since the last frame snapshot
    // are a difference. With 3 shots before and 20 after, the magazine must hold 100 - 3 - 20 =
    // 77, and 20 sounds must be listed.
    const int moreTags =
        static_cast<int>(num(field(later.json, {"state", "projectileTagCounter"}))) - tagsBefore;
    const int ammo = static_cast<int>(num(field(later.json, {"state", "slot1Ammo"})));
    expect(moreTags > 0, "later: the gun kept firing");
    expectEq(ammo, 100 - tagsBefore - moreTags, "later: one unit a shot");
    expectEq(effectCount(later, "weaponmachingun.wav"), moreTags, "later: one sound a shot");
    expectEq(nodesWithText(later, "Ammo: " + std::to_string(ammo)).size(), 1,
             "later: the label shows the count");
    expectEq(field(later.json, {"state", "slot2Ammo"}), 25, "later: slot 2 untouched");

    const Snapshot switched = load(folder, "switched.json");
    expectEq(field(switched.json, {"state", "weaponInUse"}), 3, "switched: the rocket is in use");
    expectEq(field(switched.json, {"state", "turretFrameName"}), "weap_rocket.png", "switched: turret");
    expect(effectsHave(switched, "button.wav"), "switched: the panel clicks");
    // The expected number is taken from the same snapshot, because the rocket may already have
    // fired by then.
    expectEq(nodesWithText(switched, "Ammo: " + std::to_string(static_cast<int>(
                                                    num(field(switched.json, {"state", "slot2Ammo"})))))
                 .size(),
             1, "switched: the main label shows slot 2");
}

// A search by picture also finds sprites with the same image, so the type is checked to accept the
// button alone. It must be both visible and enabled, which means the player can use it.
bool itemShown(const Snapshot& s, const std::string& image) {
    for (const Json& item : nodesShowing(s, image))
        if (item.value("type", "") == "MenuItemImage" && item.value("visible", false) &&
            item.value("enabled", false))
            return true;
    return false;
}

// Follows the items from the shop before the battle into their use: two purchases and a refusal,
// the shop closing when the battle starts, then the ammunition refill and the bomb. Counts in the
// running battle are compared with those in the store, which have to go down together.
void checkItemsShop(const std::string& folder) {
    const Snapshot shop = load(folder, "shop.json");
    const Snapshot bought = load(folder, "bought.json");
    const Snapshot started = load(folder, "started.json");
    const Snapshot refilled = load(folder, "refilled.json");
    const Snapshot flying = load(folder, "flying.json");
    const Snapshot landed = load(folder, "landed.json");

    expectEq(field(shop.json, {"scenes"}), Json::array({"MapScene", "HelloWorld"}), "shop: the battle");
    expectEq(state(shop, "itemsActive"), true, "shop: items after the tutorial");
    expect(itemShown(shop, "buy_ammo.png") && itemShown(shop, "buy_bomb.png"), "shop: both buy buttons");
    expect(!nodesWithText(shop, "250").empty(), "shop: the stored crystals shown");

    expectEq(field(bought.json, {"store", "crystals"}), 50, "bought: 250 - 2 x 100");
    expectEq(field(bought.json, {"store", "item2"}), 1, "bought: one refill stored");
    expectEq(field(bought.json, {"store", "item3"}), 1, "bought: one bomb stored");
    expectEq(state(bought, "ammoItemCount"), 1, "bought: refill count");
    expectEq(state(bought, "bombCount"), 1, "bought: bomb count");
    // After two purchases 50 crystals are left, too few for a third at 100, so the error sound has
    // to be there beside the button's.
    expect(effectsHave(bought, "button.wav") && effectsHave(bought, "error.wav"),
           "bought: two sales and one refusal");

    expectEq(state(started, "engineStarted"), true, "started");
    expect(itemShown(started, "ammo_item.png") && itemShown(started, "bomb_test.png"),
           "started: items usable");
    expect(!itemShown(started, "buy_ammo.png") && !itemShown(started, "buy_bomb.png"),
           "started: the shop closed");

    expectEq(state(refilled, "slot1Ammo"), 43, "refilled: 3 + a full 40");
    expectEq(state(refilled, "ammoItemCount"), 0, "refilled: the refill used");
    expectEq(field(refilled.json, {"store", "item2"}), 0, "refilled: stored");
    expect(effectsHave(refilled, "powerup.wav"), "refilled: the sound");
    expect(!itemShown(refilled, "ammo_item.png"), "refilled: the last refill's button is gone");

    expectEq(spritesShowing(flying, "bomb_split_1.png").size(), 1, "flying: the bomb in the air");
    // The store's count drops while the bomb is still in the air, not when it lands.
    expectEq(field(flying.json, {"store", "item3"}), 0, "flying: the bomb used");
    expectEq(spritesShowing(landed, "bomb_split_1.png").size(), 0, "landed: the bomb is gone");
}

// Visible nodes showing `text`.
std::vector<Json> visibleWithText(const Snapshot& s, const std::string& text) {
    std::vector<Json> found;
    // Each node's own flag is read; a label under a hidden parent would still be in the list.
    for (const Json& n : nodesWithText(s, text))
        if (n["visible"] == true) found.push_back(n);
    return found;
}

// The window's advertising provider run headless: the stand-in video drawn over the result, its
// countdown on the clock, its reward when watched to the end, and nothing when closed early.
void checkVideoStandIn(const std::string& folder, const std::vector<std::string>& args) {
    // The window size is taken when both numbers are given and is 960 x 640 otherwise. It is
    // needed for the check that the CLOSE button fits on the screen.
    const double width = args.size() > 1 ? std::stod(args[0]) : 960;
    const double height = args.size() > 1 ? std::stod(args[1]) : 640;
    const Snapshot offer = load(folder, "offer.json");
    expectEq(state(offer, "videoReady"), true, "offer: the video downloaded on the clock, unscripted");
    expectEq(state(offer, "offerPanel"), "offer", "offer: the panel");
    const double before = num(state(offer, "runScore"));
    const double bankedBefore = num(field(offer.json, {"store", "crystals"}));

    // Two kinds of run share this function, and the snapshot they left behind tells them apart. If
    // closed.json exists the video was closed early, so the checks for a paid reward are skipped.
    if (std::filesystem::exists(folder + "/closed.json")) {
        const Snapshot closed = load(folder, "closed.json");
        expect(visibleWithText(closed, "REWARDED VIDEO").empty(), "closed: the stand-in is gone");
        expect(logHas(closed, "[POKKT-CPP] video skipped"), "closed: the video skipped");
        expectEq(num(state(closed, "runScore")), before, "closed: no reward");
        expectEq(state(closed, "rewardsBanked"), 0, "closed: nothing banked");
        return;
    }
    const Snapshot playing = load(folder, "playing.json");
    const Snapshot counting = load(folder, "counting.json");
    const Snapshot watched = load(folder, "watched.json");
    expect(visibleWithText(playing, "REWARDED VIDEO").size() == 1, "playing: the stand-in's title");
    expect(visibleWithText(playing, "5").size() == 1, "playing: the countdown starts at 5");
    expect(visibleWithText(counting, "3").size() == 1, "counting: 3 s left after 2 s");
    const auto close = visibleWithText(playing, "CLOSE");
    expect(!close.empty(), "playing: the CLOSE button");
    for (const Json& c : close) {
        // The box is x, y, width and height in window points, so the right and top edges are sums
        // of two entries.
        const Json box = c["box"];
        expect(box[0].get<double>() >= 0 && box[1].get<double>() >= 0 &&
                   box[0].get<double>() + box[2].get<double>() <= width &&
                   box[1].get<double>() + box[3].get<double>() <= height,
               "playing: CLOSE inside the screen: " + box.dump());
        expect(box[3].get<double>() >= 14, "playing: CLOSE readable: " + box.dump());
    }
    expect(logHas(playing, "ads: playing the stand-in video for 5.0 s"), "playing: logged");
    expectEq(num(state(playing, "runScore")), before, "playing: nothing paid yet");

    expect(visibleWithText(watched, "REWARDED VIDEO").empty(), "watched: the stand-in is gone");
    // The reward is measured as a difference from the offer, so the check does not depend on what
    // the run had scored or the save had held.
    expectEq(num(state(watched, "runScore")) - before, 50, "watched: the reward joins the run score");
    expectEq(state(watched, "rewardsBanked"), 50, "watched: the reward banked");
    expectEq(num(field(watched.json, {"store", "crystals"})) - bankedBefore, 50, "watched: in the save");
    expectEq(state(watched, "offerPanel"), "result", "watched: the panel thanks");
}

// Follows a rewarded video after a finished run: offered, rewarded, rewarded a second time and
// closed. The second report of the same reward must change neither the run score nor the save.
void checkVideoReward(const std::string& folder) {
    const Snapshot offer = load(folder, "offer.json");
    const Snapshot reward = load(folder, "reward.json");
    const Snapshot repeated = load(folder, "repeated.json");
    const Snapshot closed = load(folder, "closed.json");

    expectEq(state(offer, "videoReady"), true, "offer: the video downloaded");
    expectEq(state(offer, "gameOver"), true, "offer: the run is over");
    expectEq(state(offer, "offerPanel"), "offer", "offer: the panel");
    expect(!nodesWithText(offer, "WATCH VIDEO FOR FREE CRYSTALS").empty(), "offer: the panel's text");
    // Kept from the offer, so the 50 can be checked as a gain and not as a fixed score.
    const Json before = state(offer, "runScore");

    expectEq(state(reward, "offerPanel"), "result", "reward: the result");
    expectEq(num(state(reward, "runScore")) - num(before), 50, "reward: +50 in the run score");
    expect(!nodesWithText(reward, "THANK YOU FOR WATCHING +50 CRYSTALS").empty(), "reward: the thanks");
    expect(logHas(reward, "[POKKT-CPP] Coins earned from video: 50"), "reward: logged");
    expectEq(field(reward.json, {"store", "crystals"}), 50,
             "reward: banked, since the result had banked the run");

    expectEq(state(repeated, "runScore"), state(reward, "runScore"), "repeated: paid once");
    expectEq(field(repeated.json, {"store", "crystals"}), 50, "repeated: banked once");

    expectEq(state(closed, "offerPanel"), "hidden", "closed: the panel is gone");
    expectEq(state(closed, "recount"), false, "closed: the recount was taken");
    // The reward raised the total after the result had been counted, so the count-up has to start
    // again once the panel is closed.
    expectEq(state(closed, "counting"), true, "closed: the result counts again");
}

// Checks that the video panel takes the taps meant for the screen beneath it. PLAY AGAIN is tried
// under the offer and under the thanks without effect, and works after the panel is closed, which
// shows that the earlier taps were blocked and not just misplaced.
void checkVideoOfferModal(const std::string& folder) {
    const Snapshot underOffer = load(folder, "under_offer.json");
    const Snapshot underThanks = load(folder, "under_thanks.json");
    const Snapshot closed = load(folder, "closed.json");
    // Each snapshot is paired with the panel that should still be open in it.
    for (const auto& [snapshot, panel] :
         {std::pair{&underOffer, "offer"}, std::pair{&underThanks, "result"}}) {
        const std::string at = std::string("under the ") + panel + ": ";
        expectEq(snapshot->json["scenes"], Json::array({"HelloWorld"}),
                 at + "PLAY AGAIN beneath did not leave");
        expectEq(state(*snapshot, "offerPanel"), panel, at + "the panel stays");
    }
    expectEq(field(underThanks.json, {"store", "crystals"}), 50, "under the thanks: the reward was paid");
    // Any other list of scenes is accepted, since the point is that the battle was left and not
    // where the player went.
    expect(closed.json["scenes"] != Json::array({"HelloWorld"}), "closed: PLAY AGAIN leaves the battle");
}

// Checks the lists that keep one entry for each small monster, and what happens when a single
// entry is set from outside. A monster put to 0 hit points counts as dead but not as killed, so it
// earns no score and does not move the wave on.
void checkHitsAndDrops(const std::string& folder) {
    const Snapshot early = load(folder, "early.json");
    const Snapshot later = load(folder, "later.json");
    const Snapshot lost = load(folder, "lost.json");
    const Json& small = field(early.json, {"state", "kinds", "small"});
    expect(small["hitPoints"].is_array() && small["lastHitBy"].is_array(), "per-tag lists are arrays");
    // A monster's index in the list is the order it came in, so the list grows with the spawn
    // count and entries stay after a death.
    expectEq(small["hitPoints"].size(), small["spawnCount"], "one hit-point entry per small monster spawned");
    expectEq(small["lastHitBy"].size(), small["spawnCount"], "one last-hit entry per small monster spawned");
    expect(small["spawnCount"].get<int>() >= 5, "a first burst of small monsters came in");
    // The value -1 stands for "no shot yet"; any other value would mean that a hit had been
    // counted.
    for (const Json& last : small["lastHitBy"]) expectEq(last, -1, "no shot has counted against a monster");
    const Json& drops = field(early.json, {"state", "drops"});
    expect(drops["crates"].get<int>() >= 1, "the first crate came with the first running frame");
    expectEq(drops["partTypes"], Json::array(), "no part dropped");
    expect(drops["nextCrateTime"].get<double>() > field(early.json, {"state", "battleClock"}).get<double>(),
           "the next crate is due later");

    const Json& smallLater = field(later.json, {"state", "kinds", "small"});
    expectEq(smallLater["hitPoints"][0], 0.0, "the set reached one entry of the list");
    // One fewer than were spawned: the single entry set to 0 is the whole difference.
    expectEq(smallLater["alive"], smallLater["spawnCount"].get<int>() - 1, "the monster at 0 counts as dead");
    expectEq(smallLater["killed"], 0, "a set is not a kill");
    expectEq(field(later.json, {"state", "waveKillCount"}), 0, "no kill counted");
    expectEq(field(later.json, {"state", "runScore"}), 0, "no score");
    expectEq(field(later.json, {"state", "gameOver"}), false, "the invulnerable pod lives");

    expectEq(field(lost.json, {"state", "gameOver"}), true, "a live monster reaching the pod ends the run");
    expectEq(field(lost.json, {"state", "battleRunning"}), false, "the battle stops");
}

// Every text a player reads is large enough on a phone and whole on the screen: each visible
// label's size, scaled to the window and to the 640-point design height, is at least
// kReadableEm (capitals about 14 px tall at 960 x 640), and its box lies inside the window. On
// the map, the planets are whole on the screen too. ARGS: the window's width and height.
constexpr double kReadableEm = 19.0;

// Goes through the dumped screens with its own recursive visitor, because whether a node is seen
// depends on the nodes above it, which walk does not pass down.
void checkReadable(const std::string& folder, const std::vector<std::string>& args) {
    if (args.size() < 2) {
        expect(false, "readable: the window's width and height are needed");
        return;
    }
    const double W = std::stod(args[0]);
    const double H = std::stod(args[1]);
    const auto inside = [W, H](const Json& box) {
        const double x = box[0], y = box[1], w = box[2], h = box[3];
        // Half a point of slack on each side, so an edge that rounding puts just outside does not
        // fail.
        return x >= -0.5 && y >= -0.5 && x + w <= W + 0.5 && y + h <= H + 0.5;
    };
    int labels = 0;
    // Every snapshot the run dumped on its way (the program's own end.json aside).
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".json" && file != "end.json") names.push_back(file);
    }
    // The folder is listed in no particular order, so sorting keeps the messages in the same order
    // from run to run.
    std::sort(names.begin(), names.end());
    expect(names.size() >= 2, "readable: the run dumped its screens");
    for (const std::string& file : names) {
        const char* name = file.c_str();
        const Snapshot snap = load(folder, name);
        // A std::function held by name, so that the lambda can call itself for the children.
        std::function<void(const Json&, bool)> visit = [&](const Json& node, bool shown) {
            if (!node.is_object()) return;
            // Once a node is hidden or fully transparent, everything under it counts as hidden
            // too. A node without these values is taken as not shown.
            shown = shown && node.value("visible", false) && node.value("opacity", 0.0) > 0;
            const std::string text = node.value("text", std::string());
            if (shown && node.contains("fontSize") && !text.empty()) {
                ++labels;
                const Json& box = node["box"];
                const double height = node.value("height", 0.0);
                // The box height over the node's own height is the scale on the screen, and 640 /
                // H brings it back to the design height. A size 24 label of height 30, drawn 22.5
                // high in a 480-point window, gives 24 x 0.75 x 1.333 = 24. A label without height
                // gives 0 and fails.
                const double em =
                    height > 0 ? node["fontSize"].get<double>() * box[3].get<double>() / height * (640.0 / H)
                               : 0;
                expect(em >= kReadableEm, std::string(name) + ": '" + text + "' is " + std::to_string(em) +
                                              " points, under " + std::to_string(kReadableEm));
                expect(inside(box), std::string(name) + ": '" + text + "' leaves the screen: " + box.dump());
            }
            const std::string picture = pictureOf(node);
            // The ending itself has 10 characters, so the length test asks for at least one more
            // in front of it.
            if (shown && picture.size() > 10 && picture.ends_with("_world.png"))
                expect(inside(node["box"]), std::string(name) + ": " + picture + " leaves the screen");
            if (node.contains("children"))
                for (const Json& child : node["children"]) visit(child, shown);
        };
        visit(snap.json.value("nodes", Json::object()), true);
    }
    // A run whose screens had no labels would pass each check above without testing anything. At
    // least two labels a screen on average are required: 6 for 3 snapshots.
    expect(labels >= 2 * static_cast<int>(names.size()),
           "the screens show their labels (" + std::to_string(labels) + " seen)");
}

// Runs the one check that belongs to the scenario's name. The exit status is 0 when all
// expectations held, 1 when some failed and 2 when the command line was wrong, so a mistyped
// scenario differs from a failed one.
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
    } else if (scenario == "numbers_at_int_limit") {
        checkNumbersAtIntLimit(folder);
    } else if (scenario == "steering") {
        checkSteering(folder);
    } else if (scenario == "tap_speed") {
        checkTapSpeed(folder);
    } else if (scenario == "hint_lock") {
        checkHintLock(folder);
    } else if (scenario == "lost_continued_banked") {
        checkLostContinuedBanked(folder);
    } else if (scenario == "hangar_to_battle") {
        checkHangarToBattle(folder);
    } else if (scenario == "background") {
        checkBackground(folder);
    } else if (scenario == "bonus_stage") {
        checkBonusStage(folder);
    } else if (scenario == "portal_covered") {
        checkPortalCovered(folder);
    } else if (scenario == "weapons_fire") {
        checkWeaponsFire(folder);
    } else if (scenario == "key_steering") {
        checkKeySteering(folder);
    } else if (scenario == "pause_freeze") {
        checkPauseFreeze(folder);
    } else if (scenario == "headless_keeps_settings") {
        checkHeadlessKeepsSettings(folder);
    } else if (scenario == "settings_broken") {
        checkSettingsBroken(folder);
    } else if (scenario == "escape_back") {
        checkEscapeBack(folder);
    } else if (scenario == "items_shop") {
        checkItemsShop(folder);
    } else if (scenario == "video_reward") {
        checkVideoReward(folder);
    } else if (scenario == "readable_design" || scenario == "readable_phone" ||
               scenario == "readable_bonus") {
        // Three scenarios share one check; they differ in the snapshots their folder holds and the
        // size passed along.
        checkReadable(folder, rest);
    } else if (scenario == "video_stand_in" || scenario == "video_stand_in_phone" ||
               scenario == "video_stand_in_closed") {
        checkVideoStandIn(folder, rest);
    } else if (scenario == "video_offer_modal") {
        checkVideoOfferModal(folder);
    } else if (scenario == "ads_configured") {
        checkAdsConfigured(folder, rest);
    } else {
        std::fprintf(stderr, "unknown scenario '%s'\n", scenario.c_str());
        return 2;
    }
    if (failures == 0) std::printf("%s: all checks passed\n", scenario.c_str());
    return failures == 0 ? 0 : 1;
}
