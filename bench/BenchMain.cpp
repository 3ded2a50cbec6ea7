// Runs the editor's paths and their floors in one process. First Google Benchmark's table of
// each on its own; then the targets, from a paired run: editor and floor take turns in short
// stretches of the same number of iterations, and the ratio is the median of the stretches'
// ratios, so that load from elsewhere on the machine, which comes and goes over milliseconds
// to seconds, falls on both sides of nearly every pair alike. The paired run times the CPU
// time of this thread, the system calls included: every path here runs on it alone, and a
// stretch that another process took the CPU from in the middle counts only what it ran.
#include "Steps.h"
#include "TargetLine.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// The console table as usual, and which benchmarks were asked for.
class NotingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved run reads as plain text.
    NotingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            mSeen.insert(run.run_name.str());
        ConsoleReporter::ReportRuns(runs);
    }

    bool ran(const std::string &name) const { return mSeen.count(name) > 0; }

private:
    std::set<std::string> mSeen;
};

void registerStep(const char *name, std::unique_ptr<Step> (*make)()) {
    benchmark::RegisterBenchmark(name, [make](benchmark::State &state) {
        static std::string message;
        const std::unique_ptr<Step> step = make();
        if (message = step->problem(); !message.empty()) {
            state.SkipWithError(message.c_str());
            return;
        }
        for (auto _ : state)
            step->run(1);
        step->settle();
        if (message = step->fault(); !message.empty())
            state.SkipWithError(message.c_str());
    });
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds per run over count runs; the settling after them is not timed.
double timed(Step &step, long count) {
    const double start = now();
    step.run(count);
    const double seconds = (now() - start) / double(count);
    step.settle();
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Paired {
    double editor = NAN;
    double floor = NAN;
    double ratio = NAN;
    std::string problem;
};

constexpr int Rounds = 201;
constexpr double StretchSeconds = 0.002;

Paired runPaired(const StepPair &pair) {
    Paired result;
    const std::unique_ptr<Step> editor = pair.editor();
    const std::unique_ptr<Step> floor = pair.floor();
    result.problem = editor->problem().empty() ? floor->problem() : editor->problem();
    if (!result.problem.empty())
        return result;
    // Whatever showing the two windows left to do is done first; then both are warmed, and the
    // stretches sized to about StretchSeconds of the editor's path.
    editor->settle();
    floor->settle();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    timed(*floor, 100);
    const long count = std::max(1L, long(StretchSeconds / timed(*editor, 100)));
    std::vector<double> editorTimes, floorTimes, ratios;
    for (int round = 0; round < Rounds; ++round) {
        // Turn about, so that neither always runs in the other's wake.
        const bool editorFirst = round % 2 == 0;
        const double first = timed(editorFirst ? *editor : *floor, count);
        const double second = timed(editorFirst ? *floor : *editor, count);
        editorTimes.push_back(editorFirst ? first : second);
        floorTimes.push_back(editorFirst ? second : first);
        ratios.push_back(editorTimes.back() / floorTimes.back());
    }
    result.problem = editor->fault().empty() ? floor->fault() : editor->fault();
    if (result.problem.empty()) {
        result.editor = median(editorTimes);
        result.floor = median(floorTimes);
        result.ratio = median(ratios);
    }
    return result;
}

} // namespace

int main(int argc, char **argv) {
    const std::string targetsFile = takeTargetsFile(argc, argv);
    for (const StepPair &pair : stepPairs()) {
        registerStep(pair.editorName, pair.editor);
        registerStep(pair.floorName, pair.floor);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The editor's windows need the application object; under the offscreen platform they
    // paint into memory like any other.
    QApplication app(argc, argv);

    NotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A target whose editor benchmark was filtered out of this run is left out; one whose
    // paired run failed is a MISS.
    std::printf("\nPaired, %d turns each, thread CPU time; medians per run, and the median of "
                "the turns' ratios\n%-14s%14s%14s%8s\n",
                Rounds, "path", "editor ns", "floor ns", "ratio");
    std::vector<TargetLine> lines;
    for (const StepPair &pair : stepPairs()) {
        if (!reporter.ran(pair.editorName))
            continue;
        const Paired paired = runPaired(pair);
        if (!paired.problem.empty())
            std::printf("%-14s %s\n", pair.target, paired.problem.c_str());
        else
            std::printf("%-14s%14.0f%14.0f%8.2f\n", pair.target, paired.editor * 1e9,
                        paired.floor * 1e9, paired.ratio);
        lines.push_back({pair.target, paired.ratio, pair.limit});
    }
    std::printf("\n");
    std::fflush(stdout);
    if (!writeTargetLines(lines, targetsFile)) {
        std::cerr << "cannot write the target lines to " << targetsFile << '\n';
        return 1;
    }
    return 0;
}
