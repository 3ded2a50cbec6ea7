#include "BM1.h"
#include "EditorHarness.h"
#include "ProgramFlow.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

QByteArray image(qint64 size, quint8 low = 0, quint8 high = 0) {
    QByteArray bytes(int(size), '\0');
    if (size >= 2) {
        bytes[0] = char(low);
        bytes[1] = char(high);
    }
    return bytes;
}

const qint64 Plain = MinimumImageSize;
// The shortest file with a header: a copier leaves 512 bytes over a whole number of KiB.
const qint64 Headed = (CopierHeaderSize + MinimumImageSize + 511) / 1024 * 1024 + 512;

struct FileMark {
    bool exists = false;
    QByteArray bytes;
    qint64 size = -1;
    timespec mtime{};

    static FileMark of(const QString &path) {
        FileMark mark;
#ifdef Q_OS_WIN
        const QFileInfo info(path);
        if (!info.exists())
            return mark;
        mark.exists = true;
        mark.size = info.size();
        const qint64 ms = info.lastModified().toMSecsSinceEpoch();
        mark.mtime = {time_t(ms / 1000), long(ms % 1000 * 1000000)};
        if (info.isFile())
            mark.bytes = RomFixture::readFile(path);
        return mark;
#else
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return mark;
        mark.exists = true;
        mark.size = info.st_size;
        mark.mtime = info.st_mtim;
        if (S_ISREG(info.st_mode))
            mark.bytes = RomFixture::readFile(path);
        return mark;
#endif
    }
    bool operator==(const FileMark &o) const {
        return exists == o.exists && bytes == o.bytes && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

} // namespace

class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void startUpOnBadFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("header"); // -1: refused
        QTest::addColumn<QString>("reason");
        const QString tooSmall = QStringLiteral("πολύ μικρό");
        QTest::newRow("empty file") << "file" << QByteArray() << -1 << tooSmall;
        QTest::newRow("1 byte") << "file" << image(1) << -1 << tooSmall;
        QTest::newRow("2 bytes") << "file" << image(2) << -1 << tooSmall;
        QTest::newRow("one byte short, no header") << "file" << image(Plain - 1) << -1 << tooSmall;
        QTest::newRow("one KiB short, header")
            << "file" << image(Headed - 1024, 0x40) << -1 << tooSmall;
        QTest::newRow("exactly long enough, no header") << "file" << image(Plain) << 0 << "";
        QTest::newRow("shortest file with a header") << "file" << image(Headed, 0x40) << 512 << "";
        QTest::newRow("negative word, 512 over whole KiB")
            << "file" << image(0x80000 + 512, 0x00, 0x80) << 512 << "";
        QTest::newRow("negative word, whole KiB")
            << "file" << image(0x80000, 0xFF, 0xFF) << 0 << "";
        QTest::newRow("negative word, odd size too short for a header")
            << "file" << image(Plain + 100, 0x00, 0x90) << 0 << "";
        QTest::newRow("Greek letters and spaces in the path")
            << "greek" << SampleRom::image() << 0 << "";
        QTest::newRow("directory") << "directory" << QByteArray() << -1 << "κανονικό αρχείο";
        QTest::newRow("missing path") << "missing" << QByteArray() << -1 << "δεν υπάρχει";
#ifdef Q_OS_WIN
        QTest::newRow("NUL") << "NUL" << QByteArray() << -1 << "κανονικό αρχείο";
        QTest::newRow("CON") << "CON" << QByteArray() << -1 << "κανονικό αρχείο";
#else
        QTest::newRow("FIFO") << "fifo" << QByteArray() << -1 << "κανονικό αρχείο";
        QTest::newRow("device file") << "device" << QByteArray() << -1 << "κανονικό αρχείο";
#endif
        QTest::newRow("cannot be opened for writing")
            << "unwritable" << SampleRom::image() << -1 << "ανάγνωση και εγγραφή";
    }
    void startUpOnBadFiles() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, header);
        QFETCH(QString, reason);
        RomFixture rom(bytes, kind == "greek" ? QStringLiteral("Πίστες μου/δοκιμή 1.sfc")
                                              : QStringLiteral("rom.sfc"));
        QString path = rom.path();
        if (kind == "greek") {
            QDir().mkpath(rom.folder() + "/Πίστες μου");
            RomFixture::writeFile(path, bytes);
        } else if (kind == "directory")
            path = rom.folder();
        else if (kind == "missing")
            path = rom.folder() + "/δεν υπάρχει.sfc";
#ifdef Q_OS_WIN
        else if (kind == "NUL" || kind == "CON")
            path = kind;
#else
        else if (kind == "fifo") {
            path = rom.folder() + "/fifo.sfc";
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == "device")
            path = QStringLiteral("/dev/zero");
#endif
        else if (kind == "unwritable" && !setUnwritable(path, true))
            QSKIP("as root, this needs chattr +i, which this file system lacks");
        const FileMark before = FileMark::of(path);

        DialogAnswer dialogs(path);
        SeenMessage seen;
        if (header < 0)
            readNextMessage(seen);
        RunningEditor run = StartEditor(dialogs);
        const FileMark after = FileMark::of(path);
        if (kind == "unwritable")
            setUnwritable(path, false);

        if (header >= 0) {
            QVERIFY(run.window && run.window->isVisible());
            QCOMPARE(int(run.flow->state().HeaderSize), header);
        } else {
            QVERIFY(!run.window);
            QVERIFY2(seen.text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.text));
            QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
        }
        QVERIFY(after == before);
    }
};

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
