// BPS patches of tarvelo-cli beside the reference patch tool's, on synthetic 1 MiB and 4 MiB
// images and every kind of edit a hack makes: the size of `tarvelo-cli patch`'s patch beside
// the tool's delta mode (its smallest), then the whole process's wall time beside the tool's
// linear mode (its fastest), the two taking turns, the median of the runs. Every patch of ours
// is also applied by the reference tool, which must give the hack back.
//   tarvelo-bench-bps --flips=PATH [--runs=N] [--keep=DIR] [--targets=FILE]
#include "SampleEdits.h"
#include "TargetLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's wall time in milliseconds, from its start to its end; -1 when it fails.
double run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) * 1e-6;
}

} // namespace

int main(int argc, char *argv[]) {
    const std::string targets = takeTargetsFile(argc, argv);
    QCoreApplication app(argc, argv);
    QString flips;
    QString keep;
    int runs = 11;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument.startsWith(QLatin1String("--flips=")))
            flips = argument.mid(8);
        else if (argument.startsWith(QLatin1String("--runs=")))
            runs = std::max(1, argument.mid(7).toInt());
        else if (argument.startsWith(QLatin1String("--keep=")))
            keep = argument.mid(7);
    }
    if (flips.isEmpty()) {
        std::fprintf(stderr, "usage: tarvelo-bench-bps --flips=PATH [--runs=N] [--keep=DIR] "
                             "[--targets=FILE]\n");
        return 2;
    }
    const QString cli = QStringLiteral(TARVELO_CLI_PATH);
    QTemporaryDir temporary;
    const QString dir = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(dir);
    auto at = [&](const QString &name) { return QDir(dir).filePath(name); };

    std::vector<TargetLine> lines;
    bool ok = true;
    for (const int mib : {1, 4}) {
        const QByteArray clean = SampleEdits::clean(mib * 1024 * 1024);
        const QString cleanPath = at(QStringLiteral("clean-%1.sfc").arg(mib));
        writeFile(cleanPath, clean);
        std::printf("%d MiB image: patch sizes in bytes, then wall times in ms (median of %d)\n",
                    mib, runs);
        std::printf("  %-36s %9s %9s %7s  %9s %9s %9s  %9s %9s\n", "edit", "delta", "ours", "ratio",
                    "linear ms", "ours ms", "delta ms", "apply ref", "apply ours");
        double worstSize = 0;
        double worstTime = 0;
        int index = 0;
        for (const SampleEdits::Edit &edit : SampleEdits::edits(clean)) {
            const QString stem = QStringLiteral("%1-%2").arg(mib).arg(++index);
            const QString hackPath = at(stem + QStringLiteral(".sfc"));
            const QString deltaPath = at(stem + QStringLiteral("-delta.bps"));
            const QString linearPath = at(stem + QStringLiteral("-linear.bps"));
            const QString oursPath = at(stem + QStringLiteral("-ours.bps"));
            const QString backPath = at(stem + QStringLiteral("-back.sfc"));
            writeFile(hackPath, edit.hack);
            const double deltaTime =
                run(flips, {"--create", "--bps-delta", cleanPath, hackPath, deltaPath});
            std::vector<double> linear;
            std::vector<double> ours;
            std::vector<double> applyReference;
            std::vector<double> applyOurs;
            const QString appliedPath = at(stem + QStringLiteral("-applied.sfc"));
            for (int turn = 0; turn < runs; ++turn) {
                linear.push_back(
                    run(flips, {"--create", "--bps-linear", cleanPath, hackPath, linearPath}));
                ours.push_back(run(cli, {"patch", cleanPath, hackPath, "-o", oursPath, "--force"}));
                // Each tool applies the patch it made, as its users would.
                QFile::remove(appliedPath);
                applyReference.push_back(
                    run(flips, {"--apply", linearPath, cleanPath, appliedPath}));
                applyOurs.push_back(run(
                    cli, {"apply", oursPath, cleanPath, "-o", appliedPath, "--force", "--quiet"}));
            }
            const qsizetype deltaSize = readFile(deltaPath).size();
            const qsizetype oursSize = readFile(oursPath).size();
            // The reference tool must read our patch and give the hack back.
            const bool applies = run(flips, {"--apply", oursPath, cleanPath, backPath}) >= 0 &&
                                 readFile(backPath) == edit.hack;
            const bool failed = deltaTime < 0 || deltaSize == 0 || oursSize == 0 || !applies ||
                                *std::min_element(linear.begin(), linear.end()) < 0 ||
                                *std::min_element(ours.begin(), ours.end()) < 0;
            if (failed) {
                std::printf("  %-36s FAILED%s\n", edit.name,
                            applies ? "" : ": the reference tool did not give the hack back");
                ok = false;
                continue;
            }
            const double sizeRatio = double(oursSize) / double(deltaSize);
            worstSize = std::max(worstSize, sizeRatio);
            worstTime = std::max(worstTime, median(ours) / median(linear));
            std::printf("  %-36s %9lld %9lld %7.3f  %9.2f %9.2f %9.2f  %9.2f %9.2f\n", edit.name,
                        qlonglong(deltaSize), qlonglong(oursSize), sizeRatio, median(linear),
                        median(ours), deltaTime, median(applyReference), median(applyOurs));
        }
        std::printf("\n");
        const std::string size = std::to_string(mib) + "MiB";
        lines.push_back({"bps-size-vs-delta-" + size, ok ? worstSize : -1.0, 1.0});
        // On 1 MiB the whole process is to take at most 0.7 of the reference's linear mode.
        lines.push_back(
            {"bps-time-vs-linear-" + size, ok ? worstTime : -1.0, mib == 1 ? 0.7 : 1.0});
    }
    if (!writeTargetLines(lines, targets))
        return 2;
    return ok ? 0 : 1;
}
