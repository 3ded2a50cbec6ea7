#include "BM1.h"
#include "EditorHarness.h"
#include "LevelDrawing.h"
#include "LevelRecords.h"
#include "ProgramFlow.h"
#include "RomHandle.h"
#include "RomLayout.h"
#include "SampleRom.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the grid must show for these cells, drawn from the window's own palette.
QImage expectedGrid(const BM1 &window, const LevelCellArray &cells) {
    QImage grid(96, 126, QImage::Format_RGB32);
    grid.fill(QColor(0x1F, 0x3A, 0x4B));
    SpriteSet sprites;
    for (std::size_t k = 0; k < 16; ++k)
        sprites[k] = &window.Picture2[k]->image();
    drawLevelImage(cells, grid, sprites);
    return grid;
}

QByteArray withBytes(QByteArray bytes, std::initializer_list<std::pair<int, int>> changes) {
    for (auto [offset, value] : changes)
        bytes[offset] = char(value);
    return bytes;
}

int bossWritesSeen = 0;
qint64 failThirdOpening(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                        RomSystemError &error) {
    // The boss hits byte is the save's only one-byte write at its address.
    if (offset == qint64(BossHitsAddress) && ++bossWritesSeen == 1) {
        error = RomSystemErrors::DeviceFault;
        return -1;
    }
    return romWrite(file, buffer, count, offset, error);
}

qint64 diskFull(NativeFileHandle, const char *, qint64, qint64, RomSystemError &error) {
    error = RomSystemErrors::DiskFull;
    return -1;
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    // A cancel ends the editor before anything shows: no window, not even for a moment, and
    // no message, which any attempt to read a file without a name would bring.
    void cancelEndsWithoutWindowOrFile() {
        DialogAnswer dialogs; // answers with a cancel
        const ShownWindows windows;
        const AnythingModal closer; // so that a message that should not come cannot hang
        RunningEditor run = StartEditor(dialogs);
        QCoreApplication::processEvents();
        QVERIFY(!run.window && !run.flow);
        QCOMPARE(run.endStatus, 0);
        QCOMPARE(windows.shown, QStringList());
        QCOMPARE(dialogs.calls, 1);
        // The dialog opened in the program's folder with the one SNES filter.
        QCOMPARE(dialogs.lastRecord.lpstrInitialDir, QCoreApplication::applicationDirPath());
        QCOMPARE(dialogs.lastRecord.lpstrFilter,
                 QStringLiteral("SNES%1*.smc;*.sfc;*.fig%1%1").arg(QChar(0)));
    }

    // A ROM deep in a folder tree, its path far past the 260 characters of old, opens.
    void romDeepInAFolderTreeOpens() {
        QTemporaryDir root;
        QString folder = root.path();
        while (folder.size() < 600)
            folder += QStringLiteral("/πολύ βαθύς φάκελος με μεγάλο όνομα");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/πίστες.sfc");
        QVERIFY(SampleRom::write(path));
        DialogAnswer dialogs(path);
        RunningEditor run = StartEditor(dialogs);
        QVERIFY(run.window && run.window->isVisible());
        QCOMPARE(run.flow->state().RomPath, path);
        QCOMPARE(run.flow->state().LevelCells, SampleRom::demoLevel(1));
        QCOMPARE(dialogs.calls, 1);
    }

    // A path that even so does not fit is never a silent end: a message names the path and
    // the limit, and the dialog comes again for another choice or a cancel.
    // The limit named is the longest path that fits: the dialog's buffer holds the path's
    // closing NUL as well. However long the path, the message fits a 1024x768 screen and its
    // button is on the screen, naming where the path starts and where it ends.
    void pathTooLongForTheDialogSaysWhy_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("folder");
        // A message box breaks its lines after each folder.
        QTest::newRow("far too long") << 40000 << false << "φάκελος/";
        QTest::newRow("one character over the limit") << 32767 << false << "φάκελος/";
        QTest::newRow("one name, nowhere to break a line") << 32767 << false << "x";
        // It reaches the file layer, which says that no such file is there.
        QTest::newRow("the longest path the message allows") << 32766 << true << "φάκελος/";
    }
    void pathTooLongForTheDialogSaysWhy() {
        QFETCH(int, length);
        QFETCH(bool, fits);
        QFETCH(QString, folder);
        const QString start = QStringLiteral("/φάκελος/αρχή/");
        const QString end = QStringLiteral("/τέλος/πίστες.sfc");
        const QString path =
            start + folder.repeated(length).left(length - start.size() - end.size()) + end;
        QCOMPARE(path.size(), length);
        DialogAnswer dialogs(QStringList{path});
        SeenMessage seen;
        readNextMessage(seen);
        RunningEditor run = StartEditor(dialogs);
        QVERIFY(!run.window);
        // The file layer names the path in the system's own form.
        const QString text = QDir::fromNativeSeparators(seen.text);
        QVERIFY2(text.contains(QStringLiteral("«") + start) &&
                     text.contains(end + QStringLiteral("»")),
                 qPrintable(seen.text.left(200)));
        QCOMPARE(seen.title, QStringLiteral("Tarvelo"));
        QVERIFY2(seen.frame.width() <= 1024 && seen.frame.height() <= 768 &&
                     seen.screen.contains(seen.frame),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                .arg(seen.frame.width())
                                .arg(seen.frame.height())
                                .arg(seen.frame.x())
                                .arg(seen.frame.y())));
        QVERIFY(!seen.button.isEmpty());
        QVERIFY2(seen.screen.contains(seen.button),
                 qPrintable(
                     QStringLiteral("button at %1,%2").arg(seen.button.x()).arg(seen.button.y())));
        const QString limit = QStringLiteral(" έχει %1 χαρακτήρες, ενώ ο διάλογος αρχείων δέχεται "
                                             "έως 32766. Μετακινήστε το αρχείο σε φάκελο με "
                                             "συντομότερη διαδρομή ή διαλέξτε άλλο.")
                                  .arg(length);
        if (fits) {
            QCOMPARE(dialogs.calls, 1);
            QVERIFY2(!seen.text.contains(QStringLiteral("διάλογος αρχείων")),
                     qPrintable(seen.text.right(200)));
        } else {
            // The dialog comes again, and is cancelled.
            QCOMPARE(dialogs.calls, 2);
            QVERIFY2(seen.text.endsWith(limit), qPrintable(seen.text.right(200)));
        }
    }

    void rightAfterStart() {
        const QByteArray bytes = withBytes(
            SampleRom::image(true),
            {{512 + 0x23EE, 0}, {512 + 0x38F8, 2}, {512 + 0x7A5F8, 0}, {512 + 0x2EF01, 255}});
        RomFixture rom(bytes);
        DialogAnswer dialogs(rom.path());
        RunningEditor run = StartEditor(dialogs);
        QVERIFY(run.window && run.window->isVisible());
        const BM1 &w = *run.window;
        const EditorState &state = run.flow->state();

        QCOMPARE(state.RomPath, rom.path());
        QCOMPARE(int(state.HeaderSize), 512);
        QCOMPARE(w.HScroll1->value(), 1);
        QCOMPARE(w.LevelAddList->currentText(), "BB7B");
        QCOMPARE(w.LevelAddList->count(), 101);
        QCOMPARE(w.Picture1->image(), expectedGrid(w, SampleRom::demoLevel(1)));
        QCOMPARE(w.Label1->caption(), QStringLiteral("Πίστα\r\n1"));
        QCOMPARE(w.Label1->borderStyle(), 1);
        QCOMPARE(int(state.SkeletonLevel), 1);

        QCOMPARE(w.CreditList->count(), 256);
        QCOMPARE(w.CreditList->itemText(255), "255");
        QCOMPARE(w.CreditList->currentText(), "0");
        QCOMPARE(w.BossList->currentText(), "255");
        QCOMPARE(int(state.BubbleGroupSize), 1);
        QCOMPARE(int(state.TrackingFlag), 1);
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(w.mnuBubbleNumbers[std::size_t(n)]->isChecked(), n == 1);
        QVERIFY(w.mnuTracking[0]->isChecked());
        QVERIFY(!w.mnuTracking[1]->isChecked());
        QCOMPARE(rom.bytes(), bytes);
    }

    // The header rule is held row by row by the file layer's tests; here a file with a copier
    // header goes through the real start-up: shown, saved unchanged, then edited and saved.
    void headerRuleThroughStartUp() {
        const quint16 word = 0x1878;
        const int size = 0x80000 + 1024 + 512;
        const int header = 512;
        QByteArray bytes = QByteArray(header, '\0') + SampleRom::image();
        bytes.resize(size, '\0');
        bytes[0] = char(word & 0xFF);
        bytes[1] = char(word >> 8);
        EditorSession s(bytes);
        QVERIFY(s.run.window && s.w.isVisible());
        QCOMPARE(int(s.state.HeaderSize), header);
        QCOMPARE(s.w.Picture1->image(), expectedGrid(s.w, SampleRom::demoLevel(1)));
        QCOMPARE(s.w.CreditList->currentText(), QString::number(SampleRom::Credits));

        // With nothing edited, a save writes back exactly what the file holds.
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QCOMPARE(s.rom.bytes(), bytes);
        // A painted cell lands in level 1's record of the image, not 512 bytes off.
        s.fill(2);
        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QByteArray expected = bytes;
        expected.replace(header + 0xBB7B, 34, QByteArray(34, char(0x22)));
        QCOMPARE(s.rom.bytes(), expected);
    }

    void browsing() {
        EditorSession s;
        BM1 &w = s.w;

        QTest::mouseClick(w.HScroll1, Qt::LeftButton, {}, QPoint(w.HScroll1->width() - 4, 8));
        QCOMPARE(w.HScroll1->value(), 2);
        QCOMPARE(w.Label1->caption(), QStringLiteral("Πίστα\r\n2"));
        QCOMPARE(w.Label1->borderStyle(), 0);
        QCOMPARE(w.Picture1->image(), expectedGrid(w, SampleRom::demoLevel(2)));
        QTest::mouseClick(w.HScroll1, Qt::LeftButton, {}, QPoint(4, 8));
        QCOMPARE(w.HScroll1->value(), 1);
        QCOMPARE(w.Label1->borderStyle(), 1);
        // The left arrow at level 1 changes nothing.
        QTest::mouseClick(w.HScroll1, Qt::LeftButton, {}, QPoint(4, 8));
        QCOMPARE(w.HScroll1->value(), 1);

        w.HScroll1->setValue(99);
        QCOMPARE(w.LevelAddList->currentText(), "C8E1");
        w.HScroll1->setValue(100);
        QCOMPARE(w.LevelAddList->currentText(), "BB58");
        QCOMPARE(w.Label1->caption(), QStringLiteral("Πίστα\r\n100"));
        QCOMPARE(w.Picture1->image(), expectedGrid(w, SampleRom::demoLevel(100)));
        // Every level down to 1 and back, each over the one before: the grid draws only the
        // cells that differ from what it shows, and must show each level whole.
        for (int v : {99, 1, 2, 50, 100}) {
            const int step = v < w.HScroll1->value() ? -1 : 1;
            while (w.HScroll1->value() != v) {
                w.HScroll1->setValue(w.HScroll1->value() + step);
                const int level = w.HScroll1->value();
                QVERIFY2(w.Picture1->image() == expectedGrid(w, SampleRom::demoLevel(level)),
                         qPrintable(QStringLiteral("level %1").arg(level)));
            }
        }
        QCOMPARE(s.rom.bytes(), SampleRom::image());
    }

    void editsLiveUntilTheLevelIsLeftUnlessSaved() {
        EditorSession s;
        BM1 &w = s.w;
        w.HScroll1->setValue(5);
        s.fill(7);
        w.HScroll1->setValue(6);
        w.HScroll1->setValue(5);
        QCOMPARE(s.state.LevelCells, SampleRom::demoLevel(5));

        s.run.flow->editor().FillLevel();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        w.HScroll1->setValue(6);
        w.HScroll1->setValue(5);
        LevelCellArray sevens;
        sevens.bytes.fill(7);
        QCOMPARE(s.state.LevelCells, sevens);
    }

    void saveWritesExactlyItsBytes_data() {
        QTest::addColumn<bool>("withHeader");
        QTest::newRow("no header") << false;
        QTest::newRow("copier header") << true;
    }
    void saveWritesExactlyItsBytes() {
        QFETCH(bool, withHeader);
        const int h = withHeader ? 512 : 0;
        // Out-of-range values: even a save without edits writes them back bounded.
        const QByteArray original =
            withBytes(SampleRom::image(withHeader), {{h + 0x23EE, 12}, {h + 0x38F8, 200}});
        EditorSession s(original);
        BM1 &w = s.w;

        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(s.rom.bytes(), withBytes(original, {{h + 0x23EE, 9}, {h + 0x38F8, 1}}));

        w.HScroll1->setValue(9);
        s.fill(15);
        w.CreditList->setCurrentText("42");
        w.BossList->setCurrentText("0");
        QTest::mouseClick(w.Command1, Qt::LeftButton);

        QByteArray expected = withBytes(
            original, {{h + 0x23EE, 9}, {h + 0x38F8, 1}, {h + 0x7A5F8, 42}, {h + 0x2EF01, 0}});
        expected.replace(h + 0xBB58 + 35 * 9, 34, QByteArray(34, char(0xFF)));
        QCOMPARE(s.rom.bytes(), expected);
    }

    void failedSaveKeepsTheEditorAndItsEdits() {
        EditorSession s;
        BM1 &w = s.w;
        s.fill(4);
        w.CreditList->setCurrentText("9");

        bossWritesSeen = 0;
        SeenMessage seen;
        {
            const RomWriteOverride failing(&failThirdOpening);
            readNextMessage(seen);
            QTest::mouseClick(w.Command1, Qt::LeftButton);
        }

        QVERIFY2(seen.text.contains(s.rom.path()), qPrintable(seen.text));
        QVERIFY(seen.text.contains(QStringLiteral("Γράφτηκαν: η πίστα 1, τα κέρματα.")));
        QVERIFY(seen.text.contains(QStringLiteral("Δεν γράφτηκαν: τα χτυπήματα του αρχηγού")));
        QVERIFY(w.isVisible() && !s.run.flow->hasEnded());
        // The two writes the message reports, and nothing else.
        QByteArray expected = withBytes(SampleRom::image(), {{0x7A5F8, 9}});
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x44)));
        QCOMPARE(s.rom.bytes(), expected);

        w.BossList->setCurrentText("3");
        s.fill(1);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        expected = withBytes(expected, {{0x2EF01, 3}});
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x11)));
        QCOMPARE(s.rom.bytes(), expected);
    }

    // Markup in the ROM's path is letters like any other: the failed save's message names the
    // file as typed. Windows allows no < or > in a name; an entity that looks like one serves.
    void failedSaveNamesAMarkedUpPathAsTyped_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a&amp;b &lt;i&gt;") << "a&amp;b &lt;i&gt;/rom.sfc";
#ifdef Q_OS_UNIX
        QTest::newRow("<b>ROMs</b>") << "<b>ROMs</b>/<i>rom</i>.sfc";
#endif
    }
    void failedSaveNamesAMarkedUpPathAsTyped() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = QDir::toNativeSeparators(QDir(folder.path()).filePath(name));
        QDir().mkpath(QFileInfo(path).path());
        RomFixture::writeFile(path, SampleRom::image());
        DialogAnswer dialogs(path);
        RunningEditor run = StartEditor(dialogs);
        QVERIFY(run.window);

        SeenMessage seen;
        {
            const RomWriteOverride failing(&diskFull);
            readNextMessage(seen);
            QTest::mouseClick(run.window->Command1, Qt::LeftButton);
        }
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.shown, seen.text);
        QVERIFY2(seen.shown.contains(QStringLiteral("«%1»").arg(path)), qPrintable(seen.shown));
        QCOMPARE(RomFixture::readFile(path), SampleRom::image());
    }

    void unreadableLevelWhileBrowsingEndsTheEditor() {
        EditorSession s;
        QSignalSpy ended(s.run.flow.get(), &ProgramFlow::ended);
        s.rom.setBytes(SampleRom::image().left(0xBB00));
        SeenMessage seen;
        readNextMessage(seen);
        s.run.window->HScroll1->setValue(3);
        QVERIFY(seen.text.contains(s.rom.path()));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!s.run.window->isVisible());
        QCOMPARE(s.rom.bytes().size(), 0xBB00);
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
