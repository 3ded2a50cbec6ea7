#include "EditorError.h"
#include "RomFile.h"
#include "RomFixture.h"
#include "SampleRom.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

namespace {

QByteArray imageWithWord(quint8 low, quint8 high, qint64 size) {
    QByteArray bytes(int(size), '\0');
    bytes[0] = char(low);
    bytes[1] = char(high);
    return bytes;
}

// Refusal must be an EditorError whose text names the file.
int refusalNumber(const std::function<void()> &call, const QString &path) {
    try {
        call();
    } catch (const EditorError &error) {
        if (!error.description().contains(QDir::toNativeSeparators(path)))
            return -2;
        return error.number();
    }
    return 0;
}

const qint64 Plain = MinimumImageSize;          // exactly long enough without header
const qint64 Headed = CopierHeaderSize + Plain; // exactly long enough with header

ssize_t shortThenFail(int fd, const void *buffer, size_t count, off_t offset) {
    // Writes one byte, then reports the disk full.
    static int calls = 0;
    if (++calls % 2 == 1)
        return ::pwrite(fd, buffer, count > 1 ? 1 : count, offset);
    errno = ENOSPC;
    return -1;
}

ssize_t oneByteAtATime(int fd, const void *buffer, size_t, off_t offset) {
    return ::pwrite(fd, buffer, 1, offset);
}

} // namespace

class TestRomFile : public QObject {
    Q_OBJECT

private slots:
    void headerRule_data() {
        QTest::addColumn<quint8>("low");
        QTest::addColumn<quint8>("high");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("header");
        QTest::newRow("00 00 is no header") << quint8(0x00) << quint8(0x00) << Headed << 0;
        QTest::newRow("80 00 (128) is a header") << quint8(0x80) << quint8(0x00) << Headed << 512;
        QTest::newRow("01 00 (1) is a header") << quint8(0x01) << quint8(0x00) << Headed << 512;
        QTest::newRow("00 7F is a header") << quint8(0x00) << quint8(0x7F) << Headed << 512;
        QTest::newRow("negative word, size 512 over whole KiB")
            << quint8(0x00) << quint8(0x80) << qint64(0x80000 + 512) << 512;
        QTest::newRow("negative word, size of whole KiB")
            << quint8(0x00) << quint8(0x80) << qint64(0x80000) << 0;
        QTest::newRow("FF FF, odd size without header")
            << quint8(0xFF) << quint8(0xFF) << qint64(0x7A5F9 + 3) << 0;
    }
    void headerRule() {
        QFETCH(quint8, low);
        QFETCH(quint8, high);
        QFETCH(qint64, size);
        QFETCH(int, header);
        RomFixture rom(imageWithWord(low, high, size));
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        QCOMPARE(int(state.HeaderSize), header);
    }

    void readsAtHeaderPlusAddress_data() {
        QTest::addColumn<bool>("withHeader");
        QTest::addColumn<qint64>("fileOffset");
        QTest::newRow("no header: 0x23EE from 0x23EE") << false << qint64(0x23EE);
        QTest::newRow("header: 0x23EE from 0x25EE") << true << qint64(0x25EE);
    }
    void readsAtHeaderPlusAddress() {
        QFETCH(bool, withHeader);
        QFETCH(qint64, fileOffset);
        QByteArray bytes = SampleRom::image(withHeader);
        bytes[int(fileOffset)] = char(0x5A);
        bytes[int(fileOffset) + 1] = char(0xC3);
        RomFixture rom(bytes);
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        const QList<QByteArray> got = ReadRomBytes(state, {{0x23EE, 1}, {0x23EF, 1}});
        QCOMPARE(got, (QList<QByteArray>{QByteArray("\x5A"), QByteArray("\xC3")}));
    }

    void twoFieldsOfOneWriteLandAtTheirOwnOffsets() {
        RomFixture rom(true);
        const QByteArray before = rom.bytes();
        const EditorState state = stateFor(rom.path(), 512);
        WriteRomBytes(state, {{0x23EE, QByteArray("\x07")}, {0x38F8, QByteArray("\x01\x02")}});
        QByteArray expected = before;
        expected[512 + 0x23EE] = 0x07;
        expected[512 + 0x38F8] = 0x01;
        expected[512 + 0x38F9] = 0x02;
        QCOMPARE(rom.bytes(), expected);
    }

    void refusedFilesStayUnchanged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("number");
        QTest::newRow("empty file") << QByteArray() << "file" << ErrorNumber::InputPastEnd;
        QTest::newRow("1 byte") << QByteArray(1, '\1') << "file" << ErrorNumber::InputPastEnd;
        QTest::newRow("2 bytes") << QByteArray(2, '\0') << "file" << ErrorNumber::BadFileFormat;
        QTest::newRow("one byte short, no header")
            << imageWithWord(0, 0, Plain - 1) << "file" << ErrorNumber::BadFileFormat;
        QTest::newRow("one byte short, with header")
            << imageWithWord(0x40, 0, Headed - 1) << "file" << ErrorNumber::BadFileFormat;
        QTest::newRow("missing path") << QByteArray() << "missing" << ErrorNumber::FileNotFound;
        QTest::newRow("directory") << QByteArray() << "directory" << ErrorNumber::PathFileAccess;
        QTest::newRow("FIFO") << QByteArray() << "fifo" << ErrorNumber::PathFileAccess;
        QTest::newRow("device file") << QByteArray() << "device" << ErrorNumber::PathFileAccess;
    }
    void refusedFilesStayUnchanged() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, what);
        QFETCH(int, number);
        RomFixture rom(bytes);
        QString path = rom.path();
        if (what == "missing")
            path = rom.folder() + "/λείπει.sfc";
        else if (what == "directory")
            path = rom.folder();
        else if (what == "device")
            path = "/dev/null";
        else if (what == "fifo") {
            path = rom.folder() + "/fifo.sfc";
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }
        EditorState state = stateFor(path);
        QCOMPARE(refusalNumber([&] { DetectHeader(state); }, path), number);
        if (what == "file")
            QCOMPARE(rom.bytes(), bytes);
        if (what == "missing")
            QVERIFY(!QFile::exists(path));
    }

    void exactlyLongEnoughOpens_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("header");
        QTest::newRow("no header") << imageWithWord(0, 0, Plain) << 0;
        QTest::newRow("with header") << imageWithWord(0x40, 0, Headed) << 512;
    }
    void exactlyLongEnoughOpens() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, header);
        RomFixture rom(bytes);
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        QCOMPARE(int(state.HeaderSize), header);
        QCOMPARE(ReadRomBytes(state, {{0x7A5F8, 1}}).constFirst().size(), 1);
    }

    void fileWithoutWritePermissionIsRefused() {
        RomFixture rom;
        const QByteArray before = rom.bytes();
        QVERIFY(::chmod(QFile::encodeName(rom.path()).constData(), 0444) == 0);
        const QString path = rom.path();
        const int result = runUnprivileged([path] {
            EditorState state = stateFor(path);
            return refusalNumber([&] { DetectHeader(state); }, path);
        });
        QCOMPARE(result, ErrorNumber::PermissionDenied);
        QCOMPARE(rom.bytes(), before);
    }

    void shrunkFileIsNeverReadPastItsEndNorExtended() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        const QByteArray shrunk = rom.bytes().left(0x30000);
        rom.setBytes(shrunk);
        QCOMPARE(refusalNumber(
                     [&] {
                         ReadRomBytes(state, {{0x7A5F8, 1}});
                     },
                     rom.path()),
                 ErrorNumber::InputPastEnd);
        // The first field would fit: still nothing is written when a later one does not.
        QCOMPARE(refusalNumber(
                     [&] {
                         WriteRomBytes(
                             state, {{0x23EE, QByteArray("\x09")}, {0x7A5F8, QByteArray("\x01")}});
                     },
                     rom.path()),
                 ErrorNumber::InputPastEnd);
        QCOMPARE(rom.bytes(), shrunk);
    }

    void vanishedFileIsNotCreated() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        QVERIFY(QFile::remove(rom.path()));
        QCOMPARE(refusalNumber(
                     [&] {
                         WriteRomBytes(state, {{0x23EE, QByteArray("\x01")}});
                     },
                     rom.path()),
                 ErrorNumber::FileNotFound);
        QVERIFY(!QFile::exists(rom.path()));
    }

    void shortWrites() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        const QByteArray record(34, char(0x77));

        setRomWriteFunction(&oneByteAtATime);
        WriteRomBytes(state, {{0xBB7B, record}});
        QCOMPARE(rom.bytes().mid(0xBB7B, 34), record);

        setRomWriteFunction(&shortThenFail);
        const int number = refusalNumber(
            [&] {
                WriteRomBytes(state, {{0xBB9E, record}});
            },
            rom.path());
        setRomWriteFunction(nullptr);
        QCOMPARE(number, ErrorNumber::DiskFull);
        QCOMPARE(rom.bytes().size(), SampleRom::ImageSize);
    }
};

QTEST_GUILESS_MAIN(TestRomFile)
#include "tst_romfile.moc"
