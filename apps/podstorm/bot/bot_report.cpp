/*
 * Prints a finished tally as plain text lines, each starting with "bot:", and changes nothing in
 * it.
 */
#include "bot/bot_report.h"

void printBotReport(const BotTally& tally, long frames, std::FILE* out) {
    std::fprintf(out, "bot: %ld frames, %.3f hours of game time\n", frames,
                 static_cast<double>(frames) / 60 / 3600);
    std::fprintf(out, "bot: screens visited: %zu\n", tally.screenFrames.size());
    // A look is taken on every third frame at most, so these counts add up to no more than a third
    // of the frames.
    for (const auto& [screen, seen] : tally.screenFrames)
        std::fprintf(out, "bot:   %-34s %ld looks\n", screen.c_str(), seen);
    long deaths = 0, completed = 0, continues = 0;
    for (const BotRun& r : tally.runs) {
        // Autoplayer::finish clears the death cause of a completed run, so no run counts as both
        // lost and completed.
        deaths += !r.deathCause.empty();
        completed += r.zoneCompleted;
        continues += r.continuesBought;
    }
    std::fprintf(out, "bot: runs played: %zu (lost %ld, zones completed %ld, continues bought %ld)\n",
                 tally.runs.size(), deaths, completed, continues);
    for (const auto& [milestone, frame] : tally.reached)
        std::fprintf(out, "bot: reached: %s (frame %ld)\n", milestone.c_str(), frame);
    std::fprintf(out, "bot: taps %ld, presses:", tally.taps);
    for (const auto& [name, count] : tally.presses) std::fprintf(out, " %s=%ld", name.c_str(), count);
    std::fprintf(out, "\n");
}
