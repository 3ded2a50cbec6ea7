// tarvelo-cli's commands on a 4 MiB image, each beside its floor in the same run: the command
// runs in this process as the program would run it, its standard output sent to /dev/null,
// and its floor is the irreducible work done with bare calls. The two take turns, one run each
// a turn, timed in this thread's CPU time (system calls included), and a target's ratio is the
// median of the turns' ratios. Then a table of every command's wall time on the same image.
#include "Commands.h"
#include "Crc32.h"
#include "LevelRecords.h"
#include "LevelText.h"
#include "RomLayout.h"
#include "SampleRom.h"
#include "TargetLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int ImageSize = 4 * 1024 * 1024;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Standard output goes to /dev/null while a command runs, as when its output is redirected.
class QuietOutput {
public:
    QuietOutput() {
        std::fflush(stdout);
        mSaved = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~QuietOutput() {
        std::fflush(stdout);
        ::dup2(mSaved, STDOUT_FILENO);
        ::close(mSaved);
    }

private:
    int mSaved = -1;
};

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray cleanImage() {
    QByteArray image = SampleRom::withInternalHeader(SampleRom::image(), ImageSize);
    // Something in every bank past the sample's, as a real image has.
    for (int i = 0x80000; i < ImageSize; i += 61)
        image[i] = char(i / 61);
    return image;
}

// Every level and the four values changed: each record gets cells of its own.
QByteArray hackOf(const QByteArray &clean, quint32 seed) {
    QByteArray hack = clean;
    QRandomGenerator random(seed);
    for (int level = 1; level <= LevelCount; ++level) {
        LevelCellArray cells;
        for (int i = 1; i <= 68; ++i)
            cells[i] = quint8(random.bounded(16));
        const LevelRecord record = PackLevelCells(cells);
        hack.replace(
            int(levelAddress(level)), LevelRecordSize,
            QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize));
    }
    hack[GroupSizeAddress] = char(seed % 9 + 1);
    hack[TrackingAddress] = char(seed % 2);
    hack[CreditsAddress] = char(seed + 1);
    hack[BossHitsAddress] = char(seed + 2);
    return hack;
}

// Standard output is sent to /dev/null once for a paired run, outside the turns' timing, so that
// the redirection's own system calls do not count as the command's.
bool outputQuiet = false;

int cli(const QStringList &arguments) {
    std::optional<QuietOutput> quiet;
    if (!outputQuiet)
        quiet.emplace();
    return runCommandLine(arguments);
}

struct Pair {
    const char *name;
    std::function<void()> command;
    std::function<void()> floor;
    double target;
};

TargetLine paired(const Pair &pair, int turns, bool &ok) {
    std::vector<double> ratios;
    std::vector<double> commandTimes;
    std::vector<double> floorTimes;
    std::optional<QuietOutput> quiet(std::in_place);
    outputQuiet = true;
    pair.command(); // warm the caches once, untimed
    pair.floor();
    for (int turn = 0; turn < turns; ++turn) {
        double start = threadSeconds();
        pair.command();
        const double command = threadSeconds() - start;
        start = threadSeconds();
        pair.floor();
        const double floor = threadSeconds() - start;
        commandTimes.push_back(command);
        floorTimes.push_back(floor);
        if (floor > 0)
            ratios.push_back(command / floor);
    }
    outputQuiet = false;
    quiet.reset();
    if (ratios.empty())
        ok = false;
    std::printf("%-8s command %9.3f ms   floor %9.3f ms   median ratio %.2f (target %.1f)\n",
                pair.name, median(commandTimes) * 1e3, median(floorTimes) * 1e3,
                ratios.empty() ? 0.0 : median(ratios), pair.target);
    return {pair.name, ratios.empty() ? -1.0 : median(ratios), pair.target};
}

} // namespace

int main(int argc, char *argv[]) {
    const std::string targets = takeTargetsFile(argc, argv);
    QCoreApplication::setLibraryPaths({});
    QCoreApplication app(argc, argv);
    int turns = 101;
    for (const QString &argument : app.arguments().mid(1))
        if (argument.startsWith(QLatin1String("--turns=")))
            turns = argument.mid(8).toInt();

    QTemporaryDir dir;
    auto at = [&](const char *name) { return QDir(dir.path()).filePath(QLatin1String(name)); };
    const QByteArray clean = cleanImage();
    const QByteArray hack = hackOf(clean, 1);
    const QString cleanPath = at("clean.sfc");
    const QString hackPath = at("hack.sfc");
    const QString romPath = at("rom.sfc");
    if (!writeFile(cleanPath, clean) || !writeFile(hackPath, hack) || !writeFile(romPath, clean)) {
        std::fprintf(stderr, "tarvelo-bench-cli: cannot write into %s\n", qPrintable(dir.path()));
        return 2;
    }
    // Two texts of all 100 levels, taken in turns, so that every import writes every record.
    const QString textA = at("a.txt");
    const QString textB = at("b.txt");
    cli({"export", hackPath, "-o", textA});
    cli({"export", romPath, "-o", textB});
    bool useA = true;
    const QString patchPath = at("hack.bps");

    const QByteArray romName = QFile::encodeName(romPath);
    const QByteArray record(LevelRecordSize, '\x5A');
    const std::vector<Pair> pairs = {
        {"patch",
         [&] {
             cli({"patch", cleanPath, hackPath, "-o", patchPath, "--force"});
         },
         [&] {
             const QByteArray a = readFile(cleanPath);
             const QByteArray b = readFile(hackPath);
             volatile quint32 sink = crc32(a) ^ crc32(b);
             (void)sink;
         },
         1.5},
        {"export",
         [&] {
             cli({"export", romPath});
         },
         // The text heads with the image's CRC32: the whole file is read and summed.
         [&] {
             QByteArray whole(ImageSize, Qt::Uninitialized);
             const int fd = ::open(romName.constData(), O_RDONLY | O_CLOEXEC);
             if (::pread(fd, whole.data(), size_t(ImageSize), 0) != ImageSize)
                 std::abort();
             ::close(fd);
             volatile quint32 sink = crc32(whole);
             (void)sink;
         },
         1.5},
        {"import",
         [&] {
             cli({"import", romPath, useA ? textA : textB});
             useA = !useA;
         },
         [&] {
             const int fd = ::open(romName.constData(), O_RDWR | O_CLOEXEC);
             for (int level = 1; level <= LevelCount; ++level)
                 if (::pwrite(fd, record.constData(), LevelRecordSize,
                              off_t(levelAddress(level))) != LevelRecordSize)
                     std::abort();
             ::close(fd);
         },
         1.5},
    };

    std::printf("Paired turns on a 4 MiB image, %d turns each, thread CPU time:\n", turns);
    std::vector<TargetLine> lines;
    bool ok = true;
    // --only=NAME runs that pair alone, for a profiler.
    QString only;
    for (const QString &argument : app.arguments().mid(1))
        if (argument.startsWith(QLatin1String("--only=")))
            only = argument.mid(7);
    for (const Pair &pair : pairs)
        if (only.isEmpty() || only == QLatin1String(pair.name))
            lines.push_back(paired(pair, turns, ok));
    if (!only.isEmpty())
        return ok ? 0 : 1;

    // Every command once more, by the wall clock: the median of 21 runs.
    writeFile(romPath, clean);
    cli({"patch", cleanPath, hackPath, "-o", patchPath, "--force"});
    const QString out = at("out.sfc");
    const QString png = at("out.png");
    const std::vector<std::pair<const char *, QStringList>> commands = {
        {"info", {"info", romPath}},
        {"export", {"export", romPath}},
        {"import --dry-run", {"import", romPath, textA, "--dry-run"}},
        {"diff", {"diff", cleanPath, hackPath}},
        {"patch", {"patch", cleanPath, hackPath, "-o", patchPath, "--force"}},
        {"apply", {"apply", patchPath, cleanPath, "-o", out, "--force"}},
        {"checksum", {"checksum", cleanPath}},
        {"render --level", {"render", romPath, "--level", "1", "-o", png, "--force"}},
        {"render --all", {"render", romPath, "--all", "-o", png, "--force"}},
    };
    std::printf("\nEach command on the 4 MiB image, wall time, median of 21 runs:\n");
    for (const auto &[name, arguments] : commands) {
        std::vector<double> times;
        for (int run = 0; run < 21; ++run) {
            QElapsedTimer timer;
            timer.start();
            cli(arguments);
            times.push_back(double(timer.nsecsElapsed()) * 1e-6);
        }
        std::printf("  %-18s %8.3f ms\n", name, median(times));
    }
    // The import that writes: every record and the four values, alternating texts.
    {
        std::vector<double> times;
        for (int run = 0; run < 21; ++run) {
            QElapsedTimer timer;
            timer.start();
            cli({"import", romPath, run % 2 ? textA : textB});
            times.push_back(double(timer.nsecsElapsed()) * 1e-6);
        }
        std::printf("  %-18s %8.3f ms\n", "import (100 levels)", median(times));
    }
    const qsizetype all = readFile(patchPath).size();
    QByteArray one = clean;
    one.replace(int(levelAddress(1)), LevelRecordSize,
                hack.mid(int(levelAddress(1)), LevelRecordSize));
    for (RomAddress a : {GroupSizeAddress, TrackingAddress, CreditsAddress, BossHitsAddress})
        one[a] = hack[a];
    writeFile(romPath, one);
    cli({"patch", cleanPath, romPath, "-o", patchPath, "--force"});
    std::printf("\nPatch sizes on 4 MiB: one level and the four values %lld bytes, all 100 levels "
                "and the four values %lld bytes\n",
                qlonglong(readFile(patchPath).size()), qlonglong(all));
    if (!writeTargetLines(lines, targets))
        return 2;
    return ok ? 0 : 1;
}
