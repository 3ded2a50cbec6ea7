/*
 * Checks that LevelText::read() gets back what LevelText::write() wrote, accepts variations in
 * layout, and rejects wrong texts with an exact position and reason. banded() and Rows hold the
 * same level as cells and as text, and withRow() swaps one row of that text to make a variant. The
 * _data functions list the texts, and the slots they belong to run once for each: goodTexts()
 * compares the cells read, badTexts() the fields of the thrown LevelTextError.
 */
#include "LevelText.h"

#include <QtTest>

namespace {

// Level 7 of every text below: row r holds code r + 1, so every row shows.
LevelCellArray banded() {
    // Cells are numbered from 1, so index 0 is not assigned here. Rows of 8 and 7 cells alternate:
    // row 0 takes cells 1 to 8, row 1 takes 9 to 15, and the last row ends at 5 * 8 + 4 * 7 = 68.
    LevelCellArray cells;
    constexpr int lengths[] = {8, 7, 8, 7, 8, 7, 8, 7, 8};
    int cell = 1;
    for (int row = 0; row < 9; ++row)
        for (int c = 0; c < lengths[row]; ++c)
            cells[cell++] = quint8(row + 1);
    return cells;
}

// Must stay in step with banded(). The tests below also cut it by byte count: an 8-cell row is 15
// characters and a line end, so left(16) is the whole first row and left(15) the same row without
// its line end.
const QByteArray Rows = "1 1 1 1 1 1 1 1\n"
                        " 2 2 2 2 2 2 2\n"
                        "3 3 3 3 3 3 3 3\n"
                        " 4 4 4 4 4 4 4\n"
                        "5 5 5 5 5 5 5 5\n"
                        " 6 6 6 6 6 6 6\n"
                        "7 7 7 7 7 7 7 7\n"
                        " 8 8 8 8 8 8 8\n"
                        "9 9 9 9 9 9 9 9\n";

QByteArray withRow(int row, const QByteArray &text) {
    QList<QByteArray> rows = Rows.split('\n');
    rows[row] = text;
    return rows.join('\n');
}

} // namespace

class TestLevelText : public QObject {
    Q_OBJECT

private slots:
    void writtenTextReadsBack() {
        LevelSet set;
        set.values[GameValue::GroupSize] = 4;
        set.values[GameValue::Tracking] = 0;
        set.values[GameValue::Credits] = 0;
        set.values[GameValue::BossHits] = 255;
        set.levels.emplace(7, banded());
        LevelCellArray every;
        // Puts all sixteen codes into the level, 0 included: cell 16 holds 0 and cell 68 holds 4.
        for (int i = 1; i <= 68; ++i)
            every[i] = quint8(i % 16);
        set.levels.emplace(100, every);
        set.levels.emplace(1, LevelCellArray{});
        const QByteArray text = LevelText::write(set, {"a note"});
        // The note goes out as a comment, which read() drops, so the set comes back equal although
        // the text holds more.
        QCOMPARE(LevelText::read(text), set);
        QVERIFY(text.contains("\nlevel 7\n" + Rows));
        QVERIFY(text.contains("guide-line no\n"));
        QVERIFY(text.contains("# a note\n"));
        // Added in any order, the levels are written in order; a text that lists them out of
        // order holds the same levels.
        QVERIFY(text.indexOf("\nlevel 1\n") < text.indexOf("\nlevel 7\n"));
        QVERIFY(text.indexOf("\nlevel 7\n") < text.indexOf("\nlevel 100\n"));
        const LevelSet shuffled =
            LevelText::read("level 100\n" + LevelText::levelRows(every) + "\nlevel 1\n" +
                            LevelText::levelRows(LevelCellArray{}) + "\nlevel 7\n" + Rows);
        QCOMPARE(shuffled.levels, set.levels);
        QCOMPARE(shuffled.levels.at(100), every);
    }

    void goodTexts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty text holds nothing") << QByteArray();
        // left(16) ends after the first row, which puts an empty line and a comment inside the
        // level.
        QTest::newRow("comments and blank lines anywhere")
            << "# top\n\nlevel 7 # the seventh\n" + Rows.left(16) + "\n# between rows\n" +
                   Rows.mid(16);
        QTest::newRow("Windows line ends and a byte order mark")
            << "\xEF\xBB\xBFlevel 7\r\n" + QByteArray(Rows).replace("\n", "\r\n");
        QTest::newRow("tabs and extra blanks between cells")
            << "level 7\n" + withRow(0, "\t1  1 1 1 1 1 1 1 ");
        QTest::newRow("no line end after the last row") << "level 7\n" + Rows.chopped(1);
    }
    void goodTexts() {
        QFETCH(QByteArray, text);
        const LevelSet set = LevelText::read(text);
        if (text.isEmpty()) {
            QCOMPARE(set, LevelSet{});
            return;
        }
        QCOMPARE(set.levels.size(), std::size_t(1));
        QCOMPARE(set.levels.at(7), banded());
    }

    void hexDigitsBothCases() {
        // Cells 1 to 8 become 10, 11, 12, 13, 14, 15, 0 and 15, so F and f give the same code.
        const LevelSet set = LevelText::read("level 1\n" + withRow(0, "a B c D e F 0 f"));
        const LevelCellArray &cells = set.levels.at(1);
        QCOMPARE(int(cells[1]), 10);
        QCOMPARE(int(cells[2]), 11);
        QCOMPARE(int(cells[8]), 15);
    }

    void badTexts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("reason");
        const QByteArray level = "level 7\n";
        QTest::newRow("bad code G")
            << level + withRow(2, "3 3 3 G 3 3 3 3") << 4 << 7 << "«G» is not a bubble code";
        QTest::newRow("two digits run together")
            << level + withRow(0, "1 1 11 1 1 1 1") << 2 << 6 << "separated by spaces";
        // A cell missing at the end of a row is reported one column after the last character: the
        // row has 13 characters, so column 14.
        QTest::newRow("short even row") << level + withRow(0, "1 1 1 1 1 1 1") << 2 << 14
                                        << "row 1 of level 7 has 7 cells; it needs 8";
        QTest::newRow("long odd row") << level + withRow(1, " 2 2 2 2 2 2 2 2") << 3 << 16
                                      << "row 2 of level 7 has more than 7 cells";
        QTest::newRow("a row missing before the next level")
            << level + Rows.left(Rows.indexOf("9 9")) + "level 8\n"
            << 10 << 1 << "level 7 has 8 rows; it needs 9";
        QTest::newRow("rows missing at the end")
            << level + Rows.left(16) << 3 << 1 << "level 7 has 1 rows; it needs 9";
        QTest::newRow("level 0") << QByteArray("level 0\n") + Rows << 1 << 7
                                 << "not a number from 1 to 100";
        QTest::newRow("level 101")
            << QByteArray("level 101\n") + Rows << 1 << 7 << "not a number from 1 to 100";
        QTest::newRow("level with a leading zero")
            << QByteArray("level 07\n") + Rows << 1 << 7 << "not a number";
        QTest::newRow("level without number")
            << QByteArray("level\n") + Rows << 1 << 6 << "level needs a number";
        QTest::newRow("repeated level") << level + Rows + "\n# again\nlevel 7\n" + Rows << 13 << 7
                                        << "level 7 again: it was given on line 1";
        QTest::newRow("group size 0")
            << QByteArray("group-size 0\n") << 1 << 12 << "not a number from 1 to 9";
        QTest::newRow("group size 10")
            << QByteArray("group-size 10\n") << 1 << 12 << "not a number from 1 to 9";
        QTest::newRow("credits 256")
            << QByteArray("credits 256\n") << 1 << 9 << "not a number from 0 to 255";
        QTest::newRow("boss hits negative")
            << QByteArray("boss-hits -1\n") << 1 << 11 << "not a number from 0 to 255";
        QTest::newRow("guide line 2") << QByteArray("guide-line 2\n") << 1 << 12 << "yes or no";
        QTest::newRow("repeated value") << QByteArray("credits 3\ncredits 4\n") << 2 << 1
                                        << "credits again: it was given on line 1";
        QTest::newRow("text after a value")
            << QByteArray("credits 3 4\n") << 1 << 11 << "unexpected «4»";
        QTest::newRow("unknown word")
            << QByteArray("# fine\nlives 3\n") << 2 << 1 << "unknown word «lives»";
        QTest::newRow("row outside a level")
            << QByteArray("1 1 1 1 1 1 1 1\n") << 1 << 1 << "outside any level";
        // The column counts characters, not bytes: the two Greek letters take four bytes but two
        // columns, so the bad byte is at 15 and not at 17. It also shows that comments must be
        // valid UTF-8.
        QTest::newRow("bad UTF-8 after Greek letters")
            << QByteArray("# ok\ncredits 3 # \xCE\xB1\xCE\xB2\xFF\n") << 2 << 15
            << "not valid UTF-8";
        QTest::newRow("overlong UTF-8") << QByteArray("\xC0\xAF") << 1 << 1 << "not valid UTF-8";
        QTest::newRow("UTF-8 surrogate")
            << QByteArray("# \xED\xA0\x80") << 1 << 3 << "not valid UTF-8";
        // The length is passed because a plain C string would end at the NUL: nine characters, the
        // NUL and the line end make 11.
        QTest::newRow("NUL byte") << QByteArray("credits 3\0\n", 11) << 1 << 10
                                  << "control character U+0000";
        // Lines that are nearly as the writer lays them out.
        QTest::newRow("a comma between the last two cells")
            << level + withRow(0, "1 1 1 1 1 1 1,1") << 2 << 14 << "«,» is not a bubble code";
        // Takes the place of the first row's line end. goodTexts_data() has carriage returns that
        // are accepted because a line feed follows them.
        QTest::newRow("a carriage return alone between rows")
            << level + Rows.left(15) + "\r" + Rows.mid(16) << 2 << 16 << "control character U+000D";
        QTest::newRow("a NUL byte after a row's last cell")
            << level + Rows.left(15) + QByteArray("\0", 1) + Rows.mid(15) << 2 << 16
            << "control character U+0000";
        QTest::newRow("level 1000")
            << QByteArray("level 1000\n") + Rows << 1 << 7 << "not a number from 1 to 100";
        QTest::newRow("repeated level right after an empty line")
            << level + Rows + "\nlevel 7\n" + Rows << 12 << 7
            << "level 7 again: it was given on line 1";
        QTest::newRow("value where a row belongs") << level + Rows.left(16) + "credits 4\n"
                                                   << 3 << 1 << "level 7 has 1 rows";
    }
    void badTexts() {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, reason);
        // QFAIL() leaves the function, so a text that read() accepts fails here. The expected
        // reason is only part of the message, hence contains(); it is checked before the position,
        // so an unexpected message is printed in full.
        try {
            LevelText::read(text);
            QFAIL("the text was accepted");
        } catch (const LevelTextError &error) {
            QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
            QCOMPARE(error.line, line);
            QCOMPARE(error.column, column);
        }
    }
};

QTEST_GUILESS_MAIN(TestLevelText)
#include "tst_leveltext.moc"
