/*
 * Lets the autoplayer play run after run without a display loop, writes a CSV row for each run as
 * it ends, then prints a table by zone. Each pass of the main loop queues the bot's input,
 * advances a virtual clock and steps the director by one frame. Runs that newly appear in the
 * bot's tally are joined with the values the store holds at that moment and added to their zone's
 * totals. The table is built from those totals once the loop has ended.
 */
#include "bot/campaign.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "bot/autoplayer.h"
#include "engine/audio/recording_audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/store/key_value_store.h"
#include "game/ads/ad_service.h"
#include "runtime.h"

namespace {

// Autoplayer::playMap also starts its search at zone 4, so the two have to change together.
constexpr int kZones = 4;

// The hangar's purchases as the save holds them.
struct Hangar {
    int mgRank = 0, laserRank = 0, rocketRank = 0, mgForm = 0, laserForm = 0, rocketForm = 0, pod = 1;
    long crystals = 0, spent = 0;
    int ammoItems = 0, bombs = 0;
};

// The pod version is raised to at least 1 and item counts to at least 0, so a stored 0 reads as
// pod 1 and a negative count as none.
Hangar readSave(const eng::KeyValueStore& store) {
    Hangar h;
    h.mgRank = store.getInteger("mg_rank");
    h.laserRank = store.getInteger("laser_rank");
    h.rocketRank = store.getInteger("rocket_rank");
    h.mgForm = store.getInteger("weapon1");
    h.laserForm = store.getInteger("weapon2");
    h.rocketForm = store.getInteger("weapon3");
    h.pod = std::max(1, static_cast<int>(store.getInteger("podVersion")));
    h.crystals = store.getInteger("crystals");
    h.spent = store.getInteger("spentCrystals");
    h.ammoItems = std::max(0, static_cast<int>(store.getInteger("item2")));
    h.bombs = std::max(0, static_cast<int>(store.getInteger("item3")));
    return h;
}

// The form is clamped, so 5 for weapon 0 gives "CANNON"; the weapon is not, and must be 0, 1 or 2.
const char* formName(int weapon, int form) {
    static const char* names[3][3] = {
        {"MG", "MINI GUN", "CANNON"}, {"LASER", "PRISM", "YAMATO"}, {"ROCKET", "MLRS", "NUCLEAR"}};
    return names[weapon][std::clamp(form, 0, 2)];
}

// A win is tested first, then an empty cause. Otherwise the text after "_monster_" (9 characters)
// is kept: "x_monster_y" gives "y", and a cause without that marker is returned whole.
std::string causeOf(const BotRun& r) {
    if (r.zoneCompleted) return "won";
    if (r.deathCause.empty()) return "unfinished";
    const auto at = r.deathCause.find("_monster_");
    return at == std::string::npos ? r.deathCause : r.deathCause.substr(at + 9);
}

// Covers a zone's runs up to and including the one that completes it; later runs there leave it
// unchanged. The hangar is filled only at completion.
struct ZoneTally {
    int runs = 0;
    double battleSeconds = 0;
    long crystals = 0;
    int bestWave = 0;
    bool completed = false;
    long completedAtFrame = 0;
    Hangar hangar;
    std::map<std::string, int> causes;
};

}  // namespace

// Returns 1 when the run limit, the CSV file or the launch fails, and 0 otherwise, even if no zone
// was completed.
int runCampaign(const Options& base, const CampaignOptions& campaign) {
    if (campaign.maxRuns < 1) {
        std::fprintf(stderr, "podstorm sim: --max-runs is at least 1\n");
        return 1;
    }
    eng::setLogEcho(false);
    const std::string path = campaign.csv.empty() ? "sim-campaign.csv" : campaign.csv;
    std::ofstream csv(path, std::ios::trunc);
    if (!csv) {
        std::fprintf(stderr, "podstorm sim: cannot write '%s'\n", path.c_str());
        return 1;
    }
    Options options = base;
    options.save = ":memory:";
    options.bot = true;  // the autoplayer plays: the player's settings are only read
    eng::VirtualClock clock;
    Runtime runtime(options, clock, std::make_unique<eng::RecordingAudio>(resolveSound));
    // The same seed goes to the game's global generator and to the bot's own, which draw
    // separately.
    eng::globalRandom().seed(campaign.seed);
    std::string error;
    if (!runtime.launch("", &error)) {
        std::fprintf(stderr, "podstorm sim: %s\n", error.c_str());
        return 1;
    }
    Autoplayer bot(campaign.seed);
    // The pause menu's buttons write the player's settings file, so the bot is kept from opening
    // it.
    bot.setPausing(false);
    bot.playAdPlatform([](const std::string& event, const std::string& payload) {
        ads::deliverAdEvent(event, payload, nullptr);
    });
    auto& director = runtime.director();
    auto& store = runtime.store();
    csv << "run,zone,waves_reached,score,crystals,seconds,continues,end,zone_completed,carriers_beaten,"
           "mg_rank,mg_form,rocket_rank,rocket_form,pod_version,crystals_after,minute\n";
    // Slot 0 stays unused, so a zone's number is its index.
    std::vector<ZoneTally> zones(kZones + 1);
    size_t counted = 0;
    // A run lasts minutes; no session of this many runs needs more than half an hour a run.
    const long cap = static_cast<long>(campaign.maxRuns) * 30 * 3600;
    long frame = 0;
    auto allDone = [&] { return store.getInteger("accomplishedZone") > kZones; };
    for (; frame < cap && !director.isQuitRequested(); ++frame) {
        // Input must be queued before the step for this frame to act on it.
        bot.beforeFrame(director);
        clock.advanceFrame();
        director.stepFrame(kFrameSeconds);
        const auto& runs = bot.tally().runs;
        // Most frames end no run and stop here, so the tests for being done, further down, are
        // made only after a new run has been counted.
        if (runs.size() == counted) continue;
        eng::takeLogLines();
        for (; counted < runs.size(); ++counted) {
            const BotRun& r = runs[counted];
            // Only the totals use the clamped zone; the CSV row shows the run's own number.
            const int z = std::clamp(r.zone, 1, kZones);
            ZoneTally& zt = zones[z];
            // Shows the save when the run is counted. Purchases made later appear in the next
            // run's row.
            const Hangar h = readSave(store);
            if (!zt.completed) {
                ++zt.runs;
                zt.battleSeconds += r.seconds;
                zt.crystals += r.crystalsBanked;
                zt.bestWave = std::max(zt.bestWave, r.wavesReached);
                ++zt.causes[causeOf(r)];
                if (r.zoneCompleted) {
                    zt.completed = true;
                    zt.completedAtFrame = frame;
                    zt.hangar = h;
                }
            }
            csv << counted + 1 << ',' << r.zone << ',' << r.wavesReached << ',' << r.score << ','
                << r.crystalsBanked << ',' << r.seconds << ',' << r.continuesBought << ',' << causeOf(r)
                << ',' << (r.zoneCompleted ? 1 : 0) << ',' << r.carriersBeaten << ',' << h.mgRank << ','
                << formName(0, h.mgForm) << ',' << h.rocketRank << ',' << formName(2, h.rocketForm) << ','
                << h.pod << ',' << h.crystals << ',' << static_cast<double>(frame) / 3600 << '\n';
        }
        if (allDone() || static_cast<int>(runs.size()) >= campaign.maxRuns) break;
    }
    // A run still open when the loop stops joins the total printed next, but gets no CSV row and
    // no place in the zone table.
    bot.finish(director);
    const auto& runs = bot.tally().runs;
    std::printf("campaign: seed %ld, %zu runs, %.1f game minutes, zones completed %d of %d\n", campaign.seed,
                runs.size(), static_cast<double>(frame) / 3600,
                static_cast<int>(std::count_if(zones.begin(), zones.end(),
                                               [](const ZoneTally& z) { return z.completed; })),
                kZones);
    std::printf(
        "| zone | completed | runs | battle minutes | game minutes | best wave | hangar at completion | "
        "crystals/min | how runs ended |\n");
    // Game minutes are measured from the previous completed zone: completions at frames 36000 and
    // 90000 give 10 and then 15 minutes, at 3600 frames a minute. A zone not completed leaves the
    // mark where it was.
    long previousEnd = 0;
    for (int z = 1; z <= kZones; ++z) {
        const ZoneTally& zt = zones[z];
        std::string causes;
        for (const auto& [cause, count] : zt.causes)
            causes += (causes.empty() ? "" : ", ") + cause + " " + std::to_string(count);
        std::string hangar = "-";
        if (zt.completed) {
            const Hangar& h = zt.hangar;
            char text[200];
            std::snprintf(
                text, sizeof text, "%s %d, %s %d, %s %d, pod %d, %ld banked, %ld spent, items %d+%d",
                formName(0, h.mgForm), h.mgRank, formName(1, h.laserForm), h.laserRank,
                formName(2, h.rocketForm), h.rocketRank, h.pod, h.crystals, h.spent, h.ammoItems, h.bombs);
            hangar = text;
        }
        const double minutes =
            zt.completed ? static_cast<double>(zt.completedAtFrame - previousEnd) / 3600 : 0;
        if (zt.completed) previousEnd = zt.completedAtFrame;
        // Crystals per minute are crystals * 60 / seconds, so 600 over 240 seconds gives 150; the
        // test avoids dividing by zero for a zone never played. The temporary string behind
        // c_str() lives until printf returns.
        std::printf("| %d | %s | %d | %.1f | %s | %d | %s | %.0f | %s |\n", z, zt.completed ? "yes" : "no",
                    zt.runs, zt.battleSeconds / 60,
                    zt.completed ? std::to_string(static_cast<int>(minutes + 0.5)).c_str() : "-", zt.bestWave,
                    hangar.c_str(), zt.battleSeconds > 0 ? zt.crystals * 60 / zt.battleSeconds : 0,
                    causes.empty() ? "-" : causes.c_str());
    }
    return 0;
}
