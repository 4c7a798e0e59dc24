/*
 * Plays a batch of battles in one zone with the autoplayer and reduces them to a CSV file and a
 * one-row table. runSim checks the options and opens the CSV, then simulateRun builds a new clock,
 * runtime and bot for each run and copies out the first run in the bot's tally. The random
 * generator is global, so each run seeds it again before launching. A run that gives no result is
 * left out of the CSV and the statistics, and makes the exit code 1.
 */
#include "bot/sim.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include "bot/autoplayer.h"
#include "engine/audio/recording_audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/ads/ad_service.h"
#include "runtime.h"

namespace {

// 5400 frames: 90 seconds at 60 frames a second.
constexpr long kAfterRunFrames = 90L * 60;

// One run of the zone; false when the game could not start.
bool simulateRun(const Options& base, const SimOptions& sim, long seed, BotRun& out) {
    // A copy for each run, so the changes below do not reach the caller's options or the next run.
    Options options = base;
    options.save = ":memory:";
    options.bot = true;  // the autoplayer plays: the player's settings are only read
    eng::VirtualClock clock;
    Runtime runtime(options, clock, std::make_unique<eng::RecordingAudio>(resolveSound));
    // The store is filled before the launch, so the battle finds these values when it starts.
    runtime.store().setInteger("current_zone", sim.zone);
    runtime.store().setInteger("accomplishedZone", sim.zone);
    // What the main menu's set-up gives a fresh save, which a battle opened first has not had.
    runtime.store().setInteger("equip1", 1);
    runtime.store().setInteger("equip2", 3);
    runtime.store().setInteger("equips", 2);
    // Seeded after the runtime is built, so that random numbers drawn while building it cannot
    // shift the battle's sequence.
    eng::globalRandom().seed(seed);
    std::string error;
    if (!runtime.launch("battle", &error)) {
        std::fprintf(stderr, "podstorm sim: %s\n", error.c_str());
        return false;
    }
    Autoplayer bot(seed);
    bot.setPausing(false);
    bot.playAdPlatform([](const std::string& event, const std::string& payload) {
        ads::deliverAdEvent(event, payload, nullptr);
    });
    auto& director = runtime.director();
    // Minutes to frames: 30 minutes is 30 * 60 * 60 = 108000.
    const long cap = static_cast<long>(sim.maxRunMinutes * 60 * 60);
    long endedAt = -1;
    // The bound leaves room for the time after a run that ends just under the cap: one ending at
    // frame 107999 breaks off at 113399, the last frame that 108000 + 5400 allows.
    for (long frame = 0; frame < cap + kAfterRunFrames && !director.isQuitRequested(); ++frame) {
        bot.beforeFrame(director);
        clock.advanceFrame();
        director.stepFrame(kFrameSeconds);
        const auto& runs = bot.tally().runs;
        if (runs.size() == 1 && endedAt < 0) endedAt = frame;
        // A second run begun, or the time after the first is up: the first is told.
        if (runs.size() > 1 || (endedAt >= 0 && frame - endedAt >= kAfterRunFrames)) break;
        // Here the tally is still empty, so a run stopped by the cap is told only if finish()
        // below adds it; otherwise the function returns false.
        if (endedAt < 0 && frame >= cap) break;
    }
    bot.finish(director);
    if (bot.tally().runs.empty()) return false;
    out = bot.tally().runs.front();
    out.zone = sim.zone;
    return true;
}

// "zone3_monster_big" is a big monster in any zone.
std::string causeName(const BotRun& r) {
    // Winning is tested first, so a completed run counts as won even if it also holds a death
    // cause.
    if (r.zoneCompleted) return "won";
    if (r.deathCause.empty()) return "unfinished";
    // For "zone3_monster_big" the match is at 5 and the marker is 9 characters long, so the name
    // starts at 14: "big".
    const auto at = r.deathCause.find("_monster_");
    return at == std::string::npos ? r.deathCause : r.deathCause.substr(at + 9);
}

double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Takes its own copy because it sorts; the caller's order stays. For 3, 1, 2, 10 the middle pair
// is 2 and 3, giving 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// 300 in 90 seconds is 200 a minute; a run of no length gives 0 instead of a division by zero.
double perMinute(double amount, double seconds) { return seconds > 0 ? amount * 60 / seconds : 0; }

}  // namespace

int runSim(const Options& options, const SimOptions& sim) {
    if (sim.zone < 1 || sim.zone > 4 || sim.runs < 1) {
        std::fprintf(stderr, "podstorm sim: --zone is 1 to 4 and --runs at least 1\n");
        return 1;
    }
    eng::setLogEcho(false);
    const std::string path = sim.csv.empty() ? "sim-zone" + std::to_string(sim.zone) + ".csv" : sim.csv;
    // Opened before the first run, so a path that cannot be written fails before time goes into
    // playing.
    std::ofstream csv(path, std::ios::trunc);
    if (!csv) {
        std::fprintf(stderr, "podstorm sim: cannot write '%s'\n", path.c_str());
        return 1;
    }
    csv << "zone,run,seed,waves_reached,score,crystals,seconds,score_per_minute,crystals_per_minute,"
           "continues,death_cause,zone_completed,hangar_spending,carriers_beaten\n";
    std::vector<double> waves, scorePerMinute, crystalsPerMinute, spending;
    std::map<std::string, int> causes;
    int completed = 0, done = 0;
    for (int i = 0; i < sim.runs; ++i) {
        // Seeds are consecutive: starting at 1, the third run has seed 3 and can be played alone
        // with that seed and one run.
        const long seed = sim.seed + i;
        BotRun r;
        if (!simulateRun(options, sim, seed, r)) {
            std::fprintf(stderr, "podstorm sim: run %d (seed %ld) did not start a battle\n", i + 1, seed);
            continue;
        }
        eng::takeLogLines();
        ++done;
        const std::string cause = causeName(r);
        csv << r.zone << ',' << i + 1 << ',' << seed << ',' << r.wavesReached << ',' << r.score << ','
            << r.crystalsBanked << ',' << r.seconds << ','
            << perMinute(static_cast<double>(r.score), r.seconds) << ','
            << perMinute(static_cast<double>(r.crystalsBanked), r.seconds) << ',' << r.continuesBought << ','
            << cause << ',' << (r.zoneCompleted ? 1 : 0) << ',' << r.hangarSpending << ',' << r.carriersBeaten
            << '\n';
        waves.push_back(r.wavesReached);
        scorePerMinute.push_back(perMinute(static_cast<double>(r.score), r.seconds));
        crystalsPerMinute.push_back(perMinute(static_cast<double>(r.crystalsBanked), r.seconds));
        spending.push_back(static_cast<double>(r.hangarSpending));
        // A new cause starts at 0, and the map keeps causes in alphabetical order for the table.
        ++causes[cause];
        completed += r.zoneCompleted;
    }
    std::string causeText;
    for (const auto& [cause, count] : causes)
        causeText += (causeText.empty() ? "" : ", ") + cause + " " + std::to_string(count);
    std::printf(
        "| zone | runs | waves mean | waves median | waves max | score/min | crystals/min | "
        "completed | hangar spend mean | causes of the end |\n");
    // If no run gave a result the vectors are empty: mean and median return 0, and the test on
    // waves keeps max_element's end iterator from being read.
    std::printf("| %d | %d | %.1f | %.1f | %.0f | %.0f | %.0f | %d | %.0f | %s |\n", sim.zone, done,
                mean(waves), median(waves), waves.empty() ? 0 : *std::max_element(waves.begin(), waves.end()),
                mean(scorePerMinute), mean(crystalsPerMinute), completed, mean(spending), causeText.c_str());
    return done == sim.runs ? 0 : 1;
}
