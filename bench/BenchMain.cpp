// Runs the editor's benchmarks and their baselines in one process, prints Google Benchmark's
// table, then one line per target: the editor's median time over its baseline's.
#include "BenchNames.h"
#include "TargetLine.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// The console table as usual, and the real time per iteration (in seconds) of every
// benchmark kept aside: the median when repetitions are asked for, else the one run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved run reads as plain text.
    CollectingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            mSeen.insert(run.run_name.str());
            if (run.error_occurred)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                mMedians[name] = seconds;
            else if (run.run_type == Run::RT_Iteration)
                mSingles[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool ran(const std::string &name) const { return mSeen.count(name) > 0; }

    // NaN for a benchmark that failed.
    double seconds(const std::string &name) const {
        if (const auto m = mMedians.find(name); m != mMedians.end())
            return m->second;
        if (const auto s = mSingles.find(name); s != mSingles.end())
            return s->second;
        return NAN;
    }

private:
    std::map<std::string, double> mMedians;
    std::map<std::string, double> mSingles;
    std::set<std::string> mSeen;
};

} // namespace

int main(int argc, char **argv) {
    const std::string targetsFile = takeTargetsFile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The editor's windows need the application object; under the offscreen platform they
    // paint into memory like any other.
    QApplication app(argc, argv);

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A target whose own benchmark was filtered out of this run is left out; one that failed,
    // or whose baseline did not run, is a MISS.
    std::vector<TargetLine> lines;
    auto check = [&](const char *name, const char *editor, const char *baseline, double target) {
        if (reporter.ran(editor))
            lines.push_back({name, reporter.seconds(editor) / reporter.seconds(baseline), target});
    };
    using namespace BenchName;
    check("DrawLevel", DrawLevel, DrawLevelBaseline, 1.5);
    check("PointerMove", PointerMove, PointerMoveBaseline, 1.3);
    check("LevelChange", LevelChange, LevelChangeBaseline, 1.3);
    check("SaveAll", SaveAll, SaveAllBaseline, 1.3);
    std::cout << '\n';
    if (!writeTargetLines(lines, targetsFile)) {
        std::cerr << "cannot write the target lines to " << targetsFile << '\n';
        return 1;
    }
    return 0;
}
