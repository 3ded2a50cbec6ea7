/*
 * Sends mouse gestures that the editor must ignore and checks that nothing came of them. Each data
 * row gets its own editor session, so no row sees what an earlier one changed. A snapshot of the
 * level, the chosen code and two pictures is taken just before the gesture and compared with a
 * second one after the event queue has been run. A watcher for modal windows is set up before the
 * gesture, since an opened message or menu would not show in the snapshot.
 */
#include "BM1.h"
#include "EditorHarness.h"
#include "GridGeometry.h"
#include "SampleRom.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"

#include <QtTest>

namespace {

using Session = EditorSession;

// Turns a control's name from a data row into the widget itself. An indexed name is cut down to
// its number: "Picture2(12)" loses its first 9 characters, leaving "12)", then the last one,
// leaving 12. The index is not checked here, so rows must name an existing element.
QWidget *control(BM1 &w, const QString &name) {
    if (name.startsWith("Picture2("))
        return w.Picture2[std::size_t(name.mid(9).chopped(1).toInt())];
    if (name.startsWith("Image1("))
        return w.Image1[std::size_t(name.mid(7).chopped(1).toInt())];
    const QHash<QString, QWidget *> byName{
        {"Label1", w.Label1}, {"Label2", w.Label2}, {"Label3", w.Label3}, {"Picture1", w.Picture1}};
    // An unknown name gives a null pointer.
    return byName.value(name);
}

// What a press may have changed: the level, the code chosen and the preview.
struct Seen {
    LevelCellArray cells;
    int currentBubble;
    QImage preview;
    QImage grid;

    static Seen of(const Session &s) {
        return {s.state.LevelCells, s.state.CurrentBubble, s.w.Picture3->image(),
                s.w.Picture1->image()};
    }
    // Images compare by their pixels, so a single repainted dot makes two snapshots differ.
    bool operator==(const Seen &) const = default;
};

} // namespace

class TestPointer : public QObject {
    Q_OBJECT

private slots:
    // Qt sends the release to the control that took the press, wherever the pointer is then.
    void pressReleasedOutsideDoesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("releaseAt"); // in the window
        // Window positions that must lie outside the control pressed in the row, or the gesture
        // would be an ordinary click.
        const QPoint field(60, 60), grid(150, 70);
        QTest::newRow("palette box 7, released on the field") << "Picture2(7)" << field;
        QTest::newRow("palette box 7, released on box 8") << "Picture2(7)" << QPoint(246, 23);
        QTest::newRow("palette box 12, released on the grid") << "Picture2(12)" << grid;
        QTest::newRow("level caption") << "Label1" << field;
        QTest::newRow("question mark") << "Label2" << field;
        QTest::newRow("sack") << "Label3" << field;
        QTest::newRow("aiming arrow") << "Image1(0)" << grid;
        QTest::newRow("boss portrait") << "Image1(2)" << field;
        QTest::newRow("creature") << "Image1(3)" << field;
    }
    void pressReleasedOutsideDoesNothing() {
        QFETCH(QString, name);
        QFETCH(QPoint, releaseAt);
        Session s;
        QWidget *target = control(s.w, name);
        QVERIFY(target);
        const Seen before = Seen::of(s);
        AnythingModal modal;
        // Pressed a few pixels inside, dragged out and released there.
        const QPoint pressAt = target->mapTo(&s.w, QPoint(3, 3));
        // The events go to the window, not to the control, so that Qt itself decides which widget
        // receives the release. Positions are therefore in window coordinates.
        QTest::mousePress(s.w.windowHandle(), Qt::LeftButton, {}, pressAt);
        QTest::mouseMove(s.w.windowHandle(), releaseAt);
        QTest::mouseRelease(s.w.windowHandle(), Qt::LeftButton, {}, releaseAt);
        QCoreApplication::processEvents();
        QCOMPARE(modal.opened, QString());
        QVERIFY(Seen::of(s) == before);
        QVERIFY(s.w.isVisible());

        // The same press released where it began is a click.
        QTest::mousePress(s.w.windowHandle(), Qt::LeftButton, {}, pressAt);
        QTest::mouseRelease(s.w.windowHandle(), Qt::LeftButton, {}, pressAt);
        // Shows that the press point does reach a working control, without which the checks above
        // would prove nothing. A palette row passes when the current code changes, so the session
        // must not start with 7 or 12 chosen.
        QTRY_VERIFY(!modal.opened.isEmpty() || s.state.CurrentBubble != before.currentBubble);
    }

    void middleButtonDoesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gesture");
        QTest::newRow("middle click on palette box 9") << "Picture2(9)"
                                                       << "click";
        QTest::newRow("middle click on palette box 0") << "Picture2(0)"
                                                       << "click";
        QTest::newRow("middle click on the grid") << "Picture1"
                                                  << "click";
        QTest::newRow("middle drag across the grid") << "Picture1"
                                                     << "drag";
        QTest::newRow("left drag with the middle button held too") << "Picture1"
                                                                   << "left+middle";
    }
    void middleButtonDoesNothing() {
        QFETCH(QString, name);
        QFETCH(QString, gesture);
        Session s;
        // Level 1 holds no 11 anywhere, so a cell painted by mistake shows.
        clickPalette(s.w, 11);
        QCOMPARE(int(s.state.CurrentBubble), 11);
        QWidget *target = control(s.w, name);
        // Taken after the palette click, so choosing 11 does not count as a change.
        const Seen before = Seen::of(s);
        AnythingModal modal;
        const QPoint from = cellOrigin(20) + QPoint(3, 3), to = cellOrigin(23) + QPoint(3, 3);
        if (gesture == "click") {
            QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(5, 5));
        } else if (gesture == "drag") {
            QTest::mousePress(target, Qt::MiddleButton, {}, from);
            for (int x = from.x(); x <= to.x(); x += 4)
                QTest::mouseMove(target, QPoint(x, from.y()));
            QTest::mouseRelease(target, Qt::MiddleButton, {}, to);
        } else {
            // Moves only, with both buttons reported as held; the button argument is none because
            // a move is not caused by one.
            sendMouse(target, QEvent::MouseMove, from, Qt::NoButton,
                      Qt::LeftButton | Qt::MiddleButton);
            sendMouse(target, QEvent::MouseMove, to, Qt::NoButton,
                      Qt::LeftButton | Qt::MiddleButton);
        }
        QCoreApplication::processEvents();
        QCOMPARE(modal.opened, QString());
        QVERIFY(Seen::of(s) == before);
        // Compares with the sample level itself, which also catches a cell changed before the
        // snapshot.
        QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(1));
    }
};

QTEST_MAIN(TestPointer)
#include "tst_pointer.moc"
