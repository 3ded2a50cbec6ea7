/*
 * Drives the main window as a person would, by key, mouse and wheel, and checks the widgets, the
 * editor state and the ROM bytes that result. Tests of the main window each build their own
 * session, act on its controls and then often press the save button, because the bytes show what
 * was really stored. Menus, messages and the About window block the click that opens them, so a
 * handler for the next popup is registered before that click. Keyboard tests first wait for the
 * window to become active, since focus is not reported before that.
 */
#include "AboutForm.h"
#include "Assets.h"
#include "BM1.h"
#include "EditorHarness.h"
#include "GreekTexts.h"
#include "ProgramFlow.h"
#include "RomHandle.h"
#include "RomLayout.h"
#include "SampleRom.h"
#include "TestWait.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

using Session = EditorSession;

// Only the two setting bytes differ from the sample image, so whatever the window shows
// differently at start comes from them.
QByteArray withSettings(int groupByte, int flagByte) {
    QByteArray bytes = SampleRom::image();
    bytes[int(GroupSizeAddress)] = char(groupByte);
    bytes[int(TrackingAddress)] = char(flagByte);
    return bytes;
}

// Looks a control up by the name used in the data tables. "Picture2(" has 9 characters, so
// "Picture2(12)" leaves "12)", and chopping the bracket gives index 12. An unknown name gives
// null, which the tests check for; an index is not checked against the array's size.
QWidget *control(BM1 &w, const QString &name) {
    if (name.startsWith("Picture2("))
        return w.Picture2[std::size_t(name.mid(9).chopped(1).toInt())];
    if (name.startsWith("Image1("))
        return w.Image1[std::size_t(name.mid(7).chopped(1).toInt())];
    const QHash<QString, QWidget *> byName{{"Label1", w.Label1},
                                           {"Label3", w.Label3},
                                           {"BossList", w.BossList},
                                           {"CreditList", w.CreditList},
                                           {"Picture1", w.Picture1},
                                           {"HScroll1", w.HScroll1},
                                           {"LevelAddList", w.LevelAddList},
                                           {"Picture3", w.Picture3},
                                           {"Command1", w.Command1}};
    return byName.value(name);
}

// Counts the saves that reach the file: the level record is the only write of 34 bytes.
int levelWrites = 0;
// Stands in for the normal write and passes everything on to romWrite, so the bytes still reach
// the ROM. The count goes up before the write, whether or not the write succeeds.
qint64 countLevelWrites(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                        RomSystemError &error) {
    if (count == 34)
        ++levelWrites;
    return romWrite(file, buffer, count, offset, error);
}

// Returns the number of the one checked entry, -1 for none and -2 for several. With 3 and 5
// checked, found becomes 3 and then -2, and further checked entries keep it at -2. Slot 0 is not
// looked at.
int checkedEntry(const std::array<QAction *, 10> &entries) {
    int found = -1;
    for (int n = 1; n <= 9; ++n)
        if (entries[std::size_t(n)]->isChecked())
            found = found == -1 ? n : -2;
    return found;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so every window is built with the Greek texts already
    // installed.
    void initTestCase() { installGreekTexts(*QCoreApplication::instance()); }

    void qtsOwnMenusSpeakGreek() {
        Session s;
        QStringList captions;
        // Registered before the event is sent, because the menu holds up sendEvent until it
        // closes. Escape closes it, and only then are the captions checked.
        onNextModal([&captions](QWidget *popup) {
            // Separators carry no caption and would fail the check for Greek letters below.
            for (QAction *action : popup->actions())
                if (!action->isSeparator())
                    captions << action->text();
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 8),
                                s.w.HScroll1->mapToGlobal(QPoint(50, 8)));
        QApplication::sendEvent(s.w.HScroll1, &event);
        QVERIFY(captions.contains(QStringLiteral("Κύλιση εδώ")));
        for (const QString &caption : captions)
            QVERIFY2(caption.contains(QRegularExpression(QStringLiteral("\\p{Greek}"))),
                     qPrintable(caption));
        // Closing the menu with Escape must not have moved the bar.
        QCOMPARE(s.w.HScroll1->value(), 1);
    }

    void controlsSitAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << "Label1" << QRect(24, 1, 53, 45);
        QTest::newRow("Image1(2)") << "Image1(2)" << QRect(0, 80, 47, 48);
        QTest::newRow("BossList") << "BossList" << QRect(48, 94, 49, 21);
        QTest::newRow("Image1(3)") << "Image1(3)" << QRect(0, 128, 48, 48);
        QTest::newRow("CreditList") << "CreditList" << QRect(49, 142, 49, 21);
        QTest::newRow("Picture1") << "Picture1" << QRect(106, 10, 96, 126);
        QTest::newRow("Image1(0)") << "Image1(0)" << QRect(134, 157, 39, 45);
        QTest::newRow("Label3") << "Label3" << QRect(88, 184, 29, 25);
        QTest::newRow("Image1(1)") << "Image1(1)" << QRect(117, 195, 12, 14);
        QTest::newRow("HScroll1") << "HScroll1" << QRect(96, 208, 113, 17);
        QTest::newRow("LevelAddList") << "LevelAddList" << QRect(16, 192, 57, 21);
        // Two columns of eight, filled downwards: box 10 is in the second column at x 240, y 16 +
        // 14 * 2 = 44.
        for (int i = 0; i < 16; ++i)
            QTest::newRow(qPrintable(QString("Picture2(%1)").arg(i)))
                << QString("Picture2(%1)").arg(i)
                << QRect(i < 8 ? 224 : 240, 16 + 14 * (i % 8), 12, 14);
        QTest::newRow("Picture3") << "Picture3" << QRect(224, 136, 24, 28);
        QTest::newRow("Command1") << "Command1" << QRect(216, 184, 41, 17);
    }
    void controlsSitAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Session s;
        QWidget *widget = control(s.w, name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void theWindow() {
        Session s;
        QCOMPARE(s.w.windowTitle(), "Tarvelo");
        QCOMPARE(s.w.size(), QSize(263, 225));
        // Equal limits mean the window cannot be resized.
        QCOMPARE(s.w.minimumSize(), s.w.maximumSize());
        QVERIFY(!(s.w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(s.w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(s.w.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!s.w.windowIcon().isNull());
        const QRect screen = s.w.screen()->availableGeometry();
        // A pixel of tolerance covers the rounding of centres when window and screen differ in odd
        // and even size.
        QVERIFY(qAbs(s.w.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(s.w.frameGeometry().center().y() - screen.center().y()) <= 1);
        // The window's own focusWidget() remembers the chosen child even while the window is
        // inactive, so no wait is needed here.
        QCOMPARE(s.w.focusWidget(), s.w.Picture1);

        // The list is hidden but stays in use: its index follows the level, as
        // levelBarByTheKeyboard checks.
        QVERIFY(!s.w.LevelAddList->isVisible());
        QVERIFY(!s.w.Image1[1]->isClickable());
        // In a dialog, either flag could let Enter pressed in another control trigger a save.
        QVERIFY(!s.w.Command1->isDefault() && !s.w.Command1->autoDefault());
        QCOMPARE(s.w.Image1[2]->toolTip(), "Αρχηγός");
        QCOMPARE(s.w.Image1[3]->toolTip(), "Κέρματα");
        QCOMPARE(s.w.Command1->text(), "Σώσε");
    }

    // What the pointer shows where it rests, as the window sets it; a disabled Qt widget
    // would show its parent's arrow instead of its own pointer.
    void pointerOverEachControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("help");
        for (const char *name :
             {"Label1", "Label2", "Label3", "Image1(0)", "Image1(1)", "Image1(2)", "Image1(3)"})
            QTest::newRow(name) << name << true;
        for (const char *name : {"Picture1", "Picture2(0)", "Picture3", "Command1", "BossList"})
            QTest::newRow(name) << name << false;
    }
    void pointerOverEachControl() {
        QFETCH(QString, name);
        QFETCH(bool, help);
        Session s;
        // Label2 is not in control()'s table, so it is picked here.
        QWidget *widget = name == "Label2" ? s.w.Label2 : control(s.w, name);
        QVERIFY(widget);
        // The pointer is moved over the window rather than the widget, so Qt itself finds the
        // control underneath and sets the window's cursor, as it does for a real mouse.
        QWindow *window = s.w.windowHandle();
        // Start from the bare background, so that entering the control is a change.
        QTest::mouseMove(window, QPoint(180, 150));
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(window, widget->geometry().center());
        QCOMPARE(window->cursor().shape(), help ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    }

    void greekCaptionsHaveGreekLetters() {
        Session s;
        for (QWidget *widget :
             std::initializer_list<QWidget *>{s.w.Label1, s.w.Label2, s.w.Command1}) {
            // inFontUcs4 asks the font itself for the letter, so text drawn through a fallback
            // font does not count.
            const QFontMetrics metrics(widget->font());
            for (QChar letter : QStringLiteral("ΠίσταΣώεΑΩ"))
                QVERIFY2(metrics.inFontUcs4(letter.unicode()),
                         qPrintable(QFontInfo(widget->font()).family()));
        }
        // QFontInfo describes the font the system really supplied, while font() on the next line
        // only gives what was requested.
        QCOMPARE(QFontInfo(s.w.Label1->font()).bold(), true);
        QCOMPARE(s.w.Label1->font().pointSizeF(), 11.25);
    }

    // Tab from the grid walks the controls that take the focus, in this order, and comes back.
    void focusOrderByTheKeyboard() {
        Session s;
        QVERIFY(QTest::qWaitForWindowActive(&s.w, TestWaitMs));
        // The list ends with the grid, where the walk starts, so its 22 Tabs make one full round.
        QList<QWidget *> expected{s.w.HScroll1};
        for (PictureBox *box : s.w.Picture2)
            expected.append(box);
        expected << s.w.Command1 << s.w.Picture3 << s.w.CreditList << s.w.BossList << s.w.Picture1;
        QCOMPARE(QApplication::focusWidget(), s.w.Picture1);
        for (QWidget *next : expected) {
            QTest::keyClick(s.w.windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // One step back from the grid must reach the last control before it, which shows that the
        // chain also closes in reverse.
        QTest::keyClick(s.w.windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), s.w.BossList);
        // Tab passed over the bar twice at most as a focus change; it must not have counted as a
        // step.
        QCOMPARE(s.w.HScroll1->value(), 1);
    }

    // The keys move the level bar the natural way, and each step shows its level as a click
    // on the bar does.
    void levelBarByTheKeyboard() {
        Session s;
        QVERIFY(QTest::qWaitForWindowActive(&s.w, TestWaitMs));
        // The bar is the first stop after the grid, so a single Tab reaches it.
        QTest::keyClick(s.w.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.w.HScroll1);
        // The steps form one run, each starting where the last one ended. A page is 10 levels: 2
        // goes to 12 and back to 2, and the next Page Up would give -8 but stops at 1. At 100 both
        // Right and Page Down stay put.
        const struct {
            Qt::Key key;
            int level;
        } steps[] = {{Qt::Key_Right, 2},     {Qt::Key_Right, 3},   {Qt::Key_Left, 2},
                     {Qt::Key_PageDown, 12}, {Qt::Key_PageUp, 2},  {Qt::Key_PageUp, 1},
                     {Qt::Key_Left, 1},      {Qt::Key_End, 100},   {Qt::Key_PageDown, 100},
                     {Qt::Key_Right, 100},   {Qt::Key_PageUp, 90}, {Qt::Key_Home, 1}};
        for (const auto &step : steps) {
            QTest::keyClick(s.w.windowHandle(), step.key);
            QCOMPARE(s.w.HScroll1->value(), step.level);
            QCOMPARE(s.w.Label1->caption(), QStringLiteral("Πίστα\r\n%1").arg(step.level));
            // The index equals the level with no offset, so level 1 is at index 1, not 0.
            QCOMPARE(s.w.LevelAddList->currentIndex(), step.level);
            QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(step.level));
            // The level label has its border at level 1 only, so the steps back to 1 must bring it
            // back.
            QCOMPARE(s.w.Label1->borderStyle(), step.level == 1 ? 1 : 0);
        }
        // Looking through levels must leave every byte of the ROM as it was.
        QCOMPARE(s.rom.bytes(), SampleRom::image());
    }

    // The keypad's keys move the bar as the main keys do; Shift or Ctrl with a key leaves it
    // where it is, and so the level too.
    void levelBarKeysAndModifiers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("level");
        // Kept as a plain int because the data column is an int; the test turns it back into Qt's
        // modifier type.
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("keypad Left") << int(Qt::Key_Left) << keypad << 49;
        QTest::newRow("keypad Right") << int(Qt::Key_Right) << keypad << 51;
        // Up lowers the level and Down raises it, the same directions as Left and Right.
        QTest::newRow("keypad Up") << int(Qt::Key_Up) << keypad << 49;
        QTest::newRow("keypad Down") << int(Qt::Key_Down) << keypad << 51;
        QTest::newRow("keypad Page Up") << int(Qt::Key_PageUp) << keypad << 40;
        QTest::newRow("keypad Page Down") << int(Qt::Key_PageDown) << keypad << 60;
        QTest::newRow("keypad Home") << int(Qt::Key_Home) << keypad << 1;
        QTest::newRow("keypad End") << int(Qt::Key_End) << keypad << 100;
        QTest::newRow("Shift Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 50;
        QTest::newRow("Shift Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 50;
        QTest::newRow("Ctrl Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << 50;
        QTest::newRow("Ctrl Left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << 50;
        QTest::newRow("Shift keypad Right")
            << int(Qt::Key_Right) << int(Qt::ShiftModifier | Qt::KeypadModifier) << 50;
        QTest::newRow("Ctrl keypad Down")
            << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::KeypadModifier) << 50;
    }
    void levelBarKeysAndModifiers() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, level);
        Session s;
        QVERIFY(QTest::qWaitForWindowActive(&s.w, TestWaitMs));
        // Starting at 50 leaves room for a page of 10 both ways, so a result of 40 or 60 is a full
        // step and not a stop at an end.
        s.w.HScroll1->setValue(50);
        QTest::keyClick(s.w.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.w.HScroll1);
        QTest::keyClick(s.w.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(s.w.HScroll1->value(), level);
        QCOMPARE(s.w.Label1->caption(), QStringLiteral("Πίστα\r\n%1").arg(level));
        QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(level));
    }

    // The focused save button saves on Space, Enter and Return, once per press.
    void saveButtonByTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("saves");
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        // Return with Ctrl held is not a press of the button, so the edit must stay out of the
        // ROM.
        QTest::newRow("Ctrl Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("a letter") << int(Qt::Key_S) << 0 << false;
    }
    void saveButtonByTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, saves);
        Session s;
        QVERIFY(QTest::qWaitForWindowActive(&s.w, TestWaitMs));
        // Makes the level differ from the one stored, otherwise a save would leave no trace in the
        // bytes.
        s.fill(7);
        s.w.Command1->setFocus();
        QSignalSpy clicks(s.w.Command1, &QPushButton::clicked);
        QTest::keyClick(s.w.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QByteArray expected = SampleRom::image();
        // Two cells share a byte, so a level filled with 7 is stored as 34 bytes of 0x77. The
        // replacement has the same length, which keeps all later offsets in place.
        if (saves)
            expected.replace(0xBB7B, 34, QByteArray(34, char(0x77)));
        // Comparing the whole image also catches a save that writes outside the level's record.
        QCOMPARE(s.rom.bytes(), expected);
        QCOMPARE(clicks.count(), saves ? 1 : 0);
    }

    // A key held on the save button saves once, however long the system repeats it; let go and
    // pressed again, it saves again. X11 repeats a held key as pairs of release and press, both
    // marked as repeats; Windows and macOS repeat the press alone.
    void heldKeyOnTheSaveButtonSavesOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeatsRelease");
        QTest::newRow("Space, repeated as releases and presses") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Space, repeated as presses") << int(Qt::Key_Space) << 0 << false;
        QTest::newRow("Return, repeated as releases and presses")
            << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("Return, repeated as presses") << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("keypad Enter, repeated as releases and presses")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    }
    void heldKeyOnTheSaveButtonSavesOnce() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeatsRelease);
        Session s;
        QVERIFY(QTest::qWaitForWindowActive(&s.w, TestWaitMs));
        s.w.Command1->setFocus();
        const Qt::KeyboardModifiers mods(modifiers);
        // Real key events carry this text, and both Return and keypad Enter give a carriage
        // return.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        // Through the window, as the keyboard reaches it.
        const auto send = [&](QEvent::Type type, bool repeat) {
            // This Qt entry point takes the repeat flag, for which QTest::keyClick has no
            // parameter.
            qt_handleKeyEvent(s.w.windowHandle(), type, key, mods, text, repeat);
        };
        // Only the first press and the last release are unmarked. The 12 rounds between them are
        // repeats, with a release before each press where the row asks for it.
        const auto holdAndRelease = [&] {
            send(QEvent::KeyPress, false);
            for (int i = 0; i < 12; ++i) {
                if (repeatsRelease)
                    send(QEvent::KeyRelease, true);
                send(QEvent::KeyPress, true);
            }
            send(QEvent::KeyRelease, false);
        };

        // The counter is shared by all rows of the table, so each one has to start it from zero.
        levelWrites = 0;
        // Has to be in place before the first key, or the saves would not be counted.
        const RomWriteOverride counting(&countLevelWrites);
        s.fill(7);
        holdAndRelease();
        QCOMPARE(levelWrites, 1);
        QByteArray expected = SampleRom::image();
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x77)));
        QCOMPARE(s.rom.bytes(), expected);

        // A different fill makes the second save visible in the bytes as well as in the count.
        s.fill(2);
        holdAndRelease();
        // The counter is not reset between the two holds, so 2 means one save for each.
        QCOMPARE(levelWrites, 2);
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x22)));
        QCOMPARE(s.rom.bytes(), expected);
    }

    // A wheel over a closed value list that does not have the focus changes nothing; with the
    // focus it steps the value, as the arrow keys do.
    void wheelOverValueLists_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("BossList") << "BossList";
        QTest::newRow("CreditList") << "CreditList";
    }
    void wheelOverValueLists() {
        QFETCH(QString, name);
        Session s;
        QVERIFY(QTest::qWaitForWindowActive(&s.w, TestWaitMs));
        auto *list = qobject_cast<QComboBox *>(control(s.w, name));
        QVERIFY(list);
        const QString before = list->currentText();
        // An angle of 120 is one notch; a negative one turns towards the user and steps down the
        // list. The event goes to the window, so Qt finds the control under the point itself.
        const auto turn = [&](int angle) {
            const QPointF at = list->geometry().center();
            QWheelEvent wheel(at, s.w.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(s.w.windowHandle(), &wheel);
        };
        // Down, up and down again leave one step over, so a list that did react would not end on
        // its old value by cancelling out.
        turn(-120);
        turn(120);
        turn(-120);
        QCOMPARE(list->currentText(), before);
        // The wheel must not have pulled the focus onto the list either.
        QCOMPARE(QApplication::focusWidget(), s.w.Picture1);
        // Saving shows that the stored value is unchanged too, not only the text on display.
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QCOMPARE(s.rom.bytes(), SampleRom::image());

        list->setFocus();
        turn(-120);
        // With the focus on the list, one notch down moves to the next entry, which is one higher.
        QCOMPARE(list->currentText(), QString::number(before.toInt() + 1));
    }

    void renderedWindow() {
        Session s;
        // One common pixel format for the shots and the assets, so the comparisons depend on
        // colours and not on how they are stored.
        const QImage shot = s.w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage background = Assets::mainBackground();
        // Field and frame where the picture has them, the light grey strip along the bottom.
        QCOMPARE(shot.pixel(60, 60), background.pixel(60, 60));
        QCOMPARE(shot.pixel(102, 100), background.pixel(102, 100));
        QCOMPARE(shot.pixel(150, 6), background.pixel(150, 6));
        // The window is 225 pixels high, so y 224 is its bottom row.
        QCOMPARE(shot.pixel(5, 224), qRgb(0xC0, 0xC0, 0xC0));
        // The rectangle is Picture1's geometry, so the grid must appear in the window exactly as
        // its own image holds it.
        QCOMPARE(shot.copy(106, 10, 96, 126), s.w.Picture1->image());
        // Uses the same column and row arithmetic as controlsSitAtTheirPlaces_data; a change to
        // the layout has to be made in both.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(shot.copy(i < 8 ? 224 : 240, 16 + 14 * (i % 8), 12, 14),
                     Assets::bubbleSprite(i).convertToFormat(QImage::Format_RGB32));
        // This point is the middle of Picture3, 12 pixels right of and 14 below its corner at
        // (224, 136).
        QCOMPARE(shot.pixel(236, 150), qRgb(0x1F, 0x3A, 0x4B));
    }

    void checkMarksAfterStart_data() {
        QTest::addColumn<int>("groupByte");
        QTest::addColumn<int>("flagByte");
        QTest::addColumn<int>("checkedNumber");
        // This is an index into mnuTracking, where 0 is the yes entry and 1 the no entry, the
        // reverse of the stored flag.
        QTest::addColumn<int>("checkedTracking");
        // The rows cover values outside the menu's range of 1 to 9: 0 is shown as 1 and 12 as 9. A
        // flag of 2 counts as yes.
        QTest::newRow("0 at the group size checks 1") << 0 << 1 << 1 << 0;
        QTest::newRow("2 at the flag checks yes") << 5 << 2 << 5 << 0;
        QTest::newRow("0 at the flag checks no, 12 checks 9") << 12 << 0 << 9 << 1;
    }
    void checkMarksAfterStart() {
        QFETCH(int, groupByte);
        QFETCH(int, flagByte);
        QFETCH(int, checkedNumber);
        QFETCH(int, checkedTracking);
        Session s(withSettings(groupByte, flagByte));
        QCOMPARE(checkedEntry(s.w.mnuBubbleNumbers), checkedNumber);
        QCOMPARE(s.w.mnuTracking[std::size_t(checkedTracking)]->isChecked(), true);
        // Of the two entries, 1 - checkedTracking is the other one, so exactly one is checked.
        QCOMPARE(s.w.mnuTracking[std::size_t(1 - checkedTracking)]->isChecked(), false);
    }

    void groupSizePopUp_data() {
        QTest::addColumn<QStringList>("choice");
        QTest::addColumn<int>("value");
        QTest::newRow("choose 7") << QStringList{"Αριθμός φουσκών που σπάνε", "7"} << 7;
        // Choosing an entry that is already checked must not toggle it off, as a plain checkable
        // action would.
        QTest::newRow("choose the checked 3") << QStringList{"Αριθμός φουσκών που σπάνε", "3"} << 3;
        // An empty choice closes the menu without choosing, so the sample's 3 must stay.
        QTest::newRow("Escape") << QStringList{} << 3;
    }
    void groupSizePopUp() {
        QFETCH(QStringList, choice);
        QFETCH(int, value);
        Session s; // the sample holds 3
        // Comes before the click, which does not return until the menu has closed.
        chooseFromNextPopup(choice);
        QTest::mouseClick(s.w.Label3, Qt::LeftButton);
        QCOMPARE(int(s.state.BubbleGroupSize), value);
        QCOMPARE(checkedEntry(s.w.mnuBubbleNumbers), value);
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        // The choice reaches the ROM only with the save; after Escape the same 3 is written back.
        QCOMPARE(int(s.rom.bytes()[int(GroupSizeAddress)]), value);
    }

    void guideLinePopUp_data() {
        QTest::addColumn<QStringList>("choice");
        QTest::addColumn<int>("flag");
        // The spaces at the ends belong to the menu texts being looked for.
        QTest::newRow("choose no") << QStringList{"Εμφάνιση βοηθητικής γραμμής;   ", "Όχ"} << 0;
        QTest::newRow("choose the checked yes")
            << QStringList{"Εμφάνιση βοηθητικής γραμμής;   ", "Ναι          "} << 1;
        QTest::newRow("Escape") << QStringList{} << 1;
    }
    void guideLinePopUp() {
        QFETCH(QStringList, choice);
        QFETCH(int, flag);
        Session s; // the sample holds 1
        chooseFromNextPopup(choice);
        QTest::mouseClick(s.w.Image1[0], Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(int(s.state.TrackingFlag), flag);
        // Entry 0 stands for flag 1 and entry 1 for flag 0, so both checks are needed to see that
        // they swap.
        QCOMPARE(s.w.mnuTracking[0]->isChecked(), flag == 1);
        QCOMPARE(s.w.mnuTracking[1]->isChecked(), flag == 0);
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QCOMPARE(int(s.rom.bytes()[int(TrackingAddress)]), flag);
    }

    void smallBubbleTakesNoClick() {
        Session s;
        QSignalSpy opened(s.w.mnuBubblePopper, &QMenu::aboutToShow);
        // The point lies in Image1(1), which spans 117 to 128 by 195 to 208. Clicking the window
        // lets Qt choose the receiver, while a click sent straight to the image would skip that
        // choice.
        QTest::mouseClick(s.w.windowHandle(), Qt::LeftButton, {}, QPoint(122, 201));
        QCOMPARE(opened.count(), 0);
        // The second click does open the menu, and the empty choice closes it again. It also
        // proves that the spy would have noticed an opening on the first click.
        chooseFromNextPopup({});
        QTest::mouseClick(s.w.windowHandle(), Qt::LeftButton, {}, QPoint(100, 195)); // the sack
        QCOMPARE(opened.count(), 1);
    }

    void messages_data() {
        // The index picks the picture in Image1 that is clicked.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("boss") << 2 << "Χτυπήματα που απαιτούνται για τον αρχηγό."
                              << "Αρχηγός";
        QTest::newRow("coins") << 3 << "Αριθμός ζωών/κέρμα στην εκκίνηση.      "
                               << "Κέρματα";
    }
    void messages() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Session s;
        SeenMessage seen;
        // The reader fills seen while the message is up, so it must be registered before the click
        // that opens it.
        readNextMessage(seen);
        QTest::mouseClick(s.w.Image1[std::size_t(index)], Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.buttons, 1);
        QVERIFY(!seen.hasIcon);
        // Reading a message changes nothing in the ROM.
        QCOMPARE(s.rom.bytes(), SampleRom::image());
    }

    void aboutWindow_data() {
        QTest::addColumn<QString>("clickOn");
        QTest::newRow("the picture") << "background";
        QTest::newRow("the group line") << "Label1(0)";
        QTest::newRow("the author") << "Label1(1)";
        QTest::newRow("the editor's name") << "Label1(2)";
    }
    void aboutWindow() {
        QFETCH(QString, clickOn);
        Session s;
        // A level other than the first shows whether coming back from the About window resets the
        // editor.
        s.w.HScroll1->setValue(4);
        const QImage before = s.w.grab().toImage();
        bool wasHidden = false, addressKeptItOpen = false, keysKeptItOpen = false;
        QRect geometry;
        // Runs while the click on Label2 further down is still waiting, so it only records what it
        // sees. The checks follow once the window has closed.
        onNextModal([&](QWidget *modal) {
            auto *about = qobject_cast<AboutForm *>(modal);
            // With another window up the flags stay false, and the checks after the click fail.
            if (!about)
                return;
            // The main window is out of sight for as long as the About window is up.
            wasHidden = !s.w.isVisible();
            geometry = about->geometry();
            // It answers no key: Escape and Enter leave it open.
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
                QTest::keyClick(about, key);
            keysKeptItOpen = about->isVisible();
            // The address is the one place where a click must not close the window, so it is tried
            // before the click that does.
            QTest::mouseClick(about->Label2, Qt::LeftButton);
            addressKeptItOpen = about->isVisible();
            // For the labels the digit is character 7 of the name: "Label1(2)" gives index 2.
            if (clickOn == "background")
                QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(30, 100));
            else
                QTest::mouseClick(about->Label1[std::size_t(clickOn.at(7).digitValue())],
                                  Qt::LeftButton, {}, QPoint(3, 3));
        });
        QTest::mouseClick(s.w.Label2, Qt::LeftButton);
        QVERIFY(wasHidden);
        QVERIFY(addressKeptItOpen);
        QVERIFY(keysKeptItOpen);
        // The extra 2 is a border of one pixel on each side.
        QCOMPARE(geometry.size(), AboutForm::ClientSize + QSize(2, 2));
        const QRect screen = s.w.screen()->availableGeometry();
        QVERIFY(qAbs(geometry.center().x() - screen.center().x()) <= 1);
        QVERIFY(s.w.isVisible());
        QCOMPARE(s.w.HScroll1->value(), 4);
        // The same pixels as before show that level, marks and captions all came back unchanged.
        QCOMPARE(s.w.grab().toImage(), before);
    }

    void aboutWindowLooksTheSameEachTime() {
        std::array<QImage, 2> shots;
        // Each form is destroyed before the next is built, so the second shot cannot reuse
        // anything drawn in the first form.
        for (QImage &shot : shots) {
            AboutForm form;
            form.show();
            shot = form.grab().toImage();
        }
        QCOMPARE(shots[0], shots[1]);
        QCOMPARE(shots[0].size(), QSize(220, 143));
        // The picture shows unscaled one pixel inside the border.
        const QImage background = Assets::aboutBackground().convertToFormat(QImage::Format_RGB32);
        const QImage shot = shots[0].convertToFormat(QImage::Format_RGB32);
        // Adding 1 to both coordinates skips the border: point (10, 135) of the picture is at (11,
        // 136) in the window.
        QCOMPARE(shot.pixel(1 + 10, 1 + 135), background.pixel(10, 135));
        QCOMPARE(shot.pixel(0, 0), qRgb(0, 0, 0));
    }
};

// Supplies main() with a QApplication, which widgets need before they can be created.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
