/*
 * Makes field writes to a ROM file fail at chosen points, then checks both the error message and
 * the bytes left in the file. Replacement functions stand in for the write or the close, and
 * writeFields runs through a RomHandle on a fixture file until it throws CliFailure. The message
 * is then held against an image of what should have landed. The replacements count their calls in
 * one shared counter, which has to be zero before a row starts.
 */
#include "CliFailure.h"
#include "EditorError.h"
#include "RomFixture.h"
#include "RomHandle.h"
#include "RomWrites.h"

#include <QDir>
#include <QtTest>

#include <cerrno>

namespace {

#ifdef Q_OS_WIN
constexpr RomSystemError DiskFull = 112; // ERROR_DISK_FULL
#else
constexpr RomSystemError DiskFull = ENOSPC;
#endif

// Calls made so far to failSecond or stallAfterFive. It outlives a data row, so without a reset
// the next row would fail at the wrong call.
int writes = 0;

// The first write goes through; the second finds the disk full.
qint64 failSecond(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                  RomSystemError &error) {
    // Just the second call fails. A third would reach the file again, so a caller that carried on
    // after the error would be caught by the byte comparison.
    if (++writes == 2) {
        error = DiskFull;
        return -1;
    }
    return romWrite(file, buffer, count, offset, error);
}

// The first write moves 5 bytes and then nothing more.
qint64 stallAfterFive(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                      RomSystemError &error) {
    // Returns 0 and leaves error alone: the caller must take a write without progress as a
    // failure, or it would try the remaining 29 bytes forever.
    if (++writes > 1)
        return 0;
    return romWrite(file, buffer, qMin<qint64>(count, 5), offset, error);
}

// Closes the file for real before reporting failure, so the handle does not leak and the written
// bytes can be read back afterwards.
bool closeFails(NativeFileHandle file, RomSystemError &error) {
    RomSystemError ignored = 0;
    romClose(file, ignored);
    error = DiskFull;
    return false;
}

} // namespace

// A write of import or checksum --fix that fails says, field by field, what the file holds now.
class TestFieldWrites : public QObject {
    Q_OBJECT

private slots:
    void aFailedWriteSaysWhatLanded_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("recordBytes");
        QTest::addColumn<bool>("creditsWritten");
        QTest::newRow("the second write fails")
            << "second"
            << "; in the file now: level 1; not written: credits, boss-hits" << 34 << false;
        QTest::newRow("the first write stalls after 5 bytes")
            << "stall"
            << "; in the file now: none; not written: level 1 (5 of its 34 bytes written), "
               "credits, boss-hits"
            << 5 << false;
        QTest::newRow("the close fails after every write")
            << "close"
            << "; all the writes were made before closing failed" << 34 << true;
    }
    void aFailedWriteSaysWhatLanded() {
        QFETCH(QString, failure);
        QFETCH(QString, says);
        QFETCH(int, recordBytes);
        QFETCH(bool, creditsWritten);
        RomFixture rom;
        const QByteArray before = rom.bytes();
        const QByteArray record(34, '\x7E');
        const QList<WriteField> fields = {
            {0xBB7B, record}, {0x7A5F8, QByteArray(1, '\x63')}, {0x2EF01, QByteArray(1, '\x64')}};
        const QStringList names{"level 1", "credits", "boss-hits"};
        writes = 0;
        // The optionals let a row build just the override it needs and keep it alive until the
        // function ends, after the handle in the try block is gone.
        std::optional<RomWriteOverride> write;
        std::optional<RomCloseOverride> close;
        if (failure == "second")
            write.emplace(&failSecond);
        else if (failure == "stall")
            write.emplace(&stallAfterFive);
        else
            close.emplace(&closeFails);
        try {
            RomHandle handle(rom.path(), "test");
            writeFields(handle, 0, fields, [&](qsizetype i) { return names[i]; });
            QFAIL("the write did not fail");
        } catch (const CliFailure &refused) {
            QVERIFY2(refused.message.contains(says), qPrintable(refused.message));
            QVERIFY(refused.message.startsWith(QDir::toNativeSeparators(rom.path())));
            QCOMPARE(refused.status, 2);
        }
        QByteArray expected = before;
        // With recordBytes at 5, only 0xBB7B to 0xBB7F change in the expected image. Cutting the
        // record to the same length as the replaced part keeps the size.
        expected.replace(0xBB7B, recordBytes, record.left(recordBytes));
        if (creditsWritten) {
            expected[0x7A5F8] = '\x63';
            expected[0x2EF01] = '\x64';
        }
        QCOMPARE(rom.bytes(), expected);
    }

    // A field past the end is refused before the first write: nothing lands.
    void aFieldPastTheEndWritesNothing() {
        RomFixture rom;
        const QByteArray before = rom.bytes();
        try {
            RomHandle handle(rom.path(), "test");
            // The first field is valid by itself, so it would land if fields were checked one at a
            // time, just before their own write. The second starts at the file's size, the first
            // offset that does not exist.
            writeFields(handle, 0,
                        {{0xBB7B, QByteArray(34, '\x11')}, {RomAddress(before.size()), "x"}},
                        [](qsizetype) { return QStringLiteral("field"); });
            QFAIL("the write did not fail");
        } catch (const CliFailure &refused) {
            QVERIFY2(refused.message.endsWith("lie past its end; nothing was written"),
                     qPrintable(refused.message));
        }
        QCOMPARE(rom.bytes(), before);
    }
};

QTEST_GUILESS_MAIN(TestFieldWrites)
#include "tst_fieldwrites.moc"
