#include "EditorError.h"
#include "FileMark.h"
#include "RomFile.h"
#include "RomFixture.h"
#include "RomHandle.h"
#include "SampleRom.h"
#include "SystemError.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// Zero-filled image whose first word, low byte first, is the one given: 0x80 and 0x00 make the
// word 0x0080. The size must be at least 2, since both leading bytes are set, and must fit an int.
QByteArray imageWithWord(quint8 low, quint8 high, qint64 size) {
    QByteArray bytes(int(size), '\0');
    bytes[0] = char(low);
    bytes[1] = char(high);
    return bytes;
}

// Refusal must be an EditorError of the file layer that names the file.
int refusalNumber(const std::function<void()> &call, const QString &path) {
    // Gives 0 when the call throws nothing, so tests also use 0 to mean success. An EditorError
    // without a RomFailure, or one naming another path, gives -2 and so cannot pass for the
    // expected number. Exceptions of other types go through to the caller.
    try {
        call();
    } catch (const EditorError &error) {
        // Both paths are brought to native separators first, so a difference of slash and
        // backslash alone does not count as another file.
        const RomFailure *failure = error.romFailure();
        if (!failure || QDir::toNativeSeparators(failure->path) != QDir::toNativeSeparators(path))
            return -2;
        return error.number();
    }
    return 0;
}

// Exactly long enough without a header; the shortest file with one, which a copier always
// leaves 512 bytes over a whole number of KiB.
const qint64 Plain = MinimumImageSize;
// Rounds the image up to whole KiB and adds 512. With a 512 byte header and a Plain of 2049, (512
// + 2049 + 511) / 1024 is 3, giving 3 * 1024 + 512 = 3584. A Plain of 2048 gives 2 and so 2560,
// with no spare KiB.
const qint64 Headed = (CopierHeaderSize + Plain + 511) / 1024 * 1024 + 512;

qint64 shortThenFail(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                     RomSystemError &error) {
    // Writes one byte, then reports the disk full.
    static int calls = 0;
    // The counter is static and is not reset between tests, so the parity of the calls decides:
    // odd ones write, even ones fail. A test has to end on an even call to leave the function
    // ready for its next user.
    if (++calls % 2 == 1)
        return romWrite(file, buffer, count > 1 ? 1 : count, offset, error);
    error = RomSystemErrors::DiskFull;
    return -1;
}

// Touches neither the file nor the handle, so a write made through it leaves the contents as they
// were.
qint64 alwaysFull(NativeFileHandle, const char *, qint64, qint64, RomSystemError &error) {
    error = RomSystemErrors::DiskFull;
    return -1;
}

// Fails the second write call with a device fault.
qint64 failSecond(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                  RomSystemError &error) {
    // Counts calls, not fields. The second call is the second field's only if the first field went
    // out in one call, which is why the test using it writes single bytes.
    static int calls = 0;
    if (++calls % 2 == 0) {
        error = RomSystemErrors::DeviceFault;
        return -1;
    }
    return romWrite(file, buffer, count, offset, error);
}

// Moves one byte, then nothing.
qint64 oneThenStuck(NativeFileHandle file, const char *buffer, qint64, qint64 offset,
                    RomSystemError &error) {
    // Returning 0 without setting an error is the case under test: the caller must treat no
    // progress as a failure, since trying again for as long as bytes remain would never end.
    static int calls = 0;
    return ++calls % 2 == 1 ? romWrite(file, buffer, 1, offset, error) : 0;
}

bool closeFails(NativeFileHandle file, RomSystemError &error) {
    // The real close comes first, so the handle is released even though the result says otherwise.
    // The error is set afterwards so that nothing romClose reports can replace the staged one.
    romClose(file, error);
    error = RomSystemErrors::DeviceFault;
    return false;
}

// Ignores the count it is asked for. The caller has to advance the buffer and the offset by the
// returned 1 and call again until the field is complete.
qint64 oneByteAtATime(NativeFileHandle file, const char *buffer, qint64, qint64 offset,
                      RomSystemError &error) {
    return romWrite(file, buffer, 1, offset, error);
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, calling the test once for each row. QVERIFY and QCOMPARE return from the function when
// they fail, so clean-up that must happen has to come before them or sit in a destructor.
class TestRomFile : public QObject {
    Q_OBJECT

private slots:
    void headerRule_data() {
        QTest::addColumn<quint8>("low");
        QTest::addColumn<quint8>("high");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("header");
        // Sizes that differ only by whole KiB must agree; 512 over a whole KiB carries a copier
        // header whatever the first word holds (a copier may leave it zero).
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
        // Crosses 6 words with 8 sizes, 48 rows in all, so a rule that looked at the first word
        // would fail on some of them. Size alone decides: 0x80000 + 512 leaves 512 when divided by
        // 1024 and has a header, while 0x80000 + 513 leaves 513 and has none.
        for (const quint16 word : words)
            for (const auto &size : sizes)
                QTest::addRow("word %04X, %s", word, size.name)
                    << quint8(word & 0xFF) << quint8(word >> 8) << size.size
                    << (size.headerSized ? 512 : 0);
        // Headed is the smallest size that can hold both header and image, so this row and the
        // next test the header rule right at the length limit.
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
        // DetectHeader also refuses files that are too short, so a size added to the rows must
        // hold a whole image or the test ends in an exception.
        RomFixture rom(imageWithWord(low, high, size));
        EditorState state = stateFor(rom.path());
        DetectHeader(state);
        QCOMPARE(int(state.HeaderSize), header);
    }

    void readsAtHeaderPlusAddress_data() {
        QTest::addColumn<bool>("withHeader");
        QTest::addColumn<qint64>("fileOffset");
        // The same ROM address is looked for in both rows; only the place in the file moves. With
        // a header of 0x200 bytes, 0x23EE + 0x200 = 0x25EE.
        QTest::newRow("no header: 0x23EE from 0x23EE") << false << qint64(0x23EE);
        QTest::newRow("header: 0x23EE from 0x25EE") << true << qint64(0x25EE);
    }
    void readsAtHeaderPlusAddress() {
        QFETCH(bool, withHeader);
        QFETCH(qint64, fileOffset);
        QByteArray bytes = SampleRom::image(withHeader);
        // Two different marks in neighbouring bytes show an offset that is wrong by one, and also
        // show whether the results come back in the order of the requests.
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
        // The header size is passed in here, so the test depends on WriteRomBytes adding it and
        // not on detection.
        const EditorState state = stateFor(rom.path(), 512);
        WriteRomBytes(state, {{0x23EE, QByteArray("\x07")}, {0x38F8, QByteArray("\x01\x02")}});
        // The expected image is the old one with three bytes changed. Comparing whole files
        // catches a stray write anywhere, not just a wrong value at the two addresses.
        QByteArray expected = before;
        expected[512 + 0x23EE] = 0x07;
        expected[512 + 0x38F8] = 0x01;
        expected[512 + 0x38F9] = 0x02;
        QCOMPARE(rom.bytes(), expected);
    }

    // Each refusal says what kind it is, with the size and the least the file must hold where
    // the kind is about the size: the number alone does not tell a short file from a read
    // past the end, nor a folder from a file the system refused.
    void refusedFilesStayUnchanged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("needed");
        // The enumerators are held as int because the kind column is int, and QFETCH needs the
        // very type that was streamed into the row.
        const int forImage = RomFailure::TooShortForImage;
        const int notRegular = RomFailure::NotRegular;
        // Fills the needed column in rows whose kind is not about size. The test does not look at
        // it there.
        const qint64 none = 0;
        QTest::newRow("empty file")
            << QByteArray() << "file" << ErrorNumber::BadFileFormat << forImage << Plain;
        QTest::newRow("1 byte") << QByteArray(1, '\1') << "file" << ErrorNumber::BadFileFormat
                                << forImage << Plain;
        QTest::newRow("2 bytes") << QByteArray(2, '\0') << "file" << ErrorNumber::BadFileFormat
                                 << forImage << Plain;
        QTest::newRow("one byte short, no header")
            << imageWithWord(0, 0, Plain - 1) << "file" << ErrorNumber::BadFileFormat << forImage
            << Plain;
        // Taking a whole KiB off keeps the size 512 over a whole KiB, so the file still counts as
        // headed. What it lacks is image, and the length asked for must therefore include the
        // header.
        QTest::newRow("one KiB short, with header")
            << imageWithWord(0x40, 0, Headed - 1024) << "file" << ErrorNumber::BadFileFormat
            << forImage << qint64(CopierHeaderSize) + Plain;
        QTest::newRow("missing path") << QByteArray() << "missing" << ErrorNumber::FileNotFound
                                      << int(RomFailure::Missing) << none;
        QTest::newRow("directory")
            << QByteArray() << "directory" << ErrorNumber::PathFileAccess << notRegular << none;
#ifdef Q_OS_WIN
        QTest::newRow("NUL") << QByteArray() << "NUL" << ErrorNumber::PathFileAccess << notRegular
                             << none;
        QTest::newRow("CON") << QByteArray() << "CON" << ErrorNumber::PathFileAccess << notRegular
                             << none;
        // Windows has traditionally taken a reserved device name for the device even with a folder
        // before it and an extension after it, so a path that looks like an ordinary ROM can lead
        // to one.
        QTest::newRow("NUL.sfc in the folder") << QByteArray() << "folder NUL.sfc"
                                               << ErrorNumber::PathFileAccess << notRegular << none;
        QTest::newRow("\\\\.\\NUL")
            << QByteArray() << "\\\\.\\NUL" << ErrorNumber::PathFileAccess << notRegular << none;
        // Names the volume itself, not a file or folder on it.
        QTest::newRow("\\\\.\\C:")
            << QByteArray() << "\\\\.\\C:" << ErrorNumber::PathFileAccess << notRegular << none;
#else
        QTest::newRow("FIFO") << QByteArray() << "fifo" << ErrorNumber::PathFileAccess << notRegular
                              << none;
        QTest::newRow("device file")
            << QByteArray() << "device" << ErrorNumber::PathFileAccess << notRegular << none;
#endif
    }
    void refusedFilesStayUnchanged() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, what);
        QFETCH(int, number);
        QFETCH(int, kind);
        QFETCH(qint64, needed);
        RomFixture rom(bytes);
        QString path = rom.path();
        // The fixture's file exists in every row. Rows other than "file" merely aim the state at
        // another path, so their empty bytes column plays no part in the result.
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
            // Nothing opens the other end of the FIFO, so an open that waited for a partner would
            // hang the test. Mode 0600 lets the owner read and write, which leaves the type of the
            // file as the ground for refusal.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }
#endif
        // Refused, the file is left exactly as it was, its time of change too; a missing one
        // is not created.
        const FileMark before = FileMark::of(path);
        EditorState state = stateFor(path);
        // Holds the error beyond the catch block so that its details can be checked below. It
        // stays empty if DetectHeader accepts the file, and the QVERIFY then fails.
        std::optional<EditorError> caught;
        try {
            DetectHeader(state);
        } catch (const EditorError &error) {
            caught = error;
        }
        QVERIFY(caught);
        const RomFailure *failure = caught->romFailure();
        QVERIFY(failure);
        QCOMPARE(QDir::toNativeSeparators(failure->path), QDir::toNativeSeparators(path));
        QCOMPARE(caught->number(), number);
        QCOMPARE(int(failure->kind), kind);
        // Size and needed length are compared just for the rows that are about a file's length;
        // for a folder or a device they are not part of the expectation.
        if (what == "file") {
            QCOMPARE(failure->size, qint64(bytes.size()));
            QCOMPARE(failure->needed, needed);
        }
        QVERIFY(FileMark::of(path) == before);
        if (what == "file")
            QCOMPARE(rom.bytes(), bytes);
    }

    void exactlyLongEnoughOpens_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("header");
        // One byte less than this is refused in refusedFilesStayUnchanged, and one KiB less than
        // the headed size below. The two tests together pin the limit from both sides.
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
        // A byte far into the image must be readable even at the minimum length, with or without a
        // header.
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
        // Write permission comes back before the comparisons, because a failed QCOMPARE leaves the
        // function and Windows does not delete a file that is marked read-only.
        QFile::setPermissions(rom.path(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(result, ErrorNumber::PermissionDenied);
        QCOMPARE(rom.bytes(), before);
    }
#else
    void fileWithoutWritePermissionIsRefused() {
        RomFixture rom;
        const QByteArray before = rom.bytes();
        // Mode 0444 takes the write right from the owner too. It does not stop root, so the check
        // goes through runUnprivileged; run directly as root, DetectHeader could open the file and
        // the test would fail.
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
        // A share mode of 0 makes Windows refuse every other open of the file for as long as this
        // handle exists.
        const HANDLE held =
            CreateFileW(reinterpret_cast<const wchar_t *>(rom.path().utf16()), GENERIC_READ, 0,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        EditorState state = stateFor(rom.path());
        // Starts as Other so that the later comparison with InUse can succeed only if the catch
        // block has run.
        SystemCause cause = SystemCause::Other;
        const int result = refusalNumber(
            [&] {
                // refusalNumber returns just a number, so the cause is noted on the way and the
                // exception is thrown on for it to judge.
                try {
                    DetectHeader(state);
                } catch (const EditorError &error) {
                    cause = error.romFailure()->cause;
                    throw;
                }
            },
            rom.path());
        // Closed before the comparisons, which may leave the function early, and before
        // rom.bytes() has to read the file that this handle keeps locked.
        CloseHandle(held);
        QCOMPARE(result, ErrorNumber::PermissionDenied);
        QCOMPARE(cause, SystemCause::InUse);
        QCOMPARE(rom.bytes(), before);
    }
#endif

    // A ROM deep in a folder tree, its path past the 260 characters that Windows long allowed,
    // is detected, read and written like any other, however the path is spelt.
    void deepPathsOpenReadAndWrite_data() {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("system separators") << "native";
        QTest::newRow("forward slashes") << "slashes";
        QTest::newRow("with . and .. in it") << "dots";
        QTest::newRow("relative to the current folder") << "relative";
    }
    void deepPathsOpenReadAndWrite() {
        QFETCH(QString, spelling);
        const RomFixture rom;
        const QString root = QDir::fromNativeSeparators(rom.folder());
        const QString step = QStringLiteral("/φάκελος με μακρύ όνομα");
        QString deep = root;
        // Counts from the root's length, so at least 300 characters lie below the root. The
        // relative spelling, which drops the root, then still passes the 260 mark that is checked
        // further down.
        while (deep.size() < root.size() + 300)
            deep += step;
        QVERIFY(QDir().mkpath(deep));
        const QString file = deep + QStringLiteral("/πίστες.sfc");
        RomFixture::writeFile(file, rom.bytes());

        QString path = file;
        // The four spellings lead to the same file. "dots" climbs from the deepest folder to its
        // parent and enters the same folder again; "relative" cuts off the root and the slash
        // after it. "slashes" needs no branch, since file already has that form.
        if (spelling == "native")
            path = QDir::toNativeSeparators(file);
        else if (spelling == "dots")
            path = QDir::toNativeSeparators(deep + QStringLiteral("/./..") + step +
                                            QStringLiteral("/πίστες.sfc"));
        else if (spelling == "relative")
            path = QDir::toNativeSeparators(file.mid(root.size() + 1));
        QVERIFY(path.size() >= 260);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root));
        // Puts the old current folder back on every way out, including a failed check. As it is
        // declared after rom it runs before rom is destroyed, which matters on Windows, where a
        // process's current folder cannot be removed.
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });

        EditorState state = stateFor(path);
        QByteArray read;
        try {
            DetectHeader(state);
            WriteRomBytes(state, {{0x23EE, QByteArray("\x05")}});
            read = ReadRomBytes(state, {{0x23EE, 1}}).constFirst();
        } catch (const EditorError &error) {
            // Puts the failure's details into the test message, since an uncaught exception would
            // not say which step failed or with which system error.
            const RomFailure *failure = error.romFailure();
            QFAIL(qPrintable(failure ? QStringLiteral("refused: kind %1, step %2, system error %3")
                                           .arg(failure->kind)
                                           .arg(failure->step)
                                           .arg(failure->systemError)
                                     : error.description()));
        }
        QCOMPARE(int(state.HeaderSize), 0);
        QCOMPARE(read, QByteArray("\x05"));
        // The fixture's own file was just the source of the copy and is untouched, so it still
        // serves as the original. The copy is read with readFile, which checks the write without
        // relying on ReadRomBytes.
        QByteArray expected = rom.bytes();
        expected[0x23EE] = char(5);
        QCOMPARE(RomFixture::readFile(file), expected);
    }

    void shrunkFileIsNeverReadPastItsEndNorExtended() {
        RomFixture rom;
        // The state is made while the file has its full length. Cutting the file to 0x30000 bytes
        // afterwards leaves 0x23EE inside and 0x7A5F8 outside, so each access has to look at the
        // present size.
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

    // What a failure carries is all another front end needs to word it: the kind, the step,
    // the transfer and what of it landed, the system's own error.
    void failuresSayWhatHappened_data() {
        // transfersDone counts fields that were completed, bytesDone the bytes written of the
        // field that failed. An offset of -1 with a count of 0 marks a step that is not a
        // transfer, such as open or close.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("transfersDone");
        QTest::addColumn<qint64>("bytesDone");
        QTest::newRow("the file is gone")
            << "missing" << int(RomFailure::Missing) << int(RomFailure::Open) << qint64(-1)
            << qint64(0) << 0 << qint64(0);
        QTest::newRow("a read past the end of a shortened file")
            << "short" << int(RomFailure::PastEnd) << int(RomFailure::Read) << qint64(0x7A5F8)
            << qint64(1) << 0 << qint64(0);
        // The byte at 0x23EE has landed, so one transfer is done; none of the byte at 0x38F8 has,
        // so bytesDone is 0.
        QTest::newRow("the second field's write fails")
            << "second" << int(RomFailure::SystemRefused) << int(RomFailure::Write)
            << qint64(0x38F8) << qint64(1) << 1 << qint64(0);
        // One field of 34 bytes: the first call writes one byte and the second writes none. No
        // transfer is complete and bytesDone is 1.
        QTest::newRow("a write that stalls after one byte")
            << "stalled" << int(RomFailure::WriteStalled) << int(RomFailure::Write)
            << qint64(0xBB9E) << qint64(34) << 0 << qint64(1);
        QTest::newRow("the close after both writes fails")
            << "close" << int(RomFailure::SystemRefused) << int(RomFailure::Close) << qint64(-1)
            << qint64(0) << 2 << qint64(0);
    }
    void failuresSayWhatHappened() {
        QFETCH(QString, fault);
        QFETCH(int, kind);
        QFETCH(int, step);
        QFETCH(qint64, offset);
        QFETCH(qint64, count);
        QFETCH(int, transfersDone);
        QFETCH(qint64, bytesDone);
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        if (fault == "missing")
            QVERIFY(QFile::remove(rom.path()));
        if (fault == "short")
            rom.setBytes(rom.bytes().left(0x30000));
        // Rows without a write or close fault install the real functions, so a single code path
        // serves all rows. Both overrides last until the function returns.
        const RomWriteOverride write(fault == "second"    ? &failSecond
                                     : fault == "stalled" ? &oneThenStuck
                                                          : &romWrite);
        const RomCloseOverride close(fault == "close" ? &closeFails : &romClose);
        std::optional<EditorError> caught;
        try {
            if (fault == "short")
                ReadRomBytes(state, {{0x7A5F8, 1}});
            else if (fault == "stalled")
                WriteRomBytes(state, {{0xBB9E, QByteArray(34, '\x11')}});
            else
                WriteRomBytes(state, {{0x23EE, QByteArray("\x03")}, {0x38F8, QByteArray("\x01")}});
        } catch (const EditorError &error) {
            caught = error;
        }
        QVERIFY(caught);
        const RomFailure *failure = caught->romFailure();
        QVERIFY(failure);
        QCOMPARE(failure->path, rom.path());
        QCOMPARE(int(failure->kind), kind);
        QCOMPARE(int(failure->step), step);
        QCOMPARE(failure->offset, offset);
        QCOMPARE(failure->count, count);
        QCOMPARE(failure->transfersDone, transfersDone);
        QCOMPARE(failure->bytesDone, bytesDone);
        // The size is -1 when the file could not be opened at all, and otherwise the size the file
        // really has, which for the shortened one is 0x30000.
        QCOMPARE(failure->size, fault == "missing" ? qint64(-1)
                                : fault == "short" ? qint64(0x30000)
                                                   : qint64(SampleRom::ImageSize));
        QCOMPARE(caught->number(), errorNumberFor(*failure));
        // Both rows of this kind stage DeviceFault, so code and cause are known. The wording of
        // the reason comes from the system and can differ, so it just has to be there.
        if (kind == RomFailure::SystemRefused) {
            QCOMPARE(failure->systemError, RomSystemErrors::DeviceFault);
            QCOMPARE(failure->cause, SystemCause::DeviceFault);
            QVERIFY(!failure->systemReason.isEmpty());
        }
    }

    // After start-up the file is missing, or its folder was replaced by a file (ENOTDIR on
    // POSIX): either way the file is missing, and never made anew.
    void vanishedFileIsNotCreated_data() {
        QTest::addColumn<bool>("folderBecameFile");
        QTest::newRow("the file removed") << false;
        QTest::newRow("its folder replaced by a file") << true;
    }
    void vanishedFileIsNotCreated() {
        QFETCH(bool, folderBecameFile);
        RomFixture rom;
        const QString folder = rom.folder() + "/Πίστες";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/rom.sfc";
        RomFixture::writeFile(path, rom.bytes());
        const EditorState state = stateFor(path);
        if (folderBecameFile) {
            // The folder has to go first, since a file cannot take its name while it exists.
            QVERIFY(QDir(folder).removeRecursively());
            RomFixture::writeFile(folder, "a file where the folder was");
        } else {
            QVERIFY(QFile::remove(path));
        }
        // Both directions are tried on the same missing path. Writing is the one more likely to
        // create a file, and the check after the loop covers both.
        for (const bool reading : {true, false}) {
            try {
                if (reading)
                    ReadRomBytes(state, {{0x23EE, 1}});
                else
                    WriteRomBytes(state, {{0x23EE, QByteArray("\x01")}});
                QFAIL("the access did not fail");
            } catch (const EditorError &error) {
                QVERIFY(error.romFailure());
                QCOMPARE(int(error.romFailure()->kind), int(RomFailure::Missing));
                QCOMPARE(error.number(), ErrorNumber::FileNotFound);
            }
        }
        QVERIFY(!QFile::exists(path));
    }

    // A test that fails leaves its function early, as the throw here does: the write it put in
    // place must not outlive it, and an inner seam gives back the outer one, not the system's.
    void seamsComeBackWhenTheirScopeIsLeft() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        // Called again under each seam: 0 means the write went through, any other value is the
        // refusal's number.
        const auto writes = [&] {
            return refusalNumber(
                [&] {
                    WriteRomBytes(state, {{0x23EE, QByteArray("\x05")}});
                },
                rom.path());
        };
        try {
            // The throw destroys this override while the stack unwinds. If it stayed in place, the
            // next call to writes() would give DiskFull instead of 0.
            const RomWriteOverride full(&alwaysFull);
            throw std::runtime_error("the test failed");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(writes(), 0);
        {
            const RomWriteOverride full(&alwaysFull);
            {
                const RomWriteOverride oneByte(&oneByteAtATime);
                QCOMPARE(writes(), 0);
            }
            // The inner override has ended and the outer one must be in force again. A result of 0
            // here would mean that the system's write had been put back too early.
            QCOMPARE(writes(), ErrorNumber::DiskFull);
        }
        QCOMPARE(writes(), 0);
        QCOMPARE(rom.bytes().at(0x23EE), '\x05');
    }

    void shortWrites() {
        RomFixture rom;
        const EditorState state = stateFor(rom.path());
        const QByteArray record(34, char(0x77));

        {
            // Takes 34 calls to complete the record. The value 0x77 is the same throughout, so the
            // comparison shows that every position was filled.
            const RomWriteOverride oneByte(&oneByteAtATime);
            WriteRomBytes(state, {{0xBB7B, record}});
        }
        QCOMPARE(rom.bytes().mid(0xBB7B, 34), record);

        const RomWriteOverride failing(&shortThenFail);
        const int number = refusalNumber(
            [&] {
                WriteRomBytes(state, {{0xBB9E, record}});
            },
            rom.path());
        QCOMPARE(number, ErrorNumber::DiskFull);
        // One byte of the record was written before the disk was reported full, so the test does
        // not expect unchanged contents, just an unchanged length.
        QCOMPARE(rom.bytes().size(), SampleRom::ImageSize);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The generated moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRomFile)
#include "tst_romfile.moc"
