/*
 * Swaps the write function under writeRomFields for one that fails on cue, then checks that the
 * error text and the bytes in the file agree on what landed. A second test puts the same image
 * before three pieces of code that decide on a copier header and requires one answer from them.
 * The failing functions share a call counter, which has to be zeroed before each run.
 */
#include "CliFailure.h"
#include "RomAccess.h"
#include "RomFile.h"
#include "RomFixture.h"
#include "RomHandle.h"

#include <QtTest>

#include <cerrno>

namespace {

#ifdef Q_OS_WIN
constexpr RomSystemError DiskFull = 112; // ERROR_DISK_FULL
#else
constexpr RomSystemError DiskFull = ENOSPC;
#endif

// Calls made to the replacement write functions, which are plain function pointers and have no
// state of their own. Left over from the row before, it would make stallAfterFive return 0 at
// once, and 0 bytes would land instead of 5.
int writes = 0;

// The first write goes through; the second finds the disk full.
qint64 failSecond(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                  RomSystemError &error) {
    if (++writes == 2) {
        error = DiskFull;
        return -1;
    }
    return romWrite(file, buffer, count, offset, error);
}

// The first write moves 5 bytes and then nothing more.
qint64 stallAfterFive(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                      RomSystemError &error) {
    // Zero with no error set is neither progress nor failure: the caller has to give up by itself
    // instead of trying for ever.
    if (++writes > 1)
        return 0;
    return romWrite(file, buffer, qMin<qint64>(count, 5), offset, error);
}

} // namespace

class TestRomAccess : public QObject {
    Q_OBJECT

private slots:
    void aFailedWriteSaysWhatLanded_data() {
        QTest::addColumn<bool>("stall");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("recordBytes");
        QTest::newRow("the second write fails")
            << false << "in the file now: level 1; not written: credits" << 34;
        QTest::newRow("the first write stalls after 5 bytes")
            << true
            << "in the file now: none; not written: level 1 (5 of its 34 bytes written), credits"
            << 5;
    }
    void aFailedWriteSaysWhatLanded() {
        QFETCH(bool, stall);
        QFETCH(QString, says);
        QFETCH(int, recordBytes);
        RomFixture rom;
        const QByteArray before = rom.bytes();
        const QByteArray record(34, '\x7E');
        // The order matters: the lambda below names the fields by their index in this list, and
        // the first is expected to land before the second is tried.
        const QList<RomWrite> fields = {{0xBB7B, record}, {0x7A5F8, QByteArray(1, '\x63')}};
        writes = 0;
        const RomWriteOverride override(stall ? &stallAfterFive : &failSecond);
        try {
            writeRomFields(rom.path(), 0, fields, [](qsizetype i) {
                return i == 0 ? QStringLiteral("level 1") : QStringLiteral("credits");
            });
            QFAIL("the write did not fail");
        } catch (const CliFailure &failure) {
            QVERIFY2(failure.message.contains(says), qPrintable(failure.message));
            QVERIFY(failure.message.startsWith(QDir::toNativeSeparators(rom.path())));
            QCOMPARE(failure.status, 2);
        }
        // What landed stays in the file and is not rolled back: 34 bytes of the record in the
        // first row, 5 in the second, with the credits byte as it was in both.
        QByteArray expected = before;
        expected.replace(0xBB7B, recordBytes, record.left(recordBytes));
        QCOMPARE(rom.bytes(), expected);
    }

    void headerRuleAgreesWithTheFileLayer_data() {
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<int>("extra");
        QTest::newRow("zero word, 512 over whole KiB") << QByteArray("\0\0", 2) << 512;
        // The length is given because the literal holds a zero byte. The word is little-endian: 40
        // 00 is 0x0040, and 00 80 further down is 0x8000, negative as a signed 16-bit number.
        QTest::newRow("nonzero word, 512 over whole KiB") << QByteArray("\x40\0", 2) << 512;
        QTest::newRow("nonzero word, whole KiB") << QByteArray("\x78\x18", 2) << 0;
        QTest::newRow("nonzero word, 100 bytes over") << QByteArray("\x01\0", 2) << 100;
        QTest::newRow("negative word, 512 over") << QByteArray("\0\x80", 2) << 512;
    }
    void headerRuleAgreesWithTheFileLayer() {
        QFETCH(QByteArray, front);
        QFETCH(int, extra);
        QByteArray bytes(512 * 1024 + extra, '\0');
        bytes.replace(0, 2, front);
        RomFixture rom(bytes);
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        // copierHeaderSize sees just the first two bytes and the length, the other two start from
        // the file. The rows give no expected size: agreement is what is tested.
        QCOMPARE(copierHeaderSize(front, bytes.size()), state.HeaderSize);
        QCOMPARE(readRomFile(rom.path()).headerSize, state.HeaderSize);
    }
};

QTEST_GUILESS_MAIN(TestRomAccess)
#include "tst_romaccess.moc"
