// Start-up against a bare Qt window: runs each program as a child process many times, in
// turns, and compares the medians. The clock starts when this program spawns the child, so
// loading the libraries counts; "to main" shows how much of the time that was.
// Usage: tarvelo-bench-startup [--runs=N] [--targets=FILE]
#include "SampleRom.h"
#include "StartProbe.h"
#include "TargetLine.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Fields = std::map<std::string, long long>;

std::string ownFolder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string self(path, std::size_t(n));
    return self.substr(0, self.rfind('/'));
}

Fields parse(const std::string &line) {
    Fields fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string token = line.substr(at, end - at);
        if (const std::size_t eq = token.find('='); eq != std::string::npos)
            fields[token.substr(0, eq)] = std::atoll(token.c_str() + eq + 1);
        at = end + 1;
    }
    return fields;
}

// Runs the program once and returns its record, or nothing when it failed.
bool runOnce(const std::vector<std::string> &command, Fields &fields) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<char *> args;
    for (const std::string &arg : command)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, StartProbe::SpawnVariable, std::strlen(StartProbe::SpawnVariable)))
            envText.emplace_back(*e);
    envText.emplace_back(std::string(StartProbe::SpawnVariable) + "=");
    std::vector<char *> env;
    for (std::string &text : envText)
        env.push_back(text.data());
    env.push_back(nullptr);

    // The variable's value is filled in last, so that only the spawn itself follows the clock.
    envText.back() += std::to_string(StartProbe::now());
    env[envText.size() - 1] = envText.back().data();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    if (spawned != 0)
        return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    fields = parse(output.substr(0, output.find('\n')));
    return fields.count("spawn") && fields["spawn"] > 0 && fields["shown"] > 0;
}

double median(std::vector<double> values) {
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double milliseconds(long long from, long long to) {
    return from > 0 && to > 0 ? double(to - from) / 1e6 : NAN;
}

struct Runs {
    std::vector<double> toMain, dialog, answerToShown, shown, peakMiB;

    void add(Fields &f) {
        toMain.push_back(milliseconds(f["spawn"], f["main"]));
        dialog.push_back(milliseconds(f["spawn"], f["dialog"]));
        answerToShown.push_back(milliseconds(f["answer"], f["shown"]));
        shown.push_back(milliseconds(f["spawn"], f["shown"]));
        peakMiB.push_back(f["peak_kib"] > 0 ? double(f["peak_kib"]) / 1024 : NAN);
    }
};

// Columns: to main, dialog shown, answer to shown, window shown, peak memory.
constexpr int Widths[] = {10, 14, 17, 14, 12};

void printRow(const char *name, const Runs &runs) {
    const double values[] = {median(runs.toMain), median(runs.dialog), median(runs.answerToShown),
                             median(runs.shown), median(runs.peakMiB)};
    std::printf("%-14s", name);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (std::isnan(values[i]))
            std::printf("%*s", Widths[i], "-");
        else
            std::printf("%*.2f", Widths[i], values[i]);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv) {
    const std::string targetsFile = takeTargetsFile(argc, argv);
    int count = 11;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0 && std::atoi(argv[i] + 7) > 0) {
            count = std::atoi(argv[i] + 7);
        } else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--targets=FILE]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryDir dir;
    const QString rom = dir.filePath(QStringLiteral("bench.sfc"));
    if (!dir.isValid() || !SampleRom::write(rom)) {
        std::fprintf(stderr, "cannot write the sample ROM\n");
        return 1;
    }
    const std::string folder = ownFolder();
    const std::vector<std::string> bare{folder + "/tarvelo-bench-bare-window"};
    const std::vector<std::string> editor{folder + "/tarvelo-bench-editor-start",
                                          rom.toStdString()};

    Runs bareRuns, editorRuns;
    // One run of each first, not counted, so that both find the libraries in the page cache;
    // then turns, each program going first every other time, so that neither always follows.
    for (int i = -1; i < count; ++i) {
        Fields b, e;
        const bool bareFirst = i % 2 == 0;
        const bool ok = bareFirst ? runOnce(bare, b) && runOnce(editor, e)
                                  : runOnce(editor, e) && runOnce(bare, b);
        if (!ok) {
            std::fprintf(stderr, "a start-up run failed\n");
            return 1;
        }
        if (i >= 0) {
            bareRuns.add(b);
            editorRuns.add(e);
        }
    }

    std::printf("Start-up, median of %d runs each; ms from the spawn of the process, peak "
                "memory VmHWM\n",
                count);
    std::printf("%-14s%*s%*s%*s%*s%*s\n", "program", Widths[0], "to main", Widths[1],
                "dialog shown", Widths[2], "answer to shown", Widths[3], "window shown", Widths[4],
                "peak MiB");
    printRow("bare window", bareRuns);
    printRow("editor", editorRuns);
    std::printf("\n");

    const double bareStart = median(bareRuns.shown);
    const double barePeak = median(bareRuns.peakMiB);
    const std::vector<TargetLine> lines{
        {"StartupDialog", median(editorRuns.dialog) / bareStart, 2.0},
        {"StartupMainWindow", median(editorRuns.answerToShown) / bareStart, 1.0},
        {"StartupPeakMemory", median(editorRuns.peakMiB) / barePeak, (barePeak + 10) / barePeak},
    };
    return writeTargetLines(lines, targetsFile) ? 0 : 1;
}
