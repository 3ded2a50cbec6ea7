/*
 * Tests how the settings bytes of a ROM are loaded, stored and turned from and into decimal text.
 * Each test that touches a ROM builds one from prepared bytes, calls the load or store functions
 * through an EditorState, and compares the values or the whole file. Comparing the whole file
 * shows that a store changes its own bytes and no others.
 */
#include "EditorError.h"
#include "GameSettings.h"
#include "RomFixture.h"
#include "RomLayout.h"

#include <QtTest>

class TestGameSettings : public QObject {
    Q_OBJECT

private slots:
    // Loading bounds the group size to 1 to 9 and turns a nonzero flag into 1: bytes 12 and 2 load
    // as 9 and 1, bytes 0 and 0 as 1 and 0.
    void loadBoundsGroupSizeAndFlag_data() {
        QTest::addColumn<int>("groupByte");
        QTest::addColumn<int>("flagByte");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("flag");
        QTest::newRow("0 gives 1, flag 0 stays") << 0 << 0 << 1 << 0;
        QTest::newRow("12 gives 9, flag 2 gives 1") << 12 << 2 << 9 << 1;
        QTest::newRow("255 gives 9, flag 255 gives 1") << 255 << 255 << 9 << 1;
        QTest::newRow("5 stays, flag 1 stays") << 5 << 1 << 5 << 1;
        QTest::newRow("1 and 9 are in range") << 1 << 0 << 1 << 0;
        QTest::newRow("10 gives 9") << 10 << 1 << 9 << 1;
    }
    void loadBoundsGroupSizeAndFlag() {
        QFETCH(int, groupByte);
        QFETCH(int, flagByte);
        QFETCH(int, group);
        QFETCH(int, flag);
        for (bool withHeader : {false, true}) {
            QByteArray bytes = RomFixture::readFile(RomFixture(withHeader).path());
            // A header of 512 bytes moves each address in the file by that much. The state gets
            // the same shift, so a load that ignored it would read the wrong bytes.
            const int shift = withHeader ? 512 : 0;
            bytes[shift + int(GroupSizeAddress)] = char(groupByte);
            bytes[shift + int(TrackingAddress)] = char(flagByte);
            RomFixture rom(bytes);
            EditorState state = stateFor(rom.path(), qint16(shift));
            LoadGroupSizeAndTracking(state);
            QCOMPARE(int(state.BubbleGroupSize), group);
            QCOMPARE(int(state.TrackingFlag), flag);
        }
    }

    void creditsAndBossHitsRoundTrip() {
        QByteArray bytes = RomFixture::readFile(RomFixture().path());
        bytes[int(CreditsAddress)] = 0;
        // 255 is the largest byte and would come back as -1 if it were read as a signed char.
        bytes[int(BossHitsAddress)] = char(255);
        RomFixture rom(bytes);
        EditorState state = stateFor(rom.path());
        QCOMPARE(byteToListText(LoadCredits(state)), "0");
        QCOMPARE(byteToListText(LoadBossHits(state)), "255");

        state.BubbleGroupSize = 4;
        state.TrackingFlag = 0;
        StoreCredits(state, "17");
        StoreBossHits(state, "200");
        StoreGroupSizeAndTracking(state);
        // Starts from the bytes before the stores and changes just the four addresses written.
        QByteArray expected = bytes;
        expected[int(CreditsAddress)] = 17;
        expected[int(BossHitsAddress)] = char(200);
        expected[int(GroupSizeAddress)] = 4;
        expected[int(TrackingAddress)] = 0;
        QCOMPARE(rom.bytes(), expected);
    }

    // The value -1 stands for a refused text. Accepted is the plain decimal form of 0 to 255, so
    // "01" and "+1" are refused although they name numbers in range.
    void listTextToByte_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("255") << "255" << 255;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("256") << "256" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("plus sign") << "+1" << -1;
        QTest::newRow("leading blank") << " 1" << -1;
        QTest::newRow("leading zero") << "01" << -1;
        QTest::newRow("decimal point") << "1.0" << -1;
        QTest::newRow("letters") << "abc" << -1;
        // U+0661 is a digit in Unicode, but just the ASCII digits count.
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0661)) << -1;
        QTest::newRow("long") << "1000000000000" << -1;
    }
    void listTextToByte() {
        QFETCH(QString, text);
        QFETCH(int, value);
        int got = -1;
        try {
            // The leading :: is needed, because inside this class the plain name means the test
            // slot. A throw leaves got at -1.
            got = ::listTextToByte(text);
        } catch (const EditorError &) {
        }
        QCOMPARE(got, value);
    }

    void badListTextWritesNothing() {
        RomFixture rom;
        const QByteArray before = rom.bytes();
        const EditorState state = stateFor(rom.path());
        // One text is out of range and one is empty. Both must throw before the file is written,
        // which the comparison below confirms.
        QVERIFY_THROWS_EXCEPTION(EditorError, StoreCredits(state, "256"));
        QVERIFY_THROWS_EXCEPTION(EditorError, StoreBossHits(state, ""));
        QCOMPARE(rom.bytes(), before);
    }
};

QTEST_GUILESS_MAIN(TestGameSettings)
#include "tst_gamesettings.moc"
