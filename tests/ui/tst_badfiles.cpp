#include "BM1.h"
#include "EditorHarness.h"
#include "FileMark.h"
#include "ProgramFlow.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QDir>
#include <QtTest>

// The start-up on a file of the user's choice, end to end: the header and refusal rules
// themselves are held row by row by the file layer's tests; here one file of each outcome goes
// through the real start-up, its message and its window.
class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void startUpOnBadFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::newRow("one byte short of the image, Greek letters in its name")
            << "file" << QByteArray(int(MinimumImageSize - 1), '\0') << false;
        QTest::newRow("Greek letters and spaces in the path")
            << "greek" << SampleRom::image() << true;
    }
    void startUpOnBadFiles() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        RomFixture rom(bytes, kind == "greek" ? QStringLiteral("Πίστες μου/δοκιμή 1.sfc")
                                              : QStringLiteral("μικρό αρχείο.sfc"));
        const QString path = rom.path();
        if (kind == "greek") {
            QDir().mkpath(rom.folder() + "/Πίστες μου");
            RomFixture::writeFile(path, bytes);
        }
        const FileMark before = FileMark::of(path);

        DialogAnswer dialogs(path);
        SeenMessage seen;
        if (!opens)
            readNextMessage(seen);
        const ShownWindows windows;
        RunningEditor run = StartEditor(dialogs);
        const FileMark after = FileMark::of(path);

        if (opens) {
            QVERIFY(run.window && run.window->isVisible());
            QCOMPARE(run.flow->state().LevelCells, SampleRom::demoLevel(1));
        } else {
            // The message names the file and why; the main window never shows.
            QVERIFY(!run.window);
            QVERIFY2(seen.text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.text));
            QVERIFY2(seen.text.contains(QStringLiteral("πολύ μικρό")), qPrintable(seen.text));
            QCOMPARE(windows.shown, QStringList{QStringLiteral("QMessageBox")});
        }
        QVERIFY(after == before);
    }
};

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
