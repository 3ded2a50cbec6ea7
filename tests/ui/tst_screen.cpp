#include "BM1.h"
#include "EditorHarness.h"
#include "GridGeometry.h"
#include "SampleRom.h"
#include "TestWait.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/PictureBox.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

using Session = EditorSession;

QPoint centreOf(int cell) {
    return cellOrigin(cell) + QPoint(Grid::CellWidth / 2, Grid::CellHeight / 2);
}

void rightPressPalette(BM1 &w, int code, const QStringList &choice) {
    chooseFromNextPopup(choice);
    QTest::mousePress(w.Picture2[std::size_t(code)], Qt::RightButton, {}, QPoint(6, 7));
    QTest::mouseRelease(w.Picture2[std::size_t(code)], Qt::RightButton, {}, QPoint(6, 7));
}

void clickRightArrow(BM1 &w) {
    QTest::mouseClick(w.HScroll1, Qt::LeftButton, {}, QPoint(w.HScroll1->width() - 4, 8));
}

// Waits until the screen shows the picture box's image, then keeps what it shows.
QImage settled(PictureBox *box) {
    if (!QTest::qWaitFor([box] { return onScreen(box) == box->image(); }, TestWaitMs))
        return {};
    return onScreen(box);
}

// What the screen shows of a widget once the repaints pending have been done.
QImage repainted(QWidget *widget) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return onScreen(widget);
}

} // namespace

// A change to a picture box's image is only half done until the screen shows it: these tests
// read the window's backing store, which nothing but a repaint updates.
class TestScreen : public QObject {
    Q_OBJECT

private slots:
    void gridShowsEveryEdit_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("cell");
        QTest::newRow("a left press paints a cell") << "press" << 20;
        QTest::newRow("a left press paints the first cell") << "press" << 1;
        QTest::newRow("a left press paints the last cell") << "press" << LevelCellCount;
        QTest::newRow("a left drag paints a cell") << "drag" << 21;
        QTest::newRow("a fill from the palette pop-up") << "fill" << 0;
        QTest::newRow("a random level from the palette pop-up") << "random" << 0;
        QTest::newRow("a paste from the level caption's pop-up") << "paste" << 0;
        QTest::newRow("a click on the scroll bar's arrow shows the next level") << "level" << 0;
    }
    void gridShowsEveryEdit() {
        QFETCH(QString, edit);
        QFETCH(int, cell);
        Session s;
        BM1 &w = s.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWaitMs));
        // Each edit starts from where the focus already is, so that no focus change repaints.
        const QStringList menu{QStringLiteral("Μενού")};
        if (edit == "press" || edit == "drag") {
            clickPalette(w, 5);
            QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, centreOf(cell == 1 ? 20 : 1));
        } else if (edit == "fill" || edit == "random") {
            clickPalette(w, 5);
        } else if (edit == "paste") {
            clickPalette(w, 5);
            rightPressPalette(w, 5, menu + QStringList{QStringLiteral("Γέμισε    ")});
        } else {
            clickRightArrow(w);
        }
        if (edit == "drag")
            QTest::mousePress(w.Picture1, Qt::LeftButton, {}, centreOf(20));
        const QImage before = settled(w.Picture1);
        QVERIFY(!before.isNull());

        if (edit == "press")
            QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, centreOf(cell));
        else if (edit == "drag")
            QTest::mouseMove(w.Picture1, centreOf(cell));
        else if (edit == "fill")
            rightPressPalette(w, 5, menu + QStringList{QStringLiteral("Γέμισε    ")});
        else if (edit == "random")
            rightPressPalette(w, 5, menu + QStringList{QStringLiteral("Τυχαία πίστα")});
        else if (edit == "paste") {
            chooseFromNextPopup({QStringLiteral("Επικόλληση  ")});
            QTest::mouseClick(w.Label1, Qt::LeftButton);
        } else
            clickRightArrow(w);

        QVERIFY(w.Picture1->image() != before);
        QTRY_COMPARE(onScreen(w.Picture1), w.Picture1->image());
        if (edit == "drag")
            QTest::mouseRelease(w.Picture1, Qt::LeftButton, {}, centreOf(cell));
    }

    // Dragging the scroll box shows each level it passes while the button is still down: the
    // caption and the grid on the screen follow the box, before the release.
    void draggingTheScrollBoxShowsEachLevel() {
        Session s;
        BM1 &w = s.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWaitMs));
        QScrollBar *bar = w.HScroll1;
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        const QRect box = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                       QStyle::SC_ScrollBarSlider, bar);
        QVERIFY(!box.isEmpty());

        QPoint at = box.center();
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        QCOMPARE(bar->value(), 1);
        QList<int> levels;
        QHash<int, QImage> captions;
        while (at.x() < bar->width()) {
            at.rx() += 1;
            QTest::mouseMove(bar, at);
            const int level = bar->sliderPosition();
            if (!levels.isEmpty() && levels.constLast() == level)
                continue;
            levels << level;
            QCOMPARE(w.Label1->caption(), QStringLiteral("Πίστα\r\n%1").arg(level));
            QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(level));
            QTRY_COMPARE(onScreen(w.Picture1), w.Picture1->image());
            captions.insert(level, repainted(w.Label1));
        }
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
        // The box went from end to end, showing levels on the way, not only the last.
        QCOMPARE(levels.constLast(), 100);
        QVERIFY2(levels.size() > 20, qPrintable(QString::number(levels.size())));
        QCOMPARE(bar->value(), 100);
        // The caption on the screen during the drag was the one each level shows when the
        // user stops on it.
        for (const int level : levels) {
            bar->setValue(level);
            QCOMPARE(repainted(w.Label1), captions.value(level));
        }
    }

    void previewShowsTheChosenCode_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("a left click on a palette box") << "click";
        QTest::newRow("a right press on a palette box") << "right press";
        QTest::newRow("a right press on the grid picks its code") << "pick";
    }
    void previewShowsTheChosenCode() {
        QFETCH(QString, choice);
        Session s;
        BM1 &w = s.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWaitMs));
        if (choice != "pick")
            clickPalette(w, 2);
        const QImage before = settled(w.Picture3);
        QVERIFY(!before.isNull());

        if (choice == "click")
            clickPalette(w, 9);
        else if (choice == "right press")
            rightPressPalette(w, 2 + 8, {});
        else
            QTest::mouseClick(w.Picture1, Qt::RightButton, {}, centreOf(1));

        QVERIFY(w.Picture3->image() != before);
        QTRY_COMPARE(onScreen(w.Picture3), w.Picture3->image());
    }
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
