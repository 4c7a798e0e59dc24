#pragma once

// A console reporter that also prints the rows of the one table scripts/bench collects: a figure
// (a benchmark's time) against its anchor (the fastest of one or more bare benchmarks), each row a
// line "| what | figure | anchor | ratio | goal |" where ratio = anchor time / figure time, so 1 is
// as fast as the anchor and more is faster.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RatioRow {
    std::string what;
    std::string figure;                // benchmark name
    std::vector<std::string> anchors;  // the fastest of them is the anchor
    std::string goal;
};

class RatioTableReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioTableReporter(std::vector<RatioRow> rows) : rows_(std::move(rows)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Iteration || median)
                msPerRun_[r.run_name.str()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const RatioRow& row : rows_) {
            const auto figure = msPerRun_.find(row.figure);
            double anchor = std::numeric_limits<double>::infinity();
            std::string anchorName;
            for (const std::string& a : row.anchors) {
                const auto it = msPerRun_.find(a);
                if (it != msPerRun_.end() && it->second < anchor) anchor = it->second, anchorName = a;
            }
            if (figure == msPerRun_.end() || anchorName.empty()) continue;
            std::printf("| %s | %.3f %s | %.3f %s (%s) | %.2f x | %s |\n", row.what.c_str(), figure->second,
                        unit(), anchor, unit(), anchorName.c_str(), anchor / figure->second,
                        row.goal.c_str());
        }
    }

private:
    static const char* unit() { return "ms"; }
    std::vector<RatioRow> rows_;
    std::map<std::string, double> msPerRun_;
};

// Runs the benchmarks of this program with the table reporter.
inline int runWithTable(int argc, char** argv, std::vector<RatioRow> rows) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioTableReporter reporter(std::move(rows));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
