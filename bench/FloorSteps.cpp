// The floors under the editor's paths: the same irreducible work done with bare calls, in the
// same run as the editor, so that the ratios compare like with like on the machine of the day.
#include "BenchEditor.h"
#include "BlockCopy.h"
#include "GridGeometry.h"
#include "LevelRecords.h"
#include "RomLayout.h"
#include "Steps.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The least that drawing must do.
class BlockCopyStep : public Step {
public:
    BlockCopyStep() {
        mGrid.fill(QColor(0x1F, 0x3A, 0x4B));
        mBlocks.prepare(BlockCopy::fullLevel(), mGrid);
    }
    void run(long count) override {
        for (long i = 0; i < count; ++i)
            mBlocks.copy();
    }

protected:
    BlockCopy mBlocks;
    QImage mGrid{Grid::Width, Grid::Height, QImage::Format_RGB32};
};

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

// The blocks copied and a bare window of the main window's size, shown and painted.
class BareWindowStep : public BlockCopyStep {
public:
    BareWindowStep() { mWindow.setFixedSize(263, 225); }

protected:
    void show() {
        mWindow.show();
        flushPostedEvents();
    }
    QWidget mWindow;
};

// One painting pointer move at its least: the blocks copied into the grid image, then one
// repaint of a bare 96 x 126 child through the same update request and backing store flush
// that the editor's grid goes through.
class CopyAndRepaintStep : public BareWindowStep {
public:
    CopyAndRepaintStep() {
        mChild.move(106, 10);
        show();
    }
    std::string problem() const override {
        return mChild.isVisible() ? std::string() : "the bare window was not shown";
    }
    void run(long count) override {
        const long before = mCounter.paints;
        for (long i = 0; i < count; ++i) {
            mBlocks.copy();
            mChild.update();
            QCoreApplication::sendPostedEvents();
        }
        mMissed = mMissed || mCounter.paints - before != count;
    }
    std::string fault() const override {
        return mMissed ? "the bare child was not repainted exactly once" : std::string();
    }

private:
    BareImageWidget mChild{mGrid, &mWindow};
    PaintCounter mCounter{&mChild};
    bool mMissed = false;
};

// One change of level at its least: the record read in one opening of the file with its
// fstat, the blocks copied, and the caption set on a bare label. The label's repaint, like the
// editor's, is left to the event loop after the clock stops.
class ReadCopyAndLabelStep : public BareWindowStep {
public:
    ReadCopyAndLabelStep() {
        mLabel.setTextFormat(Qt::PlainText);
        mLabel.setGeometry(24, 1, 53, 45);
        show();
    }
    std::string problem() const override {
        return mRom.isValid() && mLabel.isVisible()
                   ? std::string()
                   : "the sample ROM or the bare window is missing";
    }
    void run(long count) override {
        for (long i = 0; i < count; ++i) {
            const int fd = ::open(mPath.constData(), O_RDONLY | O_CLOEXEC);
            struct stat info {};
            const bool ok = fd >= 0 && ::fstat(fd, &info) == 0 &&
                            ::pread(fd, mRecord, sizeof mRecord, off_t(levelAddress(mLevel))) ==
                                LevelRecordSize;
            ::close(fd);
            mFailed = mFailed || !ok;
            mBlocks.copy();
            mLabel.setText(mCaptions[std::size_t(mLevel - 2)]);
            mLevel ^= 1;
        }
    }
    void settle() override { flushPostedEvents(); }
    std::string fault() const override {
        return mFailed ? "the sample ROM could not be read" : std::string();
    }

private:
    BenchRom mRom;
    QByteArray mPath = QFile::encodeName(mRom.path());
    QLabel mLabel{&mWindow};
    std::array<QString, 2> mCaptions{QStringLiteral("Πίστα\n2"), QStringLiteral("Πίστα\n3")};
    char mRecord[LevelRecordSize] = {};
    int mLevel = 2;
    bool mFailed = false;
};

// The save's own transfers done bare: the 34-byte record, the credits byte and the boss hits
// byte each in its own opening, then the group size and the guide-line flag together in a
// fourth, as the save writes them (they lie apart, so that opening writes twice). Each opening
// takes its fstat, the least that keeps a write from extending the file.
class FourWritesStep : public Step {
public:
    std::string problem() const override {
        return mRom.isValid() ? std::string() : "the sample ROM is missing";
    }
    void run(long count) override {
        for (long i = 0; i < count; ++i) {
            const bool ok = writeOnce(mRecord, sizeof mRecord, levelAddress(1)) &&
                            writeOnce(&mByte, 1, CreditsAddress) &&
                            writeOnce(&mByte, 1, BossHitsAddress) &&
                            writeOnce(&mByte, 1, GroupSizeAddress, TrackingAddress);
            mFailed = mFailed || !ok;
        }
    }
    std::string fault() const override {
        return mFailed ? "the sample ROM could not be written" : std::string();
    }

private:
    bool writeOnce(const void *bytes, size_t count, RomAddress address, RomAddress second = 0) {
        const int fd = ::open(mPath.constData(), O_RDWR | O_CLOEXEC);
        struct stat info {};
        bool ok = fd >= 0 && ::fstat(fd, &info) == 0 &&
                  ::pwrite(fd, bytes, count, off_t(address)) == ssize_t(count);
        if (second)
            ok = ok && ::pwrite(fd, bytes, count, off_t(second)) == ssize_t(count);
        return ::close(fd) == 0 && ok;
    }

    BenchRom mRom;
    QByteArray mPath = QFile::encodeName(mRom.path());
    char mRecord[LevelRecordSize] = {};
    char mByte = 1;
    bool mFailed = false;
};

} // namespace

std::unique_ptr<Step> blockCopyStep() {
    return std::make_unique<BlockCopyStep>();
}

std::unique_ptr<Step> copyAndRepaintStep() {
    return std::make_unique<CopyAndRepaintStep>();
}

std::unique_ptr<Step> readCopyAndLabelStep() {
    return std::make_unique<ReadCopyAndLabelStep>();
}

std::unique_ptr<Step> fourWritesStep() {
    return std::make_unique<FourWritesStep>();
}

const std::vector<StepPair> &stepPairs() {
    static const std::vector<StepPair> pairs{
        {"DrawLevel", "DrawLevel/full_level", "DrawLevel/floor_memcpy_68_blocks", &drawLevelStep,
         &blockCopyStep, 1.5},
        {"PointerMove", "PointerMove/paint_and_repaint", "PointerMove/floor_memcpy_bare_repaint",
         &pointerMoveStep, &copyAndRepaintStep, 1.3},
        {"LevelChange", "LevelChange/scroll_bar_value",
         "LevelChange/floor_open_fstat_pread34_close_memcpy_settext", &levelChangeStep,
         &readCopyAndLabelStep, 1.3},
        {"SaveAll", "SaveAll/save_button", "SaveAll/floor_4x_open_fstat_pwrite_close", &saveAllStep,
         &fourWritesStep, 1.3},
    };
    return pairs;
}
