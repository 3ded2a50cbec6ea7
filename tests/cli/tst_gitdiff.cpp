/*
 * Drives the real git program in a temporary repository, with the command-line tool set as
 * converter for ROM files. It commits a sample image, changes one cell of level 7 and one bit
 * elsewhere, commits again and searches the diff for the expected lines. The attributes file and
 * the textconv setting must be in place before the diff, or git would treat the images as binary.
 */
#include "CliRun.h"
#include "Crc32.h"
#include "LevelRecords.h"
#include "LevelText.h"
#include "RomFixture.h"
#include "SampleRom.h"
#include "TestWait.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// tarvelo-cli as git's textconv driver, set up as the README says, on a repository of two
// versions of a ROM: `git diff` shows the changed level as text, and a change outside the
// levels as the image's CRC32.
class TestGitDiff : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

    // Runs one git command in the repository and returns its standard output followed by its error
    // output, so a failed check can print both. The exit code is stored only if the caller passes
    // a pointer.
    QByteArray git(const QStringList &arguments, int *status = nullptr) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No setting of the machine's or the user's reaches the test's repository.
        environment.insert(QStringLiteral("HOME"), mDir.path());
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        // Keeps git's messages in English, which the search for "Binary files" depends on.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(mDir.path());
        process.start(QStringLiteral("git"), arguments);
        process.waitForFinished(TestWaitMs);
        if (status)
            *status = process.exitCode();
        return process.readAllStandardOutput() + process.readAllStandardError();
    }

private slots:
    void gitDiffShowsLevelsAsText() {
        int status = -1;
        git({"init", "-q", "."}, &status);
        QCOMPARE(status, 0);
        // As the README sets it up.
        RomFixture::writeFile(mDir.filePath(".gitattributes"),
                              "*.sfc diff=tarvelo\n*.smc diff=tarvelo\n*.fig diff=tarvelo\n");
        git({"config", "diff.tarvelo.textconv", cliProgram() + " export"}, &status);
        QCOMPARE(status, 0);
        // A commit needs an identity, and with HOME moved to the temporary directory the user's
        // own is not found.
        git({"config", "user.name", "Tester"});
        git({"config", "user.email", "tester@example.org"});

        const QByteArray first = SampleRom::withInternalHeader(SampleRom::image());
        RomFixture::writeFile(mDir.filePath("game.sfc"), first);
        git({"add", "."});
        git({"commit", "-q", "-m", "first"}, &status);
        QCOMPARE(status, 0);

        QByteArray second = first;
        LevelCellArray cells = SampleRom::demoLevel(7);
        cells[1] = 0xC;
        second.replace(qsizetype(levelAddress(7)), LevelRecordSize, recordBytes(cells));
        // Flips one bit below the level table. The text has no row for this byte, so only the CRC
        // line can reflect it.
        second[0x100] = char(second[0x100] ^ 0x01);
        RomFixture::writeFile(mDir.filePath("game.sfc"), second);
        git({"commit", "-q", "-a", "-m", "second"}, &status);
        QCOMPARE(status, 0);

        const QString out = QString::fromUtf8(git({"diff", "HEAD~1", "HEAD"}, &status));
        // Without --exit-code, git diff exits with 0 even when it finds differences.
        QCOMPARE(status, 0);
        const auto crcLine = [](const QByteArray &image) {
            // The hex digits are built and put in capitals on their own, so that the words around
            // them keep their case.
            return QStringLiteral("# image CRC32 %1, %2 bytes")
                .arg(QStringLiteral("%1").arg(crc32(image), 8, 16, QLatin1Char('0')).toUpper())
                .arg(image.size());
        };
        QVERIFY2(out.contains("\n-" + crcLine(first) + "\n+" + crcLine(second) + "\n"),
                 qPrintable(out));
        const QByteArray rows = LevelText::levelRows(SampleRom::demoLevel(7));
        // Cell 1 lies in the first row, so the text up to the first line break is the only row
        // that changes.
        const QString oldRow = QString::fromLatin1(rows.left(rows.indexOf('\n')));
        const QByteArray newRows = LevelText::levelRows(cells);
        const QString newRow = QString::fromLatin1(newRows.left(newRows.indexOf('\n')));
        // The space before "level 7" marks an unchanged context line in git's output.
        QVERIFY2(out.contains("\n level 7\n-" + oldRow + "\n+" + newRow + "\n"), qPrintable(out));
        QVERIFY(!out.contains("Binary files"));
    }
};

QTEST_GUILESS_MAIN(TestGitDiff)
#include "tst_gitdiff.moc"
