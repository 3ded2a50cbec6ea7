// The floors under the editor's paths: the same irreducible work done with bare calls, in the
// same run as the editor, so that the ratios compare like with like on the machine of the day.
#include "BenchEditor.h"
#include "BenchNames.h"
#include "BlockCopy.h"
#include "GridGeometry.h"
#include "LevelRecords.h"
#include "RomLayout.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A plain child widget that shows an image, as cheaply as Qt allows: opaque, so that nothing
// under it is painted first.
class BareImageWidget : public QWidget {
public:
    BareImageWidget(const QImage &image, QWidget *parent)
        : QWidget(parent)
        , mImage(image) {
        setFixedSize(image.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawImage(0, 0, mImage);
    }

private:
    const QImage &mImage;
};

// A bare window of the main window's size.
struct BareWindow {
    QWidget window;

    BareWindow() { window.setFixedSize(263, 225); }
    bool show() {
        window.show();
        flushPostedEvents();
        return window.isVisible();
    }
};

// One painting pointer move at its least: the blocks copied into the grid image, then one
// repaint of a bare 96 x 126 child through the same update request and backing store flush
// that the editor's grid goes through.
void copyAndRepaint(benchmark::State &state) {
    BlockCopy blocks;
    QImage grid(Grid::Width, Grid::Height, QImage::Format_RGB32);
    grid.fill(Qt::black);
    blocks.prepare(BlockCopy::fullLevel(), grid);
    BareWindow bare;
    BareImageWidget child(grid, &bare.window);
    child.move(106, 10);
    if (!bare.show()) {
        state.SkipWithError("the bare window was not shown");
        return;
    }
    PaintCounter counter(&child);
    for (auto _ : state) {
        blocks.copy();
        child.update();
        QCoreApplication::sendPostedEvents();
    }
    if (counter.paints != long(state.iterations()))
        state.SkipWithError("the bare child was not repainted exactly once per move");
}

// One change of level at its least: the record read in one opening of the file with its
// fstat, the blocks copied, and the caption set on a bare label. The label's repaint, like the
// editor's, is left to the event loop after the clock stops.
void readCopyAndLabel(benchmark::State &state) {
    BenchRom rom;
    const QByteArray path = QFile::encodeName(rom.path());
    BlockCopy blocks;
    QImage grid(Grid::Width, Grid::Height, QImage::Format_RGB32);
    grid.fill(Qt::black);
    blocks.prepare(BlockCopy::fullLevel(), grid);
    BareWindow bare;
    QLabel label(&bare.window);
    label.setTextFormat(Qt::PlainText);
    label.setGeometry(24, 1, 53, 45);
    if (!rom.isValid() || !bare.show()) {
        state.SkipWithError("the sample ROM or the bare window is missing");
        return;
    }
    const std::array<QString, 2> captions{QStringLiteral("Πίστα\n2"), QStringLiteral("Πίστα\n3")};
    char record[LevelRecordSize];
    int level = 2;
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        const bool ok =
            fd >= 0 && ::fstat(fd, &info) == 0 &&
            ::pread(fd, record, sizeof record, off_t(levelAddress(level))) == LevelRecordSize;
        ::close(fd);
        if (!ok) {
            state.SkipWithError("the sample ROM could not be read");
            break;
        }
        benchmark::DoNotOptimize(record);
        blocks.copy();
        label.setText(captions[std::size_t(level - 2)]);
        level ^= 1;
    }
    flushPostedEvents();
}

// The save's own transfers done bare: the 34-byte record, the credits byte and the boss hits
// byte each in its own opening, then the group size and the guide-line flag together in a
// fourth, as the save writes them (they lie apart, so that opening writes twice). Each opening
// takes its fstat, the least that keeps a write from extending the file.
void openWriteCloseFourTimes(benchmark::State &state) {
    BenchRom rom;
    const QByteArray path = QFile::encodeName(rom.path());
    char record[LevelRecordSize] = {};
    const char byte = 1;
    auto writeOnce = [&path](const void *bytes, size_t count, RomAddress address,
                             RomAddress second = 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        struct stat info {};
        bool ok = fd >= 0 && ::fstat(fd, &info) == 0 &&
                  ::pwrite(fd, bytes, count, off_t(address)) == ssize_t(count);
        if (second)
            ok = ok && ::pwrite(fd, bytes, count, off_t(second)) == ssize_t(count);
        return ::close(fd) == 0 && ok;
    };
    for (auto _ : state) {
        const bool ok = writeOnce(record, sizeof record, levelAddress(1)) &&
                        writeOnce(&byte, 1, CreditsAddress) &&
                        writeOnce(&byte, 1, BossHitsAddress) &&
                        writeOnce(&byte, 1, GroupSizeAddress, TrackingAddress);
        if (!ok) {
            state.SkipWithError("the sample ROM could not be written");
            break;
        }
    }
}

} // namespace

BENCHMARK(copyAndRepaint)->Name(BenchName::PointerMoveBaseline);
BENCHMARK(readCopyAndLabel)->Name(BenchName::LevelChangeBaseline);
BENCHMARK(openWriteCloseFourTimes)->Name(BenchName::SaveAllBaseline);
