#include "BM1.h"
#include "EditorHarness.h"
#include "FileMark.h"
#include "ProgramFlow.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The shortest file with a copier header, which a copier leaves 512 bytes over whole KiB.
const qint64 Headed = (CopierHeaderSize + MinimumImageSize + 511) / 1024 * 1024 + 512;

QByteArray withWord(quint8 low, qint64 size) {
    QByteArray bytes(int(size), '\0');
    if (!bytes.isEmpty())
        bytes[0] = char(low);
    return bytes;
}

QString tooShortForImage(qint64 size, qint64 needed) {
    return QStringLiteral("είναι πολύ μικρό για εικόνα ROM: έχει %1 byte, χρειάζονται "
                          "τουλάχιστον %2")
        .arg(size)
        .arg(needed);
}

const QString NotAFile = QStringLiteral("δεν είναι κανονικό αρχείο");

} // namespace

// The start-up on a file of the user's choice, end to end: one file of each kind of refusal
// goes through the real start-up, and the message it shows is read as the user reads it,
// whole; the header and refusal rules row by row are the file layer's tests.
class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void startUpOnBadFiles_data() {
        // What the dialog hands over: a file of these bytes at this path under a fresh folder,
        // or the folder itself, a path that names nothing, a FIFO, a device. An empty reason
        // is a file that opens.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty file")
            << "file"
            << "rom.sfc" << QByteArray() << tooShortForImage(0, MinimumImageSize);
        QTest::newRow("1-byte file")
            << "file"
            << "rom.sfc" << QByteArray(1, '\1') << tooShortForImage(1, MinimumImageSize);
        QTest::newRow("2-byte file, the header word alone")
            << "file"
            << "rom.sfc" << QByteArray(2, '\0') << tooShortForImage(2, MinimumImageSize);
        QTest::newRow("one byte short of the image, Greek letters in its name")
            << "file"
            << "μικρό αρχείο.sfc" << withWord(0, MinimumImageSize - 1)
            << tooShortForImage(MinimumImageSize - 1, MinimumImageSize);
        QTest::newRow("with a header, one KiB short of the image")
            << "file"
            << "rom.smc" << withWord(0x40, Headed - 1024)
            << tooShortForImage(Headed - 1024, CopierHeaderSize + MinimumImageSize);
        QTest::newRow("missing file") << "missing"
                                      << "λείπει.sfc" << QByteArray() << "το αρχείο δεν υπάρχει";
        QTest::newRow("a folder") << "folder"
                                  << "Πίστες.sfc" << QByteArray() << NotAFile;
#ifdef Q_OS_UNIX
        QTest::newRow("a FIFO") << "fifo"
                                << "fifo.sfc" << QByteArray() << NotAFile;
        QTest::newRow("a device") << "/dev/null" << QString() << QByteArray() << NotAFile;
#else
        QTest::newRow("the device NUL") << "NUL" << QString() << QByteArray() << NotAFile;
#endif
        // Markup in a path is letters like any other: the message shows them as typed. Windows
        // allows no < or > in a name, but an entity that looks like one is markup enough.
        QTest::newRow("1-byte file in a folder named a&amp;b &lt;i&gt;")
            << "file"
            << "a&amp;b &lt;i&gt;/rom.sfc" << QByteArray(1, '\1')
            << tooShortForImage(1, MinimumImageSize);
#ifdef Q_OS_UNIX
        QTest::newRow("1-byte file in a folder named <b>ROMs</b>")
            << "file"
            << "<b>ROMs</b>/rom.sfc" << QByteArray(1, '\1')
            << tooShortForImage(1, MinimumImageSize);
        QTest::newRow("a folder named <i>") << "folder"
                                            << "<i>" << QByteArray() << NotAFile;
#endif
        QTest::newRow("Greek letters and spaces in the path")
            << "file"
            << "Πίστες μου/δοκιμή 1.sfc" << SampleRom::image() << QString();
    }
    void startUpOnBadFiles() {
        QFETCH(QString, what);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const bool opens = reason.isEmpty();
        QTemporaryDir folder;
        QString path = name.isEmpty() ? what : QDir(folder.path()).filePath(name);
        if (what == "file") {
            QDir().mkpath(QFileInfo(path).path());
            RomFixture::writeFile(path, bytes);
        } else if (what == "folder") {
            QDir().mkpath(path);
        }
#ifdef Q_OS_UNIX
        else if (what == "fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }
#endif
        path = QDir::toNativeSeparators(path);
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
            // The message names the file and why, read as the box draws it; the main window
            // never shows, and the editor is to end with a failure's status.
            QVERIFY(!run.window);
            QCOMPARE(run.endStatus, ProgramFlow::FailureStatus);
            QCOMPARE(seen.shown, QStringLiteral("Αρχείο «%1»: %2.").arg(path, reason));
            QCOMPARE(seen.format, Qt::PlainText);
            QCOMPARE(windows.shown, QStringList{QStringLiteral("QMessageBox")});
        }
        QVERIFY(after == before);
        if (what == "file")
            QCOMPARE(RomFixture::readFile(path), bytes);
    }
};

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
