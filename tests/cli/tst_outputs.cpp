// The files tarvelo-cli makes (-o of export, render, patch and apply), run as the real program:
// an existing file is replaced only with --force, an input never (but the ROM that apply
// replaces by design), nothing is written through a folder, a FIFO, a device or a dangling link,
// and a write that fails leaves no file and the old one intact.
#include "Bps.h"
#include "CliFailure.h"
#include "CliRun.h"
#include "FailureWords.h"
#include "LevelPicture.h"
#include "LevelRecords.h"
#include "NewFile.h"
#include "OutputFile.h"
#include "PngWriter.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"
#include "SystemError.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr int MiB = 1024 * 1024;

// Has to give the same bytes on every call: the tests build it afresh to compare with files that
// init() wrote.
QByteArray cleanImage() {
    return SampleRom::withInternalHeader(SampleRom::image(), MiB);
}

// The sample with level 2's first cell and the credits changed.
QByteArray hackImage() {
    QByteArray hack = cleanImage();
    LevelCellArray cells = SampleRom::demoLevel(2);
    cells[1] = 0xC;
    const LevelRecord record = PackLevelCells(cells);
    // The record overwrites exactly its own length, so the image keeps its size. The byte count is
    // passed explicitly because packed cells may contain zero bytes, at which a plain C string
    // would end.
    hack.replace(int(levelAddress(2)), LevelRecordSize,
                 QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize));
    hack[int(CreditsAddress)] = char(9);
    return hack;
}

// The expected picture is drawn from the level's cells, not from the ROM file. Level 2 is the one
// command() asks for with "--level 2". It passes through PNG like the program's own output, so
// both sides are decoded the same way.
QImage levelPicture() {
    return QImage::fromData(pngOf(LevelPicture::level(SampleRom::demoLevel(2)), 4));
}

QImage sheetPicture() {
    // Levels count from 1, so the array has one entry more than there are levels, and entry 0
    // stays zeroed.
    std::array<LevelCellArray, 101> levels{};
    for (int level = 1; level <= LevelCount; ++level)
        levels[std::size_t(level)] = SampleRom::demoLevel(level);
    return QImage::fromData(pngOf(LevelPicture::sheet(levels), 1));
}

#ifdef Q_OS_UNIX
// The target is stored in the link as it is given. It need not exist, and a relative one is
// resolved from the link's own folder, not from the working directory.
bool makeSymlink(const QString &target, const QString &link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}
// Afterwards both names belong to one and the same file, so comparing paths cannot tell that they
// are equal. Unlike a symbolic link, this needs a target that exists.
bool makeHardLink(const QString &target, const QString &link) {
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}
#endif

// Takes the place of the system's write through NewFileWriteOverride. The failure is told by the
// return value -1, and its cause goes into the error argument.
qint64 failFull(std::intptr_t, const char *, qint64, RomSystemError &error) {
#ifdef Q_OS_WIN
    error = ERROR_HANDLE_DISK_FULL;
#else
    error = ENOSPC;
#endif
    return -1;
}

// The disk fills after some bytes went out: the first write moves part of what it was given.
qint64 fillAfterSome(std::intptr_t file, const char *buffer, qint64 count, RomSystemError &error) {
    // The flag outlives the call, so calls alternate: the first passes on at most 100 bytes, the
    // second fails. A writer that stops at the first failure uses exactly two calls per file,
    // which leaves the flag at false for the next data row.
    static bool some = false;
    some = !some;
    if (!some)
        return failFull(file, buffer, count, error);
    return newFileWrite(file, buffer, qMin<qint64>(count, 100), error);
}

// Reports no error, but no progress either. A writer that simply tried again would never end, so
// fullDisk() expects this to be treated as a device error.
qint64 moveNothing(std::intptr_t, const char *, qint64, RomSystemError &) {
    return 0;
}

} // namespace

// The slots run the program, or call writeOutputFile() directly, and compare the folder before and
// after: FileState for a single file, entries() for the names, so that a temporary file left
// behind fails the test. init() rebuilds the folder with the three inputs before each data row, so
// no row sees the files of another. On the command line, refusals and failed writes end with
// status 2 and a message on standard error.
class TestOutputs : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }

    // Every name in the folder, hidden ones too, so that a left temporary file shows.
    QStringList entries() const {
        // QDir::System is needed for the FIFO, the device node and the dangling link of
        // outputKinds(), which Qt does not list as ordinary files.
        return QDir(mDir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The inputs every command reads, and what each writes.
    QString rom() const { return path("rom.sfc"); }
    QString hack() const { return path("hack.sfc"); }
    QString patch() const { return path("hack.bps"); }

    // The command's arguments with out as its output; "-o" last, so that rows add --force.
    QStringList command(const QString &kind, const QString &out) const {
        // The kinds are the names that commands() hands out. One that matches none of the tests
        // below is taken as apply.
        if (kind == "export")
            return {"export", rom(), "-o", out};
        if (kind == "render --level")
            return {"render", rom(), "--level", "2", "-o", out};
        if (kind == "render --all")
            return {"render", rom(), "--all", "-o", out};
        if (kind == "patch")
            return {"patch", rom(), hack(), "-o", out};
        return {"apply", patch(), rom(), "-o", out};
    }

    // Whether the bytes are what the command makes, read whole.
    void checkOutput(const QString &kind, const QByteArray &bytes) const {
        // There is no fixed expected text for export: the file must equal what the same command
        // prints to standard output when it gets no -o. A failed check here returns only from this
        // helper; the calling test goes on but is still marked as failed.
        if (kind == "export") {
            const CliResult toOut = runCli({"export", rom()});
            QCOMPARE(toOut.status, 0);
            QCOMPARE(bytes, toOut.out);
        } else if (kind.startsWith("render")) {
            QImage picture;
            QVERIFY(picture.loadFromData(bytes, "PNG"));
            // QImage's comparison also looks at the pixel format, so both pictures are brought to
            // the same one first and only size and colours count.
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                     (kind == "render --all" ? sheetPicture() : levelPicture())
                         .convertToFormat(QImage::Format_RGB32));
        } else if (kind == "patch") {
            // The bytes must match exactly, not just decode to the same target, so the command has
            // to encode these images as Bps::encode() does without notes.
            QCOMPARE(bytes, Bps::encode(cleanImage(), hackImage()));
        } else {
            QCOMPARE(bytes, hackImage());
        }
    }

    // Fills the "kind" column for the slots that run with all five commands. The names must be
    // ones that command() and checkOutput() know.
    static void commands() {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"export", "render --level", "render --all", "patch", "apply"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

private slots:
    void init() {
        // Removes the folder itself along with its contents, so it has to be made again before the
        // inputs are written.
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
        RomFixture::writeFile(rom(), cleanImage());
        RomFixture::writeFile(hack(), hackImage());
        RomFixture::writeFile(patch(), Bps::encode(cleanImage(), hackImage()));
        // The Greek row of fullDisk() changes the default locale for the whole process; this puts
        // it back before the next row.
        QLocale::setDefault(QLocale(QLocale::English));
    }

    void existingOutput_data() { commands(); }
    void existingOutput() {
        QFETCH(QString, kind);
        const QString out = path("out.file");
        RomFixture::writeFile(out, "keep me");
#ifdef Q_OS_UNIX
        // Owner may read and write, group may read. After the replacement Qt must report the same,
        // with ReadUser and WriteUser set too because the test's own user owns the file.
        QCOMPARE(::chmod(QFile::encodeName(out).constData(), 0640), 0);
#endif
        QVERIFY(ageFile(out));
        // Taken after chmod() and ageFile(), so that their changes belong to the state that the
        // refused run must keep.
        const FileState before = FileState::of(out);
        // The output is already in this list, so the same names are right after the refusal and
        // after the replacement; one name more would be a leftover.
        const QStringList names = entries();
        const CliResult refused = runCli(command(kind, out));
        QCOMPARE(refused.status, 2);
        QCOMPARE(QString::fromUtf8(refused.err),
                 "tarvelo-cli: " + shown(out) + ": the file exists; --force replaces it\n");
        QVERIFY(FileState::of(out) == before);
        QCOMPARE(entries(), names);

        const CliResult replaced = runCli(command(kind, out) << "--force");
        QVERIFY2(replaced.status == 0, replaced.err.constData());
        checkOutput(kind, RomFixture::readFile(out));
        QCOMPARE(entries(), names);
#ifdef Q_OS_UNIX
        // The replacement is a new file that keeps the old one's permissions.
        QCOMPARE(QFileInfo(out).permissions() & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser | QFileDevice::ReadGroup);
#endif
    }

    void outputThatIsAnInput_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("naming");
        QStringList namings{"same path"};
#ifdef Q_OS_UNIX
        namings << "symbolic link"
                << "hard link";
#endif
        // The ROM is missing from the apply pairs because apply may replace it, which
        // applyReplacesItsRom() covers. Six pairs with three namings make 18 rows on Unix, and six
        // where links are not made.
        const QList<std::pair<const char *, const char *>> inputs = {
            {"export", "rom.sfc"}, {"render --level", "rom.sfc"}, {"render --all", "rom.sfc"},
            {"patch", "rom.sfc"},  {"patch", "hack.sfc"},         {"apply", "hack.bps"},
        };
        for (const auto &[kind, input] : inputs)
            for (const QString &naming : namings)
                QTest::addRow("%s -o %s by its %s", kind, input, qPrintable(naming))
                    << QString::fromLatin1(kind) << QString::fromLatin1(input) << naming;
    }
    void outputThatIsAnInput() {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, naming);
        const QString inputPath = path(input);
        QString out = inputPath;
#ifdef Q_OS_UNIX
        // The link gets the bare file name, as it stands in the same folder as the input. The
        // assignment inside the call also makes the link the output under test.
        if (naming == "symbolic link")
            QVERIFY(makeSymlink(input, out = path("link")));
        if (naming == "hard link")
            QVERIFY(makeHardLink(inputPath, out = path("link")));
#endif
        QVERIFY(ageFile(inputPath));
        const FileState before = FileState::of(inputPath);
        const QStringList names = entries();
        // With --force the refusal cannot come from the check for an existing file; it has to come
        // from recognising the input, also behind a link.
        const CliResult result = runCli(command(kind, out) << "--force");
        QCOMPARE(result.status, 2);
        // The message names both paths, the output as it was typed and the input it turned out to
        // be, which differ when a link is used.
        QCOMPARE(QString::fromUtf8(result.err), "tarvelo-cli: " + shown(out) +
                                                    ": it is the input " + shown(inputPath) +
                                                    "; nothing was written\n");
        QVERIFY(FileState::of(inputPath) == before);
        QCOMPARE(entries(), names);
        if (naming == "symbolic link")
            QVERIFY(QFileInfo(out).isSymLink());
    }

    void applyReplacesItsRom_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("-o the ROM's path") << false;
#ifdef Q_OS_UNIX
        QTest::newRow("-o a symbolic link to the ROM") << true;
#endif
    }
    void applyReplacesItsRom() {
        QFETCH(bool, throughLink);
        QString out = rom();
#ifdef Q_OS_UNIX
        if (throughLink)
            QVERIFY(makeSymlink("rom.sfc", out = path("link")));
#endif
        const QStringList names = entries();
        // Being allowed to replace its ROM does not free apply from --force: without it the ROM
        // counts as an existing file like any other.
        const CliResult refused = runCli({"apply", patch(), rom(), "-o", out});
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains("the file exists; --force replaces it"),
                 refused.err.constData());
        QCOMPARE(RomFixture::readFile(rom()), cleanImage());

        const CliResult result = runCli({"apply", patch(), rom(), "-o", out, "--force"});
        QVERIFY2(result.status == 0, result.err.constData());
        // Read through the ROM's own path, so in the link row this shows that the bytes went to
        // the file behind the link.
        QCOMPARE(RomFixture::readFile(rom()), hackImage());
        QCOMPARE(entries(), names);
        if (throughLink)
            QVERIFY(QFileInfo(out).isSymLink());
        // The patch is an input that nothing may replace.
        RomFixture::writeFile(rom(), cleanImage());
        const FileState patchBefore = FileState::of(patch());
        // The ROM is clean again by now, so the patch would fit it; only the choice of output can
        // make this run fail.
        const CliResult overPatch = runCli({"apply", patch(), rom(), "-o", patch(), "--force"});
        QCOMPARE(overPatch.status, 2);
        QVERIFY2(overPatch.err.contains("it is the input"), overPatch.err.constData());
        QVERIFY(FileState::of(patch()) == patchBefore);
    }

    void outputKinds_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder"
                                  << "not a regular file; nothing was written";
#ifdef Q_OS_UNIX
        QTest::newRow("a FIFO") << "fifo"
                                << "not a regular file; nothing was written";
        QTest::newRow("a device like /dev/null") << "null"
                                                 << "not a regular file; nothing was written";
        QTest::newRow("a symbolic link to a folder") << "link to folder"
                                                     << "not a regular file; nothing was written";
        QTest::newRow("a dangling symbolic link")
            << "dangling"
            << "a symbolic link to a file that does not exist; nothing was written";
#endif
    }
    void outputKinds() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        // Stays the output for the FIFO and both kinds of link, which are made at this path below;
        // the folder and the device have paths of their own.
        QString out = path("out");
        if (what == "folder" || what == "link to folder")
            QVERIFY(QDir().mkpath(path("folder")));
        if (what == "folder")
            out = path("folder");
#ifdef Q_OS_UNIX
        // Opening a FIFO for writing waits until someone reads from it, and nobody does here, so
        // the program has to look at the kind of file before it opens it.
        if (what == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        if (what == "null") {
            // A node of its own where it can be made (as root): a program that wrongly replaces
            // the device replaces only that one, never the system's /dev/null.
            out = path("null");
            if (::mknod(QFile::encodeName(out).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                // Root must not go on with the real /dev/null, which a wrong program could then
                // replace. Other users lack the rights to do that, so for them it can serve as the
                // output.
                if (::geteuid() == 0)
                    QSKIP("no device node can be made here");
                out = QStringLiteral("/dev/null");
            }
        }
        if (what == "link to folder")
            QVERIFY(makeSymlink("folder", out));
        if (what == "dangling")
            QVERIFY(makeSymlink("nowhere.sfc", out));
#endif
        // Taken once, after the special file is made: ten runs follow, five commands with and
        // without --force, and none of them may change the list.
        const QStringList names = entries();
        for (const char *kind : {"export", "render --level", "render --all", "patch", "apply"}) {
            for (const bool force : {false, true}) {
                QStringList arguments = command(kind, out);
                if (force)
                    arguments << "--force";
                const CliResult result = runCli(arguments);
                // Status and message are the same with and without --force, so the kind of file is
                // judged first: an existing folder is called "not a regular file" and not "the
                // file exists".
                QCOMPARE(result.status, 2);
                QCOMPARE(QString::fromUtf8(result.err),
                         "tarvelo-cli: " + shown(out) + ": " + reason + "\n");
                QCOMPARE(entries(), names);
                // A folder that does not exist counts as empty in Qt, so this also holds for the
                // rows that make none.
                QVERIFY(QDir(path("folder")).isEmpty());
            }
        }
#ifdef Q_OS_UNIX
        if (what == "null") {
            struct stat info {};
            // stat() is asked again after the runs to see that the path still leads to a character
            // device and was not replaced by a regular file.
            QCOMPARE(::stat(QFile::encodeName(out).constData(), &info), 0);
            QVERIFY(S_ISCHR(info.st_mode));
        }
#endif
    }

#ifdef Q_OS_UNIX
    void symlinkToAFileWritesTheFile_data() {
        commands();
    }
    // The link and its target lie in different folders, so the test can tell whether the program
    // replaced the link or the file behind it, and where it left anything over.
    void symlinkToAFileWritesTheFile() {
        QFETCH(QString, kind);
        QVERIFY(QDir().mkpath(path("elsewhere")));
        const QString target = path("elsewhere/target.file");
        RomFixture::writeFile(target, "old bytes");
        const QString link = path("link.file");
        QVERIFY(makeSymlink("elsewhere/target.file", link));
        const FileState before = FileState::of(target);
        const CliResult refused = runCli(command(kind, link));
        QCOMPARE(refused.status, 2);
        // The refusal names the link as it was typed, not the target it leads to.
        QVERIFY2(QString::fromUtf8(refused.err)
                     .contains(shown(link) + ": the file exists; --force replaces it"),
                 refused.err.constData());
        QVERIFY(FileState::of(target) == before);

        const QStringList names = entries();
        const CliResult result = runCli(command(kind, link) << "--force");
        QVERIFY2(result.status == 0, result.err.constData());
        checkOutput(kind, RomFixture::readFile(target));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).canonicalFilePath());
        QCOMPARE(entries(), names);
        // A new file made beside the target would not show in entries(), which lists only the
        // outer folder, so this folder is listed as well.
        QCOMPARE(QDir(path("elsewhere"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"target.file"});
    }

    // A limit on the size of files the program may write (ulimit -f) fails the write part way.
    void fileSizeLimit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<QString>("locale");
        // Each of these commands makes a file larger than the limit set below, with and without an
        // old file in its place.
        for (const char *kind : {"export", "render --all", "apply"}) {
            QTest::addRow("%s, a new file", kind) << kind << false << "C";
            QTest::addRow("%s over an old file", kind) << kind << true << "C";
        }
        QTest::newRow("apply over an old file, in Greek") << "apply" << true << "el_GR.UTF-8";
    }
    void fileSizeLimit() {
        QFETCH(QString, kind);
        QFETCH(bool, oldFile);
        QFETCH(QString, locale);
        const QString out = path("out.file");
        if (oldFile) {
            RomFixture::writeFile(out, "old bytes");
            QVERIFY(ageFile(out));
        }
        const FileState before = FileState::of(out);
        const QStringList names = entries();
        CliSetup setup;
        setup.locale = locale;
        // With sh -c, the first argument after the script becomes $0 and the rest "$@", so the
        // program follows with its own arguments. exec puts it in the shell's place, and it keeps
        // the limit. The unit is 512 or 1024 bytes, depending on the shell.
        setup.launcher = {"/bin/sh", "-c", "ulimit -f 1; exec \"$0\" \"$@\""};
        const CliResult result = runCli(command(kind, out) << "--force", setup);
        // Passing the limit raises SIGXFSZ, which by default ends the process. Status 2 with a
        // message therefore needs a program that outlives the signal and gets the error EFBIG from
        // the write.
        QCOMPARE(result.status, 2);
        const bool greek = locale != "C";
        const QString cause =
            causeWords(SystemCause::FileTooLarge, EFBIG,
                       greek ? WordsLanguage::Greek : WordsLanguage::English, AccessKind::Writing);
        const QString err = QString::fromUtf8(result.err);
        // In Greek only the path and the cause are compared, not the whole sentence. Checking that
        // the English phrase is absent makes sure that the cause really was translated.
        if (greek) {
            QVERIFY2(err.startsWith("tarvelo-cli: " + shown(out) + ": ") && err.contains(cause),
                     qPrintable(err));
            QVERIFY2(!err.contains("larger than the system allows"), qPrintable(err));
        } else {
            QCOMPARE(err, "tarvelo-cli: " + shown(out) + ": writing failed: " + cause +
                              "; nothing was left there\n");
        }
        // Without an old file, the earlier state is that of a missing path, so equality means that
        // no partly written file stayed behind.
        QVERIFY(FileState::of(out) == before);
        QCOMPARE(entries(), names);
    }
#endif

    // A full disk met by the new-file layer itself, which the program's write goes through.
    void fullDisk_data() {
        // An index into the functions array in fullDisk(): 0 fails at once, 1 after some bytes, 2
        // moves nothing.
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<bool>("greek");
        QTest::newRow("full at once, a new file") << 0 << false << false;
        QTest::newRow("full at once, over an old file") << 0 << true << false;
        QTest::newRow("full after some bytes, over an old file") << 1 << true << false;
        QTest::newRow("full after some bytes, in Greek") << 1 << true << true;
        QTest::newRow("a write that moves nothing, a new file") << 2 << false << false;
    }
    void fullDisk() {
        QFETCH(int, how);
        QFETCH(bool, oldFile);
        QFETCH(bool, greek);
        const QString out = path("out.file");
        if (oldFile) {
            RomFixture::writeFile(out, "old bytes");
            QVERIFY(ageFile(out));
        }
        const FileState before = FileState::of(out);
        const QStringList names = entries();
        if (greek)
            QLocale::setDefault(QLocale(QLocale::Greek));
        const NewFileWriteFunction functions[] = {&failFull, &fillAfterSome, &moveNothing};
        QString message;
        {
            // Holds only inside this block, which must end before the last write of the slot, the
            // one that has to reach the disk.
            const NewFileWriteOverride full(functions[how]);
            try {
                // 4096 bytes are more than the 100 that fillAfterSome() lets through, so a second
                // write is needed and meets the full disk.
                writeOutputFile({out, true, {}, {}}, QByteArray(4096, 'x'));
                QFAIL("the write went through");
            } catch (const CliFailure &failure) {
                // This is the message without the "tarvelo-cli: " in front, which is seen only on
                // the program's standard error.
                message = failure.message;
            }
        }
        const WordsLanguage language = greek ? WordsLanguage::Greek : WordsLanguage::English;
#ifdef Q_OS_WIN
        const RomSystemError error = how == 2 ? ERROR_WRITE_FAULT : ERROR_HANDLE_DISK_FULL;
#else
        // moveNothing() sets no error of its own, so the layer has to supply one: an input/output
        // error, not a full disk.
        const RomSystemError error = how == 2 ? EIO : ENOSPC;
#endif
        const QString cause = causeWords(systemCause(error), error, language, AccessKind::Writing);
        if (greek) {
            QVERIFY2(message.startsWith(shown(out) + ": ") && message.contains(cause),
                     qPrintable(message));
            QVERIFY2(!message.contains("no free space"), qPrintable(message));
        } else {
            QCOMPARE(message,
                     shown(out) + ": writing failed: " + cause + "; nothing was left there");
            // causeWords() made both sides of the comparison above, so wrong words would pass it;
            // the literal texts here pin them down.
            QCOMPARE(cause, how == 2 ? QStringLiteral("input/output error of the device")
                                     : QStringLiteral("there is no free space on the disk (or the "
                                                      "quota is used up)"));
        }
        // Holds for an old file too, even after some bytes were written: they must not have gone
        // into the file that was there.
        QVERIFY(FileState::of(out) == before);
        QCOMPARE(entries(), names);
        // Once the override is gone the system's own write is used again.
        writeOutputFile({out, true, {}, {}}, "new bytes");
        QCOMPARE(RomFixture::readFile(out), QByteArray("new bytes"));
    }

#ifdef Q_OS_UNIX
    void standardOutputThatCannotBeWritten_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("info") << QStringList{"info", "rom.sfc"};
        QTest::newRow("export") << QStringList{"export", "rom.sfc"};
        QTest::newRow("export --levels 100") << QStringList{"export", "rom.sfc", "--levels", "100"};
        QTest::newRow("diff that finds differences") << QStringList{"diff", "rom.sfc", "hack.sfc"};
        QTest::newRow("diff of the same images") << QStringList{"diff", "rom.sfc", "rom.sfc"};
        QTest::newRow("checksum") << QStringList{"checksum", "rom.sfc"};
        QTest::newRow("import --dry-run")
            << QStringList{"import", "rom.sfc", "levels.txt", "--dry-run"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("a command's --help") << QStringList{"export", "--help"};
        QTest::newRow("--version") << QStringList{"--version"};
    }
    void standardOutputThatCannotBeWritten() {
        QFETCH(QStringList, arguments);
        // Only the file names contain a dot, so "rom.sfc" becomes a full path while "export",
        // "100" and "--dry-run" stay as they are.
        for (QString &argument : arguments)
            if (argument.contains('.'))
                argument = path(argument);
        RomFixture::writeFile(path("levels.txt"), "credits 77\n");
        const FileState before = FileState::of(rom());
        CliSetup setup;
        // /dev/full can be opened like a file, but each write to it fails as if the disk had no
        // space left.
        setup.outputFile = QStringLiteral("/dev/full");
        const CliResult result = runCli(arguments, setup);
        // The failed write outweighs the command's own result: a diff that finds differences would
        // otherwise end with 1.
        QCOMPARE(result.status, 2);
        const QString err = QString::fromUtf8(result.err);
        // Only the end is compared, so a command may print other lines to standard error before
        // this one.
        QVERIFY2(err.endsWith("tarvelo-cli: standard output: writing failed: there is no free "
                              "space on the disk (or the quota is used up)\n"),
                 qPrintable(err));
        QVERIFY(FileState::of(rom()) == before);
    }
#endif
};

// QImage works without a GUI application, so the picture checks need no display.
QTEST_GUILESS_MAIN(TestOutputs)
#include "tst_outputs.moc"
