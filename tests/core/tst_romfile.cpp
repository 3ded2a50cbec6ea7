#include "EditorError.h"
#include "FileMark.h"
#include "RomFile.h"
#include "RomFixture.h"
#include "SampleRom.h"
#include "SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

QByteArray imageWithWord(quint8 low, quint8 high, qint64 size) {
    QByteArray bytes(int(size), '\0');
    bytes[0] = char(low);
    bytes[1] = char(high);
    return bytes;
}

// Refusal must be an EditorError whose text names the file.
int refusalNumber(const std::function<void()> &call, const QString &path) {
    try {
        call();
    } catch (const EditorError &error) {
        if (!error.description().contains(QDir::toNativeSeparators(path)))
            return -2;
        return error.number();
    }
    return 0;
}

// Exactly long enough without a header; the shortest file with one, which a copier always
// leaves 512 bytes over a whole number of KiB.
const qint64 Plain = MinimumImageSize;
const qint64 Headed = (CopierHeaderSize + Plain + 511) / 1024 * 1024 + 512;

ssize_t shortThenFail(RomFileHandle fd, const void *buffer, size_t count, off_t offset) {
    // Writes one byte, then reports the disk full.
    static int calls = 0;
    if (++calls % 2 == 1)
        return romWrite(fd, buffer, count > 1 ? 1 : count, offset);
    errno = ENOSPC;
    return -1;
}

ssize_t oneByteAtATime(RomFileHandle fd, const void *buffer, size_t, off_t offset) {
    return romWrite(fd, buffer, 1, offset);
}

} // namespace

class TestRomFile : public QObject {
    Q_OBJECT

private slots:
    void headerRule_data() {
        QTest::addColumn<quint8>("low");
        QTest::addColumn<quint8>("high");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("header");
        // Sizes that differ only by whole KiB must agree; only 512 over a whole KiB can carry
        // a copier header, and only a nonzero first word says that one is there.
        const struct {
            const char *name;
            qint64 size;
            bool headerSized;
        } sizes[] = {
            {"512 KiB", 0x80000, false},
            {"513 KiB", 0x80000 + 1024, false},
            {"1 MiB", 0x100000, false},
            {"512 over 512 KiB", 0x80000 + 512, true},
            {"512 over 513 KiB", 0x80000 + 1024 + 512, true},
            {"512 over 1 MiB", 0x100000 + 512, true},
            {"odd, 512 KiB + 3", 0x80000 + 3, false},
            {"odd, 512 over 512 KiB + 1", 0x80000 + 513, false},
        };
        const quint16 words[] = {0x0000, 0x0001, 0x1878, 0x7FFF, 0x8000, 0xFFFF};
        for (const quint16 word : words)
            for (const auto &size : sizes)
                QTest::addRow("word %04X, %s", word, size.name)
                    << quint8(word & 0xFF) << quint8(word >> 8) << size.size
                    << (word != 0 && size.headerSized ? 512 : 0);
        QTest::newRow("80 00 on the shortest headed file")
            << quint8(0x80) << quint8(0x00) << Headed << 512;
        QTest::newRow("01 00 on the shortest headed file")
            << quint8(0x01) << quint8(0x00) << Headed << 512;
        QTest::newRow("word 9000, an odd size just over the image")
            << quint8(0x00) << quint8(0x90) << Plain + 100 << 0;
    }
    void headerRule() {
        QFETCH(quint8, low);
        QFETCH(quint8, high);
        QFETCH(qint64, size);
        QFETCH(int, header);
        RomFixture rom(imageWithWord(low, high, size));
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        QCOMPARE(int(state.HeaderSize), header);
    }

    void readsAtHeaderPlusAddress_data() {
        QTest::addColumn<bool>("withHeader");
        QTest::addColumn<qint64>("fileOffset");
        QTest::newRow("no header: 0x23EE from 0x23EE") << false << qint64(0x23EE);
        QTest::newRow("header: 0x23EE from 0x25EE") << true << qint64(0x25EE);
    }
    void readsAtHeaderPlusAddress() {
        QFETCH(bool, withHeader);
        QFETCH(qint64, fileOffset);
        QByteArray bytes = SampleRom::image(withHeader);
        bytes[int(fileOffset)] = char(0x5A);
        bytes[int(fileOffset) + 1] = char(0xC3);
        RomFixture rom(bytes);
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        const QList<QByteArray> got = ReadRomBytes(state, {{0x23EE, 1}, {0x23EF, 1}});
        QCOMPARE(got, (QList<QByteArray>{QByteArray("\x5A"), QByteArray("\xC3")}));
    }

    void twoFieldsOfOneWriteLandAtTheirOwnOffsets() {
        RomFixture rom(true);
        const QByteArray before = rom.bytes();
        const EditorState state = stateFor(rom.path(), 512);
        WriteRomBytes(state, {{0x23EE, QByteArray("\x07")}, {0x38F8, QByteArray("\x01\x02")}});
        QByteArray expected = before;
        expected[512 + 0x23EE] = 0x07;
        expected[512 + 0x38F8] = 0x01;
        expected[512 + 0x38F9] = 0x02;
        QCOMPARE(rom.bytes(), expected);
    }

    void refusedFilesStayUnchanged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("number");
        QTest::newRow("empty file") << QByteArray() << "file" << ErrorNumber::InputPastEnd;
        QTest::newRow("1 byte") << QByteArray(1, '\1') << "file" << ErrorNumber::InputPastEnd;
        QTest::newRow("2 bytes") << QByteArray(2, '\0') << "file" << ErrorNumber::BadFileFormat;
        QTest::newRow("one byte short, no header")
            << imageWithWord(0, 0, Plain - 1) << "file" << ErrorNumber::BadFileFormat;
        QTest::newRow("one KiB short, with header")
            << imageWithWord(0x40, 0, Headed - 1024) << "file" << ErrorNumber::BadFileFormat;
        QTest::newRow("missing path") << QByteArray() << "missing" << ErrorNumber::FileNotFound;
        QTest::newRow("directory") << QByteArray() << "directory" << ErrorNumber::PathFileAccess;
#ifdef Q_OS_WIN
        QTest::newRow("NUL") << QByteArray() << "NUL" << ErrorNumber::PathFileAccess;
        QTest::newRow("CON") << QByteArray() << "CON" << ErrorNumber::PathFileAccess;
        QTest::newRow("NUL.sfc in the folder")
            << QByteArray() << "folder NUL.sfc" << ErrorNumber::PathFileAccess;
        QTest::newRow("\\\\.\\NUL") << QByteArray() << "\\\\.\\NUL" << ErrorNumber::PathFileAccess;
        QTest::newRow("\\\\.\\C:") << QByteArray() << "\\\\.\\C:" << ErrorNumber::PathFileAccess;
#else
        QTest::newRow("FIFO") << QByteArray() << "fifo" << ErrorNumber::PathFileAccess;
        QTest::newRow("device file") << QByteArray() << "device" << ErrorNumber::PathFileAccess;
#endif
    }
    void refusedFilesStayUnchanged() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, what);
        QFETCH(int, number);
        RomFixture rom(bytes);
        QString path = rom.path();
        if (what == "missing")
            path = rom.folder() + "/λείπει.sfc";
        else if (what == "directory")
            path = rom.folder();
#ifdef Q_OS_WIN
        else if (what == "folder NUL.sfc")
            path = rom.folder() + "\\NUL.sfc";
        else if (what != "file")
            path = what;
#else
        else if (what == "device")
            path = "/dev/null";
        else if (what == "fifo") {
            path = rom.folder() + "/fifo.sfc";
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }
#endif
        // Refused, the file is left exactly as it was, its time of change too; a missing one
        // is not created.
        const FileMark before = FileMark::of(path);
        EditorState state = stateFor(path);
        QCOMPARE(refusalNumber([&] { DetectHeader(state); }, path), number);
        QVERIFY(FileMark::of(path) == before);
        if (what == "file")
            QCOMPARE(rom.bytes(), bytes);
    }

    void exactlyLongEnoughOpens_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("header");
        QTest::newRow("no header") << imageWithWord(0, 0, Plain) << 0;
        QTest::newRow("with header") << imageWithWord(0x40, 0, Headed) << 512;
    }
    void exactlyLongEnoughOpens() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, header);
        RomFixture rom(bytes);
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        QCOMPARE(int(state.HeaderSize), header);
        QCOMPARE(ReadRomBytes(state, {{0x7A5F8, 1}}).constFirst().size(), 1);
    }

#ifdef Q_OS_WIN
    // The read-only attribute refuses writing even to an administrator.
    void readOnlyFileIsRefused() {
        RomFixture rom;
        const QByteArray before = rom.bytes();
        QVERIFY(QFile::setPermissions(rom.path(), QFile::ReadOwner | QFile::ReadUser));
        EditorState state = stateFor(rom.path());
        const int result = refusalNumber([&] { DetectHeader(state); }, rom.path());
        QFile::setPermissions(rom.path(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(result, ErrorNumber::PermissionDenied);
        QCOMPARE(rom.bytes(), before);
    }
#else
    void fileWithoutWritePermissionIsRefused() {
        RomFixture rom;
        const QByteArray before = rom.bytes();
        QVERIFY(::chmod(QFile::encodeName(rom.path()).constData(), 0444) == 0);
        const QString path = rom.path();
        const int result = runUnprivileged([path] {
            EditorState state = stateFor(path);
            return refusalNumber([&] { DetectHeader(state); }, path);
        });
        QCOMPARE(result, ErrorNumber::PermissionDenied);
        QCOMPARE(rom.bytes(), before);
    }
#endif

#ifdef Q_OS_WIN
    // A program that holds the file without sharing it, as an emulator may, keeps the editor
    // out; the message says why and the file stays as it was.
    void fileHeldByAnotherProgramIsRefused() {
        RomFixture rom;
        const QByteArray before = rom.bytes();
        const HANDLE held =
            CreateFileW(reinterpret_cast<const wchar_t *>(rom.path().utf16()), GENERIC_READ, 0,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        EditorState state = stateFor(rom.path());
        QString text;
        const int result = refusalNumber(
            [&] {
                try {
                    DetectHeader(state);
                } catch (const EditorError &error) {
                    text = error.description();
                    throw;
                }
            },
            rom.path());
        CloseHandle(held);
        QCOMPARE(result, ErrorNumber::PermissionDenied);
        QVERIFY2(text.contains(QStringLiteral("χρησιμοποιείται από άλλο πρόγραμμα")),
                 qPrintable(text));
        QCOMPARE(rom.bytes(), before);
    }

    // What the user reads of a Windows error is Greek, or at least its number: never the
    // system's text in another language.
    void windowsErrorTexts_data() {
        QTest::addColumn<quint32>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("access denied")
            << quint32(5) << "δεν επιτρέπεται η εγγραφή σε αυτό" << ErrorNumber::PermissionDenied;
        QTest::newRow("sharing violation")
            << quint32(32) << "χρησιμοποιείται από άλλο πρόγραμμα" << ErrorNumber::PermissionDenied;
        QTest::newRow("disk full")
            << quint32(112) << "δεν υπάρχει ελεύθερος χώρος στο δίσκο" << ErrorNumber::DiskFull;
        QTest::newRow("path too long")
            << quint32(206) << "η διαδρομή είναι πολύ μεγάλη" << ErrorNumber::PathFileAccess;
        QTest::newRow("device not ready, unmapped")
            << quint32(21) << "σφάλμα συστήματος 21" << ErrorNumber::PathFileAccess;
        QTest::newRow("network name deleted, unmapped")
            << quint32(64) << "σφάλμα συστήματος 64" << ErrorNumber::PathFileAccess;
    }
    void windowsErrorTexts() {
        QFETCH(quint32, error);
        QFETCH(QString, text);
        QFETCH(int, number);
        const QString shown = windowsErrorText(error);
        QVERIFY2(shown.startsWith(text), qPrintable(shown));
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(shown));
        QCOMPARE(windowsErrorNumberFor(error), number);
    }
#endif

    void shrunkFileIsNeverReadPastItsEndNorExtended() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        const QByteArray shrunk = rom.bytes().left(0x30000);
        rom.setBytes(shrunk);
        QCOMPARE(refusalNumber(
                     [&] {
                         ReadRomBytes(state, {{0x7A5F8, 1}});
                     },
                     rom.path()),
                 ErrorNumber::InputPastEnd);
        // The first field would fit: still nothing is written when a later one does not.
        QCOMPARE(refusalNumber(
                     [&] {
                         WriteRomBytes(
                             state, {{0x23EE, QByteArray("\x09")}, {0x7A5F8, QByteArray("\x01")}});
                     },
                     rom.path()),
                 ErrorNumber::InputPastEnd);
        QCOMPARE(rom.bytes(), shrunk);
    }

    void vanishedFileIsNotCreated() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        QVERIFY(QFile::remove(rom.path()));
        QCOMPARE(refusalNumber(
                     [&] {
                         WriteRomBytes(state, {{0x23EE, QByteArray("\x01")}});
                     },
                     rom.path()),
                 ErrorNumber::FileNotFound);
        QVERIFY(!QFile::exists(rom.path()));
    }

    void shortWrites() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        const QByteArray record(34, char(0x77));

        setRomWriteFunction(&oneByteAtATime);
        WriteRomBytes(state, {{0xBB7B, record}});
        QCOMPARE(rom.bytes().mid(0xBB7B, 34), record);

        setRomWriteFunction(&shortThenFail);
        const int number = refusalNumber(
            [&] {
                WriteRomBytes(state, {{0xBB9E, record}});
            },
            rom.path());
        setRomWriteFunction(nullptr);
        QCOMPARE(number, ErrorNumber::DiskFull);
        QCOMPARE(rom.bytes().size(), SampleRom::ImageSize);
    }
};

QTEST_GUILESS_MAIN(TestRomFile)
#include "tst_romfile.moc"
