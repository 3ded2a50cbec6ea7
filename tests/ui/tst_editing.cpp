/*
 * Drives the editor's controls with mouse events and menu actions, and checks that the level's
 * cells, the chosen bubble and the drawn pictures follow. Each test builds its own session, so no
 * edit carries over from one test to the next. Input goes in through the widgets of s.w and the
 * outcome is read from s.state, whose cells count from 1 to 68 in rows of eight and seven by
 * turns. Edits stay in memory until Command1 is clicked, which copyBrowsePaste checks against the
 * ROM's bytes.
 */
#include "Assets.h"
#include "BM1.h"
#include "EditorHarness.h"
#include "GridGeometry.h"
#include "LevelRecords.h"
#include "ProgramFlow.h"
#include "SampleRom.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/PictureBox.h"

#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// The values of Qt::LeftButton and Qt::RightButton as plain numbers, so that the rows below can
// combine them into a mask of held buttons.
constexpr int L = 1, R = 2;

using Session = EditorSession;

// Fast scaling copies pixels without blending, so the colours stay exact, and the common format is
// needed because images of different formats do not compare equal.
QImage doubled(const QImage &sprite) {
    return sprite.scaled(24, 28, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestEditing : public QObject {
    Q_OBJECT

private slots:
    void pressAndDragUseTheirMargins_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPointF>("at");
        // A move event has no button of its own and lists the held ones in buttons, so drag rows
        // pass 0 here and the mask there.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("painted"); // 0: nothing changes
        const int press = QEvent::MouseButtonPress, move = QEvent::MouseMove;
        // A cell is 12 pixels wide, so cell 8 spans x 84 to 95. A press is taken at 92, but a drag
        // must keep further from the cell's edge: 89 paints and 92 does not.
        QTest::newRow("press at x 92 on row 0 paints cell 8")
            << press << QPointF(92, 5) << L << L << 8;
        QTest::newRow("drag at x 92 on row 0 paints nothing")
            << move << QPointF(92, 5) << 0 << L << 0;
        QTest::newRow("drag at x 89 on row 0 paints cell 8")
            << move << QPointF(89, 5) << 0 << L << 8;
        // Rows are 14 pixels high: y 30 is row 2, which starts at cell 16, and x 50 is its column
        // 4, so the cell is 16 + 4 = 20.
        QTest::newRow("press on cell 20") << press << QPointF(50, 30) << L << L << 20;
        QTest::newRow("press in an odd row's left strip paints its first cell")
            << press << QPointF(2, 20) << L << L << 9;
        // 11.5 becomes 12, where cell 2 begins, and 0.5 becomes 0; cutting the fraction off would
        // give x 11 and cell 1.
        QTest::newRow("fractional press rounds half to even")
            << press << QPointF(11.5, 0.5) << L << L << 2;
        // The mask is 3, equal to neither button alone, so the drag does not count as a left one.
        QTest::newRow("drag with both buttons held")
            << move << QPointF(50, 30) << 0 << (L | R) << 0;
        QTest::newRow("move with no button") << move << QPointF(50, 30) << 0 << 0 << 0;
        QTest::newRow("middle press") << press << QPointF(50, 30) << 4 << 4 << 0;
        QTest::newRow("drag that has left the grid") << move << QPointF(-3, 30) << 0 << L << 0;
        // Nine rows of 14 pixels end at y 125, so 126 is the first line outside.
        QTest::newRow("drag below the grid") << move << QPointF(40, 126) << 0 << L << 0;
    }
    void pressAndDragUseTheirMargins() {
        QFETCH(int, type);
        QFETCH(QPointF, at);
        QFETCH(int, button);
        QFETCH(int, buttons);
        QFETCH(int, painted);
        Session s;
        clickPalette(s.w, 6);
        QCOMPARE(int(s.state.CurrentBubble), 6);
        const LevelCellArray before = s.state.LevelCells;
        sendMouse(s.w.Picture1, type, at, button, buttons);
        // Starting from the cells as they were makes the comparison also catch a stray change in
        // some other cell.
        LevelCellArray expected = before;
        if (painted)
            expected[painted] = 6;
        QCOMPARE(s.state.LevelCells, expected);
        if (painted)
            QCOMPARE(cellBlock(s.w.Picture1->image(), painted), Assets::bubbleSprite(6));
    }

    void aDragPaintsEveryCellItPasses() {
        Session s;
        clickPalette(s.w, 3);
        QTest::mousePress(s.w.Picture1, Qt::LeftButton, {}, QPoint(1, 40));
        // Steps of 4 pixels land in each 12-pixel cell more than once. The last cell of the row is
        // painted at x 85 and 89, before the drag gets too near its right edge.
        for (int x = 1; x < 96; x += 4)
            QTest::mouseMove(s.w.Picture1, QPoint(x, 40));
        QTest::mouseRelease(s.w.Picture1, Qt::LeftButton, {}, QPoint(95, 40));
        for (int cell = 16; cell <= 23; ++cell)
            QCOMPARE(int(s.state.LevelCells[cell]), 3);
        // Cell 24 opens the next row; a drag that ran over the end of its row would show up there.
        QCOMPARE(int(s.state.LevelCells[24]), int(SampleRom::demoLevel(1)[24]));
    }

    void pressBeforeAnyChoicePaintsEmpty() {
        Session s;
        // Cell 1 must hold a bubble beforehand, or painting it empty would prove nothing.
        QVERIFY(s.state.LevelCells[1] != 0);
        QTest::mouseClick(s.w.Picture1, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(int(s.state.LevelCells[1]), 0);
    }

    void rightPressPicksAndPreviews() {
        Session s;
        // Before any choice the preview shows only its background.
        const QImage background =
            s.w.Picture3->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(background.pixel(12, 14), qRgb(0x1F, 0x3A, 0x4B));

        s.w.HScroll1->setValue(2); // level 2 holds code k - 1 in cell k
        const LevelCellArray cells = s.state.LevelCells;
        // Cell 13 holds code 12 on this level, so a pick that was off by one cell would give 11 or
        // 13.
        QTest::mousePress(s.w.Picture1, Qt::RightButton, {}, cellOrigin(13) + QPoint(3, 3));
        QCOMPARE(int(s.state.CurrentBubble), 12);
        QCOMPARE(s.state.LevelCells, cells);
        QCOMPARE(s.w.Picture3->image(), doubled(Assets::bubbleSprite(12)));
        // A right drag picks too; an empty cell makes the preview the flat empty sprite.
        sendMouse(s.w.Picture1, QEvent::MouseMove, cellOrigin(30) + QPoint(2, 2), 0, R);
        QCOMPARE(int(s.state.CurrentBubble), 0);
        QCOMPARE(s.w.Picture3->image(), doubled(Assets::bubbleSprite(0)));
        QTest::mouseRelease(s.w.Picture1, Qt::RightButton);
    }

    void paletteLeftClickSelectsWithoutPopUp() {
        Session s;
        // The menu announces itself before it opens, so a count of 0 shows that no pop-up came up,
        // not even briefly.
        QSignalSpy shown(s.w.mnuFile, &QMenu::aboutToShow);
        clickPalette(s.w, 11);
        QCOMPARE(int(s.state.CurrentBubble), 11);
        QCOMPARE(s.w.Picture3->image(), doubled(Assets::bubbleSprite(11)));
        QCOMPARE(shown.count(), 0);
    }

    void paletteRightPressSelectsAndItsFillUsesIt() {
        Session s;
        // The choices are set before the press, because the level is compared as soon as the press
        // returns. The trailing spaces belong to the menu's text.
        chooseFromNextPopup({QStringLiteral("Μενού"), QStringLiteral("Γέμισε    ")});
        QTest::mousePress(s.w.Picture2[3], Qt::RightButton, {}, QPoint(5, 5));
        LevelCellArray threes;
        threes.bytes.fill(3);
        QCOMPARE(s.state.LevelCells, threes);
        QCOMPARE(cellBlock(s.w.Picture1->image(), 68), Assets::bubbleSprite(3));
    }

    void paletteRightPressThenEscapeStillSelects() {
        Session s;
        const LevelCellArray cells = s.state.LevelCells;
        // An empty list of choices dismisses the pop-up. The bubble is still selected, so the
        // selection comes from the press and not from the menu.
        chooseFromNextPopup({});
        QTest::mousePress(s.w.Picture2[9], Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(int(s.state.CurrentBubble), 9);
        QCOMPARE(s.state.LevelCells, cells);
    }

    void fillWithEmptyAndWithRings() {
        Session s;
        // Both ends of the range of codes, 0 to 15.
        for (int code : {0, 15}) {
            clickPalette(s.w, code);
            s.w.mnuFill[0]->trigger();
            LevelCellArray expected;
            expected.bytes.fill(quint8(code));
            QCOMPARE(s.state.LevelCells, expected);
        }
    }

    void randomLevelsAreTheSameInEveryRun() {
        std::array<LevelCellArray, 2> firstRuns;
        for (LevelCellArray &first : firstRuns) {
            // A fresh session for each pass, so that both take the first random level after a
            // start.
            Session s;
            s.w.mnuFill[1]->trigger();
            first = s.state.LevelCells;
        }
        QCOMPARE(firstRuns[0], firstRuns[1]);
        // Fixed for good: a change here changes the levels every user gets.
        const QByteArray golden = QByteArray::fromHex(
            "000000070200020000000900000000020003000000020000090006000600010001000004020000000602"
            "000104060000030c0800000a02070a0000000009020801060702");
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(firstRuns[0].bytes.data()), 68), golden);

        // One session for all 300 levels, so the sequence runs on instead of restarting: 300 * 68
        // = 20400 cells. As the sequence is fixed, the share checked below cannot vary from run to
        // run.
        Session s;
        std::array<int, 16> counts{};
        for (int level = 0; level < 300; ++level) {
            s.w.mnuFill[1]->trigger();
            for (int i = 1; i <= 68; ++i)
                ++counts[s.state.LevelCells[i]];
        }
        QCOMPARE(counts[13] + counts[14] + counts[15], 0);
        // 15/26 of the cells come out empty.
        QVERIFY(qAbs(counts[0] / (300.0 * 68) - 15.0 / 26) < 0.02);
        for (int code = 1; code <= 12; ++code)
            QVERIFY(counts[code] > 0);
    }

    void copyBrowsePaste() {
        Session s;
        s.w.HScroll1->setValue(4);
        clickPalette(s.w, 10);
        // The edit is not saved before the copy, so the paste further down shows that the copy
        // took the cells on screen and not the ROM's.
        QTest::mouseClick(s.w.Picture1, Qt::LeftButton, {}, QPoint(3, 3));
        const LevelCellArray edited = s.state.LevelCells;
        chooseFromNextPopup({QStringLiteral("Αντιγραφή  ")});
        QTest::mouseClick(s.w.Label1, Qt::LeftButton);
        QCOMPARE(int(s.state.SkeletonLevel), 4);
        QCOMPARE(s.w.Label1->borderStyle(), 1);

        s.w.HScroll1->setValue(9);
        chooseFromNextPopup({QStringLiteral("Επικόλληση  ")});
        QTest::mouseClick(s.w.Label1, Qt::LeftButton);
        QCOMPARE(s.state.LevelCells, edited);
        QCOMPARE(s.w.Label1->borderStyle(), 0);
        // Neither the edit, the copy nor the paste has touched the file.
        QCOMPARE(s.rom.bytes(), SampleRom::image());

        // The mark stays with the level that was copied, as the user browses to it and away.
        for (const int level : {10, 4, 9, 5, 4, 9}) {
            s.w.HScroll1->setValue(level);
            QCOMPARE(s.w.Label1->borderStyle(), level == 4 ? 1 : 0);
        }
        // Coming back to level 9 reads it from the ROM again, which drops the unsaved paste.
        QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(9));

        // The copy outlives both the first paste and the browsing, so it can be pasted again
        // without copying anew.
        s.w.mnuSkeleton->trigger();
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        // Packing puts two cells in a byte, so 68 cells make the 34 bytes compared here.
        const LevelRecord record = PackLevelCells(edited);
        QCOMPARE(s.rom.bytes().mid(int(levelAddress(9)), 34),
                 QByteArray(reinterpret_cast<const char *>(record.bytes.data()), 34));
    }

    void pasteRightAfterStartRestoresLevelOne() {
        Session s;
        // The random fill makes the level differ from the ROM's, so the paste has something to
        // restore. Nothing was copied yet: the start-up itself leaves level 1 as the copy.
        s.w.mnuFill[1]->trigger();
        s.w.mnuSkeleton->trigger();
        QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(1));
        s.w.mnuCopySkeleton->trigger();
        s.w.mnuSkeleton->trigger();
        QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(1));
    }
};

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
