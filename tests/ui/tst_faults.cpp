#include "BM1.h"
#include "EditorHarness.h"
#include "ProgramFlow.h"
#include "RomFile.h"
#include "SampleRom.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <cerrno>

namespace {

struct Session : EditorSession {
    QString save() {
        SeenMessage seen;
        readNextMessage(seen);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCoreApplication::processEvents();
        return seen.text;
    }
};

bool setImmutable(const QString &path, bool on) {
#ifdef Q_OS_WIN
    // The read-only attribute refuses writing, to administrators as well.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadUser;
    return QFile::setPermissions(path, on ? readable : readable | QFile::WriteOwner);
#else
    return QProcess::execute(QStringLiteral("chattr"), {on ? "+i" : "-i", path}) == 0;
#endif
}

int writesSeen = 0;
ssize_t shortThenStuck(RomFileHandle fd, const void *buffer, size_t count, off_t offset) {
    // The first write moves half its bytes, every later one none.
    if (++writesSeen == 1)
        return romWrite(fd, buffer, count / 2, offset);
    return 0;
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
        s.fill(5);
        const QString path = s.rom.path();
        if (fault == "deleted")
            QVERIFY(QFile::remove(path));
        else if (fault == "truncated")
            QVERIFY(QFile::resize(path, 0xBC00));
        else if (fault == "shorter") {
            QVERIFY(QFile::remove(path));
            RomFixture::writeFile(path, SampleRom::image().left(0x2000));
        } else {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        }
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
            expected.replace(0xBB7B, 34, QByteArray(34, char(0x55)));
            QCOMPARE(RomFixture::readFile(path), expected);
        } else {
            QVERIFY2(text.contains(QStringLiteral("Δεν γράφτηκε τίποτα")), qPrintable(text));
            QCOMPARE(RomFixture::readFile(path), left);
        }
        const QByteArray saved = RomFixture::readFile(path);
        QCOMPARE(QFile::exists(path), fault != "deleted");

        // Browsing needs the file: the editor says why and ends.
        SeenMessage seen;
        readNextMessage(seen);
        s.w.HScroll1->setValue(50);
        QVERIFY(seen.text.contains(path));
        QVERIFY(s.run.flow->hasEnded());
        QCOMPARE(RomFixture::readFile(path), saved);
        QCOMPARE(QFile::exists(path), fault != "deleted");
    }

    void replacedByAnotherImageReadsTheNewOne() {
        Session s;
        QByteArray other = SampleRom::image();
        other.replace(int(0xBB58 + 35 * 7), 34, QByteArray(34, char(0x22)));
        RomFixture::writeFile(s.rom.path(), other);
        s.w.HScroll1->setValue(7);
        LevelCellArray reds;
        reds.bytes.fill(2);
        QCOMPARE(s.run.flow->state().LevelCells, reds);
    }

    void unwritableAfterStartUpThenWritableAgain() {
        Session s;
        s.fill(8);
        if (!setImmutable(s.rom.path(), true))
            QSKIP("chattr +i is not available on this file system");
        const QString text = s.save();
        setImmutable(s.rom.path(), false);
        QVERIFY2(text.contains(QStringLiteral("δεν ανοίγει για ανάγνωση και εγγραφή")),
                 qPrintable(text));
        QCOMPARE(s.rom.bytes(), SampleRom::image());

        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QByteArray expected = SampleRom::image();
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x88)));
        QCOMPARE(s.rom.bytes(), expected);

        // Every access opens the file for writing too, so browsing an unwritable file ends.
        QVERIFY(setImmutable(s.rom.path(), true));
        SeenMessage seen;
        readNextMessage(seen);
        s.w.HScroll1->setValue(2);
        setImmutable(s.rom.path(), false);
        QVERIFY2(seen.text.contains(s.rom.path()), qPrintable(seen.text));
        QVERIFY(s.run.flow->hasEnded());
        QCOMPARE(s.rom.bytes(), expected);
    }

    void shortWriteIsAFailureNeverASuccess() {
        Session s;
        s.fill(6);
        writesSeen = 0;
        setRomWriteFunction(&shortThenStuck);
        const QString text = s.save();
        setRomWriteFunction(nullptr);
        QVERIFY2(text.contains(QStringLiteral("Δεν γράφτηκαν: η πίστα 1")), qPrintable(text));
        QCOMPARE(s.rom.bytes().size(), SampleRom::ImageSize);
        // Only the half that the message reports as written may differ, inside level 1's record.
        const QByteArray after = s.rom.bytes();
        QCOMPARE(after.left(0xBB7B), SampleRom::image().left(0xBB7B));
        QCOMPARE(after.mid(0xBB7B + 34), SampleRom::image().mid(0xBB7B + 34));

        QTest::mouseClick(s.w.Command1, Qt::LeftButton);
        QByteArray expected = SampleRom::image();
        expected.replace(0xBB7B, 34, QByteArray(34, char(0x66)));
        QCOMPARE(s.rom.bytes(), expected);
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
