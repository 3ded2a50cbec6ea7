// Start-up against bare Qt programs: the editor's open dialog against a bare file dialog in the
// same folder, in the editor's own folder and in one of 10,000 files, and the editor's main
// window against a bare window. Runs each program as a child process many times, in turns,
// and compares them round by round. The clock starts when this program spawns the child, so
// loading the libraries counts; "to main" shows how much of the time that was.
// Usage: tarvelo-bench-startup [--runs=N] [--targets=FILE]
#include "SampleRom.h"
#include "StartProbe.h"
#include "TargetLine.h"

#include <QFile>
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

constexpr int LargeFolderFiles = 10000;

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

// The median of the ratios of values taken side by side.
double medianRatio(const std::vector<double> &over, const std::vector<double> &under) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < over.size() && i < under.size(); ++i)
        ratios.push_back(over[i] / under[i]);
    return median(ratios);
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

// One program to time: how it is started, and its runs so far.
struct Program {
    const char *name;
    std::vector<std::string> command;
    Runs runs;
};

// Columns: to main, dialog shown, answer to shown, window shown, peak memory.
constexpr int Widths[] = {10, 14, 17, 14, 12};

void printRow(const Program &program) {
    const Runs &runs = program.runs;
    const double values[] = {median(runs.toMain), median(runs.dialog), median(runs.answerToShown),
                             median(runs.shown), median(runs.peakMiB)};
    std::printf("%-22s", program.name);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (std::isnan(values[i]))
            std::printf("%*s", Widths[i], "-");
        else
            std::printf("%*.2f", Widths[i], values[i]);
    }
    std::printf("\n");
}

// A folder of many ROM-named files, with a link to (or a copy of) the editor's start program
// in it, so that the editor's open dialog, which starts in the program's own folder, opens
// there. Empty where it cannot be made.
std::string makeLargeFolder(const QTemporaryDir &dir, const std::string &program, int files) {
    for (int i = 0; i < files; ++i) {
        QFile file(dir.filePath(QStringLiteral("level-%1.sfc").arg(i, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            return {};
    }
    const std::string linked = dir.path().toStdString() + program.substr(program.rfind('/'));
    if (::link(program.c_str(), linked.c_str()) != 0 &&
        !QFile::copy(QString::fromStdString(program), QString::fromStdString(linked)))
        return {};
    return linked;
}

} // namespace

int main(int argc, char **argv) {
    const std::string targetsFile = takeTargetsFile(argc, argv);
    int count = 25;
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
    // Qt's file dialog reads and writes its history in the user's settings: here they live in
    // an empty folder, the same for every program, and go with it.
    const QTemporaryDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);

    const std::string folder = ownFolder();
    const std::string editorStart = folder + "/tarvelo-bench-editor-start";
    const std::string bareDialog = folder + "/tarvelo-bench-bare-dialog";
    const QTemporaryDir large;
    const std::string largeEditor = makeLargeFolder(large, editorStart, LargeFolderFiles);
    if (!config.isValid() || !large.isValid() || largeEditor.empty()) {
        std::fprintf(stderr, "cannot make the folders for the dialog runs\n");
        return 1;
    }
    const std::string rows = std::to_string(LargeFolderFiles);

    // In pairs, each editor run beside its yardstick.
    std::vector<Program> programs{
        {"bare window", {folder + "/tarvelo-bench-bare-window"}, {}},
        {"editor", {editorStart, rom.toStdString()}, {}},
        {"bare dialog", {bareDialog, folder, "0"}, {}},
        {"editor dialog", {editorStart, "--dialog", "0"}, {}},
        {"bare dialog, large", {bareDialog, large.path().toStdString(), rows}, {}},
        {"editor dialog, large", {largeEditor, "--dialog", rows}, {}},
    };
    // One round of each first, not counted, so that all find the libraries and the folders in
    // the caches; then rounds, in which the two of a pair take turns going first, so that
    // neither always follows the other.
    for (int i = -1; i < count; ++i) {
        for (std::size_t p = 0; p < programs.size(); p += 2) {
            Fields first, second;
            Program &a = programs[p + (i % 2 == 0 ? 0 : 1)];
            Program &b = programs[p + (i % 2 == 0 ? 1 : 0)];
            if (!runOnce(a.command, first) || !runOnce(b.command, second)) {
                std::fprintf(stderr, "a start-up run failed\n");
                return 1;
            }
            if (i >= 0) {
                a.runs.add(first);
                b.runs.add(second);
            }
        }
    }

    std::printf("Start-up, median of %d runs each; ms from the spawn of the process, peak "
                "memory VmHWM; \"large\": a folder of %d files\n",
                count, LargeFolderFiles);
    std::printf("%-22s%*s%*s%*s%*s%*s\n", "program", Widths[0], "to main", Widths[1],
                "dialog shown", Widths[2], "answer to shown", Widths[3], "window shown", Widths[4],
                "peak MiB");
    for (const Program &program : programs)
        printRow(program);
    std::printf("\n");

    // Each ratio is the median of the rounds' ratios: the two runs of a round follow each
    // other, so that load from elsewhere on the machine weighs on both alike.
    const Runs &bareWindow = programs[0].runs;
    const Runs &editor = programs[1].runs;
    const double barePeak = median(bareWindow.peakMiB);
    const std::vector<TargetLine> lines{
        {"StartupDialog", medianRatio(programs[3].runs.dialog, programs[2].runs.dialog), 1.3},
        {"DialogLargeFolder", medianRatio(programs[5].runs.dialog, programs[4].runs.dialog), 1.3},
        {"StartupMainWindow", medianRatio(editor.answerToShown, bareWindow.shown), 1.0},
        {"StartupPeakMemory", median(editor.peakMiB) / barePeak, (barePeak + 10) / barePeak},
    };
    return writeTargetLines(lines, targetsFile) ? 0 : 1;
}
