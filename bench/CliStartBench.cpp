// tarvelo-cli's start-up as whole processes beside a bare Qt Core program: `tarvelo-cli
// --version` beside the bare program, and `tarvelo-cli export IMAGE` of a 4 MiB image beside
// `cat IMAGE` plus the bare program's start, standard output to /dev/null. The four run in
// rounds, in an order that turns each round, so that load from elsewhere weighs on all alike;
// each time is the wall clock from the spawn to the reaped exit, and each ratio the median of
// the rounds' ratios.
//   tarvelo-bench-cli-start [--runs=N] [--cli=PATH] [--targets=FILE]
// --cli times another build of tarvelo-cli in place of this build's.
#include "SampleRom.h"
#include "TargetLine.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int ImageSize = 4 * 1024 * 1024;

double now() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The process's wall time in milliseconds, its output thrown away; -1 when it fails.
double run(const std::vector<std::string> &command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> args;
    for (const std::string &arg : command)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const double start = now();
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    int status = 0;
    if (spawned == 0)
        ::waitpid(child, &status, 0);
    const double end = now();
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return (end - start) * 1e3;
}

struct Program {
    const char *name;
    std::vector<std::string> command;
    std::vector<double> times;
};

} // namespace

int main(int argc, char **argv) {
    const std::string targetsFile = takeTargetsFile(argc, argv);
    int rounds = 101;
    std::string cli = TARVELO_CLI_PATH;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0 && std::atoi(argv[i] + 7) > 0) {
            rounds = std::atoi(argv[i] + 7);
        } else if (std::strncmp(argv[i], "--cli=", 6) == 0 && argv[i][6]) {
            cli = argv[i] + 6;
        } else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--cli=PATH] [--targets=FILE]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("bench.sfc"));
    QByteArray bytes = SampleRom::withInternalHeader(SampleRom::image(), ImageSize);
    // Something in every bank past the sample's, as a real image has.
    for (int i = 0x80000; i < ImageSize; i += 61)
        bytes[i] = char(i / 61);
    if (!dir.isValid() || !SampleRom::writeBytes(image, bytes)) {
        std::fprintf(stderr, "cannot write the 4 MiB image\n");
        return 1;
    }
    const std::string imagePath = image.toStdString();
    std::vector<Program> programs{
        {"bare Qt Core", {TARVELO_BARE_CORE_PATH}, {}},
        {"tarvelo-cli --version", {cli, "--version"}, {}},
        {"cat IMAGE", {"cat", imagePath}, {}},
        {"tarvelo-cli export", {cli, "export", imagePath}, {}},
    };
    // One round first, not counted, so that all find the libraries and the image in the caches.
    for (int round = -1; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program &program = programs[(k + std::size_t(round + 1)) % programs.size()];
            const double ms = run(program.command);
            if (ms < 0) {
                std::fprintf(stderr, "%s failed\n", program.name);
                return 1;
            }
            if (round >= 0)
                program.times.push_back(ms);
        }
    }

    std::printf("tarvelo-cli's start-up, whole processes, median of %d rounds, ms from the spawn "
                "to the exit:\n",
                rounds);
    for (const Program &program : programs)
        std::printf("  %-24s %8.2f\n", program.name, median(program.times));
    std::vector<double> version, exporting;
    for (int i = 0; i < rounds; ++i) {
        const std::size_t r = std::size_t(i);
        version.push_back(programs[1].times[r] / programs[0].times[r]);
        exporting.push_back(programs[3].times[r] / (programs[2].times[r] + programs[0].times[r]));
    }
    std::printf("\n");
    const std::vector<TargetLine> lines{
        {"CliStartVersion", median(version), 1.3},
        {"CliStartExport", median(exporting), 1.5},
    };
    return writeTargetLines(lines, targetsFile) ? 0 : 1;
}
