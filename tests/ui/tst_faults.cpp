/*
 * Makes the ROM file fail under a running editor and checks three things: what the message says,
 * which bytes reached the file, and whether the editor goes on. A failed save leaves the window
 * open with its edits, so a later save can succeed, while a failed read on browsing ends the
 * editor. The faults come from changing the real file or from functions that stand in for the
 * write and the close while an override object lives. Messages are modal, so whatever reads or
 * answers them is set up before the action that fails.
 */
#include "BM1.h"
#include "EditorHarness.h"
#include "ProgramFlow.h"
#include "RomHandle.h"
#include "RomLayout.h"
#include "SampleRom.h"
#include "TestWait.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

// A session with a save that is expected to bring up a message. Where a save should succeed, the
// tests click Command1 themselves.
struct Session : EditorSession {
    // The reader is armed before the click because the message holds the click up until it is
    // answered; its text is returned for the caller to check.
    QString save() {
        SeenMessage seen;
        readNextMessage(seen);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCoreApplication::processEvents();
        return seen.text;
    }
};

// Kept outside the function because the override takes a plain function, which has nowhere else to
// count. The test sets it to 0 before use.
int writesSeen = 0;
// Of a 34-byte record, 17 bytes land and are reported; the next call reports 0 with no error set.
// The caller must take that lack of progress as a failure and not try forever.
qint64 shortThenStuck(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                      RomSystemError &error) {
    // The first write moves half its bytes, every later one none.
    if (++writesSeen == 1)
        return romWrite(file, buffer, count / 2, offset, error);
    return 0;
}

// Counts the closes for failThirdClose and is set to 0 by the test that uses it.
int closesSeen = 0;
// A save closes the file after each of its parts, in the order level, coins, boss hits, so the
// third close belongs to the boss hits.
bool failThirdClose(NativeFileHandle file, RomSystemError &error) {
    // The handle is gone either way; the result says the bytes may not be on the disk.
    romClose(file, error);
    if (++closesSeen == 3) {
        error = RomSystemErrors::DeviceFault;
        return false;
    }
    return true;
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void changedUnderTheEditor_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("replaced by a shorter file") << "shorter";
        QTest::newRow("replaced by a folder") << "folder";
    }
    void changedUnderTheEditor() {
        QFETCH(QString, fault);
        Session s;
        // Fills the level with code 5, which packs to bytes of 0x55, two cells to a byte.
        s.fill(5);
        const QString path = s.rom.path();
        if (fault == "deleted")
            QVERIFY(QFile::remove(path));
        else if (fault == "truncated")
            QVERIFY(QFile::resize(path, 0xBC00));
        else if (fault == "shorter") {
            // 0x2000 bytes end well before the level records, the first of which starts at 0xBB7B,
            // so no part of the save fits.
            QVERIFY(QFile::remove(path));
            RomFixture::writeFile(path, SampleRom::image().left(0x2000));
        } else {
            // The path still exists but can no longer be opened as a file.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        }
        // Read after the fault, so the comparisons below show what the editor did and not what the
        // fault did.
        const QByteArray left = RomFixture::readFile(path);

        // A save fails, says why and keeps the editor with its edits.
        const QString text = s.save();
        QVERIFY2(text.contains(path), qPrintable(text));
        QVERIFY(s.w.isVisible());
        QCOMPARE(int(s.run.flow->state().LevelCells[1]), 5);
        if (fault == "truncated") {
            // Level 1's record still lies inside the file: it lands, the bytes past the end don't.
            QVERIFY2(text.contains(QStringLiteral("Γράφτηκαν: η πίστα 1.")), qPrintable(text));
            QByteArray expected = left;
            // Level 1 takes 0xBB7B to 0xBB9C, which is inside the 0xBC00 bytes that are left.
            expected.replace(0xBB7B, 34, QByteArray(34, char(0x55)));
            QCOMPARE(RomFixture::readFile(path), expected);
        } else {
            QVERIFY2(text.contains(QStringLiteral("Δεν γράφτηκε τίποτα")), qPrintable(text));
            QCOMPARE(RomFixture::readFile(path), left);
        }
        const QByteArray saved = RomFixture::readFile(path);
        // A failed save must not bring a deleted file back.
        QCOMPARE(QFile::exists(path), fault != "deleted");

        // Browsing needs the file: the editor says why and ends.
        SeenMessage seen;
        readNextMessage(seen);
        // Level 50 starts at 0xBB58 + 35 * 50 = 0xC22E, past the cut at 0xBC00, so the read fails
        // for the truncated file as well.
        s.w.HScroll1->setValue(50);
        QVERIFY(seen.text.contains(path));
        QVERIFY(s.run.flow->hasEnded());
        QCOMPARE(RomFixture::readFile(path), saved);
        QCOMPARE(QFile::exists(path), fault != "deleted");
    }

    void replacedByAnotherImageReadsTheNewOne() {
        Session s;
        QByteArray other = SampleRom::image();
        // Records lie 35 bytes apart and 34 of them hold cells, so level 7 starts at 0xBC4D. Each
        // byte 0x22 is two cells of code 2.
        other.replace(int(0xBB58 + 35 * 7), 34, QByteArray(34, char(0x22)));
        RomFixture::writeFile(s.rom.path(), other);
        // The new cells show up without a restart, so browsing reads the file as it is now and not
        // a copy from the start-up.
        s.w.HScroll1->setValue(7);
        LevelCellArray reds;
        reds.bytes.fill(2);
        QCOMPARE(s.run.flow->state().LevelCells, reds);
    }

    void unwritableAfterStartUpThenWritableAgain() {
        Session s;
        s.fill(8);
        // Where the file cannot be made unwritable the save would succeed, so the test is skipped
        // instead of failing.
        if (!setUnwritable(s.rom.path(), true))
            QSKIP("as root, this needs chattr +i, which this file system lacks");
        const QString text = s.save();
        // Undone before the checks, since a failed check leaves the function at once and the file
        // would stay unwritable.
        setUnwritable(s.rom.path(), false);
        QVERIFY2(text.contains(QStringLiteral("δεν ανοίγει για ανάγνωση και εγγραφή")),
                 qPrintable(text));
        QCOMPARE(s.rom.bytes(), SampleRom::image());

        // The edit survived the failed save: the same click now writes code 8 in every cell, as
        // bytes of 0x88.
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QByteArray expected = SampleRom::image();
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x88)));
        QCOMPARE(s.rom.bytes(), expected);

        // Every access opens the file for writing too, so browsing an unwritable file ends.
        QVERIFY(setUnwritable(s.rom.path(), true));
        SeenMessage seen;
        readNextMessage(seen);
        s.w.HScroll1->setValue(2);
        setUnwritable(s.rom.path(), false);
        QVERIFY2(seen.text.contains(s.rom.path()), qPrintable(seen.text));
        QVERIFY(s.run.flow->hasEnded());
        QCOMPARE(s.rom.bytes(), expected);
    }

    void shortWriteIsAFailureNeverASuccess() {
        Session s;
        s.fill(6);
        writesSeen = 0;
        // The override lives as long as the lambda, so the real write is back before the second
        // save below.
        const QString text = [&] {
            const RomWriteOverride stuck(&shortThenStuck);
            return s.save();
        }();
        QVERIFY2(text.contains(QStringLiteral("Δεν γράφτηκαν: η πίστα 1")), qPrintable(text));
        QCOMPARE(s.rom.bytes().size(), SampleRom::ImageSize);
        // Only the half that the message reports as written may differ, inside level 1's record.
        const QByteArray after = s.rom.bytes();
        // The record ends before 0xBB7B + 34 = 0xBB9D; everything on either side of it must be as
        // it was.
        QCOMPARE(after.left(0xBB7B), SampleRom::image().left(0xBB7B));
        QCOMPARE(after.mid(0xBB7B + 34), SampleRom::image().mid(0xBB7B + 34));

        // Saving again writes the whole record, which replaces the half-written one.
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QByteArray expected = SampleRom::image();
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x66)));
        QCOMPARE(s.rom.bytes(), expected);
    }
    void failedCloseIsReportedLikeAFailedWrite() {
        Session s;
        s.fill(4);
        // Changes the coins, so that the second part of the save has a new value to be found in
        // the file. The boss hits keep theirs until the later save.
        s.w.CreditList->setCurrentText("9");
        closesSeen = 0;
        const QString text = [&] {
            const RomCloseOverride failing(&failThirdClose);
            return s.save();
        }();
        QVERIFY2(text.contains(s.rom.path()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("το κλείσιμο απέτυχε")), qPrintable(text));
        // The first two parts were closed without an error and count as written. Only the part
        // whose close failed is listed as not written, although its bytes were handed over.
        QVERIFY2(text.contains(QStringLiteral("Γράφτηκαν: η πίστα 1, τα κέρματα.")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Δεν γράφτηκαν: τα χτυπήματα του αρχηγού")),
                 qPrintable(text));
        QVERIFY(s.w.isVisible() && !s.run.flow->hasEnded());

        s.w.BossList->setCurrentText("3");
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QByteArray expected = SampleRom::image();
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x44)));
        expected[int(CreditsAddress)] = char(9);
        expected[int(BossHitsAddress)] = char(3);
        QCOMPARE(s.rom.bytes(), expected);
    }

    // A press held on the level bar repeats its step while the failure's message waits for
    // the user; the failure still says so once.
    void aReadFailureFromTheBarSaysItOnce_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("the right arrow") << "arrow";
        QTest::newRow("the track") << "track";
    }
    void aReadFailureFromTheBarSaysItOnce() {
        QFETCH(QString, part);
        Session s;
        // The press below goes by the bar's real size, so the window has to be on the screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&s.w, TestWaitMs));
        // With the file gone, the first step of the bar already fails to read its level.
        QVERIFY(QFile::remove(s.rom.path()));
        const ShownWindows windows;
        // Each message stays up well past the bar's first repeat, then is answered.
        QStringList texts;
        QList<int> barUnderTheMessage;
        QElapsedTimer open;
        QTimer answer;
        // Runs every 20 ms, also while the message waits in its own event loop. It times each
        // message from when it is first seen and resets the clock when none is open, so a second
        // message would get its full wait too.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                open.invalidate();
                return;
            }
            if (!open.isValid())
                open.start();
            if (open.elapsed() < 1200)
                return;
            open.invalidate();
            texts << box->text();
            // Noted before the button is clicked, while the message is still up.
            barUnderTheMessage << s.w.HScroll1->value();
            box->buttons().constFirst()->click();
        });
        answer.start(20);
        QScrollBar *bar = s.w.HScroll1;
        // Near the right end lies the arrow; three quarters along is the track to the right of the
        // handle, which stands at level 1.
        const QPoint at(part == "arrow" ? bar->width() - 4 : bar->width() * 3 / 4, 8);
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        // The button stays down a while longer, so a repeat that outlived the message would bring
        // up a second one.
        QTest::qWait(700);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
        answer.stop();
        QCOMPARE(windows.shown.count(QStringLiteral("QMessageBox")), 1);
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.constFirst().contains(s.rom.path()), qPrintable(texts.constFirst()));
        QVERIFY(s.run.flow->hasEnded());
        QVERIFY(!s.w.isVisible());
        // The bar stopped at the step that failed and stayed there under the message.
        QCOMPARE(barUnderTheMessage, QList<int>{part == "arrow" ? 2 : 11});
    }

    // The editor ends when browsing cannot read the file. Whatever still reaches its controls
    // then, queued before the end or sent after it, must not write, read or ask anything.
    void eventsAfterTheEndDoNothing_data() {
        QTest::addColumn<QString>("event");
        QTest::newRow("a click on the save button") << "save";
        QTest::newRow("a queued click on the save button") << "queued save";
        QTest::newRow("a scroll to another level") << "scroll";
        QTest::newRow("a left press on the grid") << "paint";
        QTest::newRow("a left click on a palette box") << "select";
        QTest::newRow("a right press on a palette box") << "palette menu";
        QTest::newRow("a click on the level caption") << "Label1";
        QTest::newRow("a click on the question mark") << "Label2";
        QTest::newRow("a click on the sack") << "Label3";
        QTest::newRow("a click on the boss portrait") << "Image1(2)";
        QTest::newRow("a pop-up's fill chosen") << "fill";
    }
    void eventsAfterTheEndDoNothing() {
        QFETCH(QString, event);
        Session s;
        BM1 &w = s.w;
        // Every cell 5 and 9 chosen: a late paint or fill would change the level.
        s.fill(5);
        s.run.flow->editor().SelectBubble(9);
        // Attached before the end, so it counts the first signal and would also catch a second
        // one.
        QSignalSpy ended(s.run.flow.get(), &ProgramFlow::ended);
        const QByteArray whole = s.rom.bytes();
        // Cut before the first level record at 0xBB7B, so the next level cannot be read.
        s.rom.setBytes(whole.left(0xBB00));
        {
            SeenMessage seen;
            readNextMessage(seen);
            // A click on the bar's right arrow asks for level 2; the read fails and the editor
            // ends.
            QTest::mouseClick(w.HScroll1, Qt::LeftButton, {}, QPoint(w.HScroll1->width() - 4, 8));
            QVERIFY(seen.text.contains(s.rom.path()));
        }
        QCOMPARE(ended.count(), 1);
        // The file is whole again, so a late read or save would succeed and show.
        s.rom.setBytes(whole);
        const EditorState before = s.state;
        const QString caption = w.Label1->caption();
        // Created after the expected message is gone, so whatever it records was opened by the
        // late event.
        AnythingModal modal;

        const QPoint inside(3, 3);
        if (event == "save") {
            QTest::mouseClick(w.Command1, Qt::LeftButton);
        } else if (event == "queued save") {
            // Posted events wait in the queue and are delivered by processEvents below. The
            // release names the left button but holds none, as a real one does. Qt deletes the
            // events after delivery.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    w.Command1,
                    new QMouseEvent(type, QPointF(inside), w.Command1->mapToGlobal(QPointF(inside)),
                                    Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                     : Qt::NoButton,
                                    Qt::NoModifier));
        } else if (event == "scroll") {
            // Level 10 can be read again by now, so a scroll that still worked would replace the
            // cells of code 5.
            w.HScroll1->setValue(10);
        } else if (event == "paint") {
            QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, inside);
        } else if (event == "select") {
            // Box 12 differs from the chosen 9, so a selection that still worked would show.
            QTest::mouseClick(w.Picture2[12], Qt::LeftButton, {}, inside);
        } else if (event == "palette menu") {
            QTest::mousePress(w.Picture2[12], Qt::RightButton, {}, inside);
            QTest::mouseRelease(w.Picture2[12], Qt::RightButton, {}, inside);
        } else if (event == "fill") {
            // Triggered directly, as no pop-up is to open any more; a fill that still worked would
            // turn the cells from 5 to 9.
            w.mnuFill[0]->trigger();
        } else {
            // The controls are of different classes, so each is cast to QWidget to give the
            // conditional one type.
            QWidget *target = event == "Label1"   ? static_cast<QWidget *>(w.Label1)
                              : event == "Label2" ? static_cast<QWidget *>(w.Label2)
                              : event == "Label3" ? static_cast<QWidget *>(w.Label3)
                                                  : static_cast<QWidget *>(w.Image1[2]);
            QTest::mouseClick(target, Qt::LeftButton, {}, inside);
        }
        QCoreApplication::processEvents();

        QCOMPARE(modal.opened, QString());
        QCOMPARE(s.rom.bytes(), whole);
        QCOMPARE(s.state.LevelCells, before.LevelCells);
        QCOMPARE(int(s.state.CurrentBubble), int(before.CurrentBubble));
        QCOMPARE(w.Label1->caption(), caption);
        // Still the one signal from the failed read; the late event must not end the editor a
        // second time.
        QCOMPARE(ended.count(), 1);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
