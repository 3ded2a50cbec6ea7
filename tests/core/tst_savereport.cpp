#include "LevelRecords.h"
#include "RomFixture.h"
#include "RomHandle.h"
#include "RomLayout.h"
#include "SampleRom.h"
#include "SaveReport.h"

#include <QtTest>

namespace {

// A value of 0 matches no call, since callsSeen is raised to at least 1 before the two are
// compared.
int failingCall = 0;
int callsSeen = 0;

qint64 failingWrite(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                    RomSystemError &error) {
    // Just this one call fails. If the save went on after it, later writes would reach the file
    // and the final comparison would show them.
    if (++callsSeen == failingCall) {
        error = RomSystemErrors::DeviceFault;
        return -1;
    }
    return romWrite(file, buffer, count, offset, error);
}

// The handle is gone either way; only the result says the bytes may not have reached the disk.
bool failingClose(NativeFileHandle file, RomSystemError &error) {
    romClose(file, error);
    if (++callsSeen == failingCall) {
        error = RomSystemErrors::DeviceFault;
        return false;
    }
    return true;
}

} // namespace

// The rows assume one close for each of the four steps, in the order level, credits, boss hits,
// group size with tracking.
class TestSaveReport : public QObject {
    Q_OBJECT

private slots:
    void failureStopsTheSaveAndSaysWhatLanded_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("call");   // which write or close fails
        QTest::addColumn<int>("landed"); // writes the report names as done
        // The step of the file layer that failed; -1 for an error outside the file layer.
        QTest::addColumn<int>("step");
        const int write = RomFailure::Write;
        const int close = RomFailure::Close;
        QTest::newRow("no failure") << "none" << 0 << 4 << -1;
        QTest::newRow("the level's write fails") << "write" << 1 << 0 << write;
        QTest::newRow("the credits' write fails") << "write" << 2 << 1 << write;
        QTest::newRow("the third write fails: level and credits landed")
            << "write" << 3 << 2 << write;
        QTest::newRow("the group size's write fails") << "write" << 4 << 3 << write;
        // A step whose close fails is not counted as landed, although its bytes are in the file:
        // here landed is 0 while the level record is already changed.
        QTest::newRow("closing after the level fails") << "close" << 1 << 0 << close;
        QTest::newRow("closing after the boss hits fails") << "close" << 3 << 2 << close;
        QTest::newRow("closing after the last write fails") << "close" << 4 << 3 << close;
        // The text is refused when the credits' turn comes, after the level has been written,
        // hence one landed write.
        QTest::newRow("a credits text that is no number") << "text" << 0 << 1 << -1;
    }
    void failureStopsTheSaveAndSaysWhatLanded() {
        QFETCH(QString, fault);
        QFETCH(int, call);
        QFETCH(int, landed);
        QFETCH(int, step);
        const RomFixture rom;
        EditorState state = stateFor(rom.path());
        // Each cell holds 0x0A and the record is expected to be 0xAA throughout, two cells to a
        // byte.
        state.LevelCells.bytes.fill(0x0A);
        state.BubbleGroupSize = 6;
        state.TrackingFlag = 0;
        // The boss hits value of 200 lies above 127, so it also shows that the byte is treated as
        // unsigned.
        const SaveInput input{7, levelAddressTexts()[7], fault == "text" ? "042" : "42", "200"};

        // Rows share one process, so both counters are set again here; a count left over from the
        // row before would move the fault to another call.
        failingCall = call;
        callsSeen = 0;
        const RomWriteOverride write(fault == "write" ? &failingWrite : &romWrite);
        const RomCloseOverride close(fault == "close" ? &failingClose : &romClose);
        const SaveReport report = writeLevelAndSettings(state, input);

        QCOMPARE(report.landed(), landed);
        QCOMPARE(report.succeeded(), landed == 4);
        QCOMPARE(report.level(), 7);
        const EditorError *error = report.error();
        QCOMPARE(error == nullptr, landed == 4);
        if (fault == "text") {
            QCOMPARE(error->kind(), EditorError::BadListText);
            QCOMPARE(error->text(), QStringLiteral("042"));
        } else if (error) {
            const RomFailure *failure = error->romFailure();
            QVERIFY(failure);
            QCOMPARE(failure->path, rom.path());
            QCOMPARE(int(failure->kind), int(RomFailure::SystemRefused));
            QCOMPARE(int(failure->step), step);
            QCOMPARE(failure->cause, SystemCause::DeviceFault);
            QCOMPARE(error->number(), ErrorNumber::DeviceIoError);
        }

        // The file holds the writes that reached it and nothing else; a failed close comes
        // after its bytes were handed over.
        const int reached = landed + (fault == "close" ? 1 : 0);
        QByteArray expected = SampleRom::image();
        if (reached > 0)
            expected.replace(int(levelAddress(7)), LevelRecordSize,
                             QByteArray(LevelRecordSize, char(0xAA)));
        if (reached > 1)
            expected[int(CreditsAddress)] = char(42);
        if (reached > 2)
            expected[int(BossHitsAddress)] = char(200);
        // The last step covers two bytes, and its first write call is the one that fails in the
        // "write" row, so neither byte is expected to change there.
        if (reached > 3) {
            expected[int(GroupSizeAddress)] = char(6);
            expected[int(TrackingAddress)] = char(0);
        }
        QCOMPARE(rom.bytes(), expected);
    }
};

QTEST_GUILESS_MAIN(TestSaveReport)
#include "tst_savereport.moc"
