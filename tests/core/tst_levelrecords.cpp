/*
 * Tests the packing of level cells, two to a byte, and the place of each level's record in the
 * ROM. Records are 34 bytes long and start 35 bytes apart from 0xBB58, with level 100 in the first
 * place and levels 1 to 99 after it. The packing tests work in memory; the file tests write
 * through an EditorState and compare the whole image, so a stray byte fails them.
 */
#include "EditorError.h"
#include "LevelRecords.h"
#include "RomFile.h"
#include "RomFixture.h"

#include <QtTest>

namespace {

// Records count from 1 and byte arrays from 0, hence the j - 1.
LevelRecord recordFrom(const QByteArray &bytes) {
    LevelRecord record;
    for (int j = 1; j <= LevelRecordSize; ++j)
        record[j] = quint8(bytes[j - 1]);
    return record;
}

} // namespace

class TestLevelRecords : public QObject {
    Q_OBJECT

private slots:
    void everyByteUnpacksIntoItsNibblesAndPacksBack() {
        for (int b = 0; b <= 255; ++b) {
            LevelRecord record;
            // Fills the other bytes with values that change with j, so a mix-up between
            // neighbouring bytes shows when the record is packed again. The mask wraps the sum:
            // 255 + 34 * 7 = 493 becomes 237.
            for (int j = 1; j <= LevelRecordSize; ++j)
                record[j] = quint8((b + j * 7) & 0xFF);
            record[1] = quint8(b);
            const LevelCellArray cells = UnpackLevelRecord(record);
            QCOMPARE(int(cells[1]), b >> 4);
            QCOMPARE(int(cells[2]), b & 0x0F);
            QCOMPARE(PackLevelCells(cells), record);
        }
    }

    // The odd cell goes into the high half of the byte and the even one into the low half: 10 and
    // 5 give 0xA5.
    void packing_data() {
        QTest::addColumn<int>("odd");
        QTest::addColumn<int>("even");
        QTest::addColumn<int>("byte");
        QTest::newRow("0xA5 is 10 then 5") << 10 << 5 << 0xA5;
        QTest::newRow("0 and 15") << 0 << 15 << 0x0F;
        QTest::newRow("15 and 0") << 15 << 0 << 0xF0;
        QTest::newRow("0 and 0") << 0 << 0 << 0x00;
    }
    void packing() {
        QFETCH(int, odd);
        QFETCH(int, even);
        QFETCH(int, byte);
        LevelCellArray cells;
        // Cells 7 and 8 end row 1, 15 and 16 straddle rows 2 and 3: packing runs straight on.
        for (int cell : {1, 7, 15, 67}) {
            cells[cell] = quint8(odd);
            cells[cell + 1] = quint8(even);
        }
        const LevelRecord record = PackLevelCells(cells);
        // Byte j holds cells 2j - 1 and 2j, so the pairs starting at 1, 7, 15 and 67 land in bytes
        // 1, 4, 8 and 34.
        for (int j : {1, 4, 8, 34})
            QCOMPARE(int(record[j]), byte);
    }

    // Entry n is 0xBB58 + 35 * n for 0 to 99: entry 1 is BB7B and entry 99 is C8E1. Entry 100
    // repeats entry 0, so the index is the level number.
    void addressList() {
        const QStringList texts = levelAddressTexts();
        QCOMPARE(texts.size(), 101);
        QCOMPARE(texts[0], "BB58");
        QCOMPARE(texts[1], "BB7B");
        QCOMPARE(texts[2], "BB9E");
        QCOMPARE(texts[98], "C8BE");
        QCOMPARE(texts[99], "C8E1");
        QCOMPARE(texts[100], "BB58");
        // Without entry 0 the repeated address is gone, and the 100 levels must have 100 different
        // addresses.
        const QStringList levels = texts.mid(1);
        QCOMPARE(QSet<QString>(levels.begin(), levels.end()).size(), 100);
        for (int level = 1; level <= 100; ++level)
            QCOMPARE(levelAddressFromText(texts[level]), levelAddress(level));
    }

    void addressTextsAreUnsignedHex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("address");
        // Read as a signed 16-bit number, BB58 would be -17576.
        QTest::newRow("BB58 is 47960, not negative") << "BB58" << 47960;
        QTest::newRow("FFFF") << "FFFF" << 0xFFFF;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("not hex") << "LevelAddList" << -1;
        QTest::newRow("five digits") << "1BB58" << -1;
        // This text and the three below are four characters long, so a check of the length alone
        // would let them through; each character has to be a hex digit.
        QTest::newRow("sign") << "-B58" << -1;
        QTest::newRow("plus sign") << "+B58" << -1;
        QTest::newRow("0x prefix") << "0x58" << -1;
        QTest::newRow("leading blank") << " B58" << -1;
    }
    void addressTextsAreUnsignedHex() {
        QFETCH(QString, text);
        QFETCH(int, address);
        int got = -1;
        try {
            got = int(levelAddressFromText(text));
        } catch (const EditorError &) {
        }
        QCOMPARE(got, address);
    }

    void levelRecordsInTheFile_data() {
        QTest::addColumn<bool>("withHeader");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fileOffset");
        QTest::newRow("level 1 reads record 1") << false << 1 << 0xBB7B;
        // 0xBB7B plus the 512 (0x200) bytes of the header.
        QTest::newRow("level 1 with header at 0xBD7B") << true << 1 << 0xBD7B;
        QTest::newRow("level 99 reads the last record") << false << 99 << 0xC8E1;
        QTest::newRow("level 100 reads record 0") << false << 100 << 0xBB58;
    }
    void levelRecordsInTheFile() {
        QFETCH(bool, withHeader);
        QFETCH(int, level);
        QFETCH(int, fileOffset);
        const qint16 header = withHeader ? 512 : 0;
        QByteArray bytes = RomFixture::readFile(RomFixture(withHeader).path());
        // 34 bytes, the length of a record, so replace keeps the size of the image.
        const QByteArray marker = QByteArray::fromHex(
            "0123456789abcdeffedcba98765432100011223344556677889900aabbccddeeff0f");
        bytes.replace(fileOffset, 34, marker);
        RomFixture rom(bytes);
        const EditorState state = stateFor(rom.path(), header);

        const LevelCellArray cells = readLevelCells(state, levelAddress(level));
        QCOMPARE(PackLevelCells(cells), recordFrom(marker));

        LevelCellArray painted;
        // Two cells of 15 pack into 0xFF, so the record becomes 34 bytes of 0xFF and the rest of
        // the image must stay as it was.
        painted.bytes.fill(15);
        writeLevelCells(state, levelAddress(level), painted);
        QByteArray expected = bytes;
        expected.replace(fileOffset, 34, QByteArray(34, char(0xFF)));
        QCOMPARE(rom.bytes(), expected);
    }

    void theThirtyFifthByteIsNeverTouched() {
        QByteArray bytes = RomFixture::readFile(RomFixture().path());
        // 0xBB7A is 0xBB58 + 34, the byte between the end of one record and the start of the next.
        // The mark 0xEE differs from the 0x99 that cells of 9 pack into, so an overrun would show.
        for (int k = 0; k < 100; ++k)
            bytes[0xBB7A + 35 * k] = char(0xEE);
        RomFixture rom(bytes);
        const EditorState state = stateFor(rom.path(), 0);
        LevelCellArray full;
        full.bytes.fill(9);
        for (int level = 1; level <= 100; ++level)
            writeLevelCells(state, levelAddress(level), full);
        const QByteArray after = rom.bytes();
        for (int k = 0; k < 100; ++k) {
            QCOMPARE(after[0xBB7A + 35 * k], char(0xEE));
            QCOMPARE(after.mid(0xBB58 + 35 * k, 34), QByteArray(34, char(0x99)));
        }
        // The 100 slots take 3500 bytes. What lies behind them and ahead of them must be unchanged
        // too.
        QCOMPARE(after.mid(0xBB58 + 3500), bytes.mid(0xBB58 + 3500));
        QCOMPARE(after.left(0xBB58), bytes.left(0xBB58));
    }
};

QTEST_GUILESS_MAIN(TestLevelRecords)
#include "tst_levelrecords.moc"
