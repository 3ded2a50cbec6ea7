// Level texts fed to import as the real program: words after a value, C1 control characters and
// texts past the size limit, from a file, standard input and a FIFO alike; each refusal names its
// line and column and leaves the ROM untouched.
#include "CliRun.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

constexpr int MiB = 1024 * 1024;
// Kept as qint64 because sizeLimit_data streams Limit and Limit + 1 into a qint64 column, and
// QtTest demands the exact column type. The value is 16777216 bytes.
constexpr qint64 Limit = 16 * MiB;

// A text of comment lines only, size bytes long, that holds nothing to change.
QByteArray commentText(qint64 size) {
    // Each line is 1 + 1022 + 1 = 1024 bytes, so 16 MiB is 16384 whole lines.
    const QByteArray line = "#" + QByteArray(1022, 'x') + "\n";
    QByteArray text;
    text.reserve(size);
    while (text.size() + line.size() <= size)
        text += line;
    // Empty lines fill what is left, fewer than 1024 bytes, so the text has exactly the size asked
    // for: none at 16 MiB, a single newline at 16 MiB and a byte.
    text += QByteArray(size - text.size(), '\n');
    return text;
}

#ifdef Q_OS_UNIX
// Writes the parts into a FIFO once a reader has opened it, a tenth of a second apart, giving up
// after a minute without a reader.
void feedFifo(const QByteArray &fifo, const QList<QByteArray> &parts) {
    // Opening a FIFO for writing with O_NONBLOCK fails while nobody reads it, so the loop polls:
    // 6000 tries of 10 ms make the minute. A blocking open would hang this thread, and the test's
    // join with it, if the program never opened the FIFO.
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 6000; ++tries) {
        fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            ::usleep(10000);
    }
    if (fd < 0)
        return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // By now the descriptor is blocking again, so a full pipe makes write wait for the reader
    // instead of failing with EAGAIN halfway through a 16 MiB text.
    for (const QByteArray &bytes : parts) {
        // The loop variable is a reference into the list, so comparing addresses finds the first
        // part, which is sent without a pause.
        if (&bytes != &parts.first())
            ::usleep(100000);
        qsizetype done = 0;
        while (done < bytes.size()) {
            // A write may take just some of the bytes; done advances by that count and the next
            // round sends the rest.
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            // This leaves the inner loop alone. With SIGPIPE ignored by initTestCase, a vanished
            // reader shows up here as -1.
            if (n <= 0)
                break; // the reader stopped reading
            done += n;
        }
    }
    ::close(fd);
}
#endif

} // namespace

// Runs the command line program against a fresh ROM for each data row. The _data slots supply
// texts or sources, the slot of the same name runs import and then checks the exit status, the
// messages and the state of the ROM file.
class TestTextInput : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }
    QString rom() const { return path("rom.sfc"); }

private slots:
    void initTestCase() {
#ifdef Q_OS_UNIX
        // A program that stops reading a FIFO must not end this test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
#endif
    }

    // QtTest calls this before each data row. Emptying the folder also removes the levels.fifo or
    // levels.txt of the row before, on which mkfifo would fail because the name exists.
    // removeRecursively deletes the folder itself, hence the mkpath.
    void init() {
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
        RomFixture::writeFile(rom(), SampleRom::withInternalHeader(SampleRom::image(), MiB));
        QVERIFY(ageFile(rom()));
    }

    // The where column counts lines from the start of the row's own text; refusedLines shifts them
    // past the lines it puts ahead. Columns start at 1: in "group-size 3 x" the x is the 14th
    // character.
    void refusedLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        const QString after = QStringLiteral("unexpected «x» at the end of the line");
        QTest::newRow("group-size 3 x") << QByteArray("group-size 3 x\n") << "1:14" << after;
        QTest::newRow("guide-line yes x") << QByteArray("guide-line yes x\n") << "1:16" << after;
        QTest::newRow("credits 5 x") << QByteArray("credits 5 x\n") << "1:11" << after;
        QTest::newRow("boss-hits 12 x") << QByteArray("boss-hits 12 x\n") << "1:14" << after;
        QTest::newRow("boss-hits 12 x after a Greek comment line")
            << QByteArray("# αβγ\nboss-hits 12 x\n") << "2:14" << after;
        // A tab counts as one column: seven letters, a tab, the 5 at 9, a tab, the x at 11.
        QTest::newRow("credits, 5 and x split by tabs")
            << QByteArray("credits\t5\tx\n") << "1:11" << after;
        // C2 80 is the UTF-8 form of U+0080. It follows the five characters of "# caf", so the
        // column is 6.
        QTest::newRow("U+0080 in a comment") << QByteArray("# caf\xC2\x80\n") << "1:6"
                                             << "control character U+0080 is not allowed";
        QTest::newRow("U+0085 (next line) in a comment")
            << QByteArray("credits 5\n# caf\xC2\x85 au lait\n") << "2:6"
            << "control character U+0085 is not allowed";
        // The character touches the value, yet the refusal expected is the one for control
        // characters, not the one for unexpected text at the end of the line.
        QTest::newRow("U+009F right after a value") << QByteArray("credits 5\xC2\x9F\n") << "1:10"
                                                    << "control character U+009F is not allowed";
        // Columns count characters, not bytes: "# αβ" is four characters but six bytes, and the
        // fault is expected at 5, not 7.
        QTest::newRow("U+0085 after Greek letters") << QByteArray("# αβ\xC2\x85\n") << "1:5"
                                                    << "control character U+0085 is not allowed";
    }
    void refusedLines() {
        QFETCH(QByteArray, text);
        QFETCH(QString, where);
        QFETCH(QString, reason);
        const QString levels = path("levels.txt");
        // A change ahead of the fault, which must not be written either: level 5, ten lines.
        const QByteArray ahead = "level 5\n" +
                                 QByteArray("1 1 1 1 1 1 1 1\n 1 1 1 1 1 1 1\n").repeated(4) +
                                 "1 1 1 1 1 1 1 1\n";
        RomFixture::writeFile(levels, ahead + text);
        const FileState before = FileState::of(rom());
        // Moves a row's position past the ten lines of ahead (the level line and nine rows of
        // cells): "2:14" becomes "12:14".
        const auto line = [&](const QString &at) {
            const QStringList parts = at.split(':');
            return QStringLiteral("%1:%2").arg(parts[0].toInt() + 10).arg(parts[1]);
        };
        const CliResult result = runCli({"import", rom(), levels});
        QCOMPARE(result.status, 2);
        // From a file the whole of standard error is compared, so an extra line of output fails as
        // well.
        QCOMPARE(QString::fromUtf8(result.err),
                 "tarvelo-cli: " + QDir::toNativeSeparators(levels) + ":" + line(where) + ": " +
                     reason + "; nothing was written to " + QDir::toNativeSeparators(rom()) + "\n");
        QVERIFY(FileState::of(rom()) == before);
        // The same bytes through standard input, where the message names the source in words. Just
        // the start of the message is compared here.
        const CliResult piped = runCli({"import", rom(), "-"}, ahead + text);
        QCOMPARE(piped.status, 2);
        QVERIFY2(QString::fromUtf8(piped.err).startsWith(
                     "tarvelo-cli: standard input:" + line(where) + ": " + reason),
                 piped.err.constData());
        QVERIFY(FileState::of(rom()) == before);
    }

    void acceptedNearMisses_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("U+00A0 in a comment, the first character past the C1 block")
            << QByteArray("# caf\xC2\xA0\nboss-hits 200\n");
        QTest::newRow("a comment right after a value") << QByteArray("boss-hits 200 # x\n");
        QTest::newRow("a value and tabs after it") << QByteArray("boss-hits 200\t\t\n");
    }
    void acceptedNearMisses() {
        QFETCH(QByteArray, text);
        const QString levels = path("levels.txt");
        RomFixture::writeFile(levels, text);
        const CliResult result = runCli({"import", rom(), levels});
        QVERIFY2(result.status == 0, result.err.constData());
        // Both sides are cast to quint8 because 200 held in a signed char would read as -56.
        QCOMPARE(quint8(RomFixture::readFile(rom())[int(BossHitsAddress)]), quint8(200));
    }

#ifdef Q_OS_UNIX
    // A text that a slow program writes line by line reaches the reader in parts.
    void textInParts_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("standard input") << false;
        QTest::newRow("a FIFO") << true;
    }
    void textInParts() {
        QFETCH(bool, fifo);
        // Fed through the FIFO one by one. The shell command of the other branch prints the same
        // text, so both rows share the checks at the end; a change here belongs there too.
        const QList<QByteArray> parts = {
            "credits 9\n", "boss-hits 99\n", "level 5\n",
            QByteArray("1 1 1 1 1 1 1 1\n 1 1 1 1 1 1 1\n").repeated(4), "1 1 1 1 1 1 1 1\n"};
        CliResult result;
        if (fifo) {
            const QString name = path("levels.fifo");
            const QByteArray encoded = QFile::encodeName(name);
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
            // The writer has to run beside the program, since each end of the FIFO waits for the
            // other. It is joined before the checks: a failing QVERIFY returns at once, and
            // destroying a joinable std::thread terminates the process.
            std::thread writer(feedFifo, encoded, parts);
            result = runCli({"import", rom(), name});
            writer.join();
        } else {
            // sh -c takes the words after the script as $0 and $@, so the pipe ends in the program
            // with its arguments. The %.0s prints nothing but uses up one argument, so printf
            // repeats the two rows for each of 1 2 3 4.
            CliSetup setup;
            setup.launcher = {"/bin/sh", "-c",
                              "{ printf 'credits 9\\n'; sleep 0.2; printf 'boss-hits 99\\n'; "
                              "sleep 0.2; printf 'level 5\\n'; sleep 0.2; "
                              "printf '1 1 1 1 1 1 1 1\\n 1 1 1 1 1 1 1\\n%.0s' 1 2 3 4; "
                              "printf '1 1 1 1 1 1 1 1\\n'; } | \"$0\" \"$@\""};
            result = runCli({"import", rom(), "-"}, setup);
        }
        QVERIFY2(result.status == 0, result.err.constData());
        const QByteArray after = RomFixture::readFile(rom());
        QCOMPARE(quint8(after[int(CreditsAddress)]), quint8(9));
        QCOMPARE(quint8(after[int(BossHitsAddress)]), quint8(99));
        QVERIFY2(result.out.contains("level 5\n"), result.out.constData());
    }
#endif

    void sizeLimit_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<qint64>("size");
        QStringList sources{"file", "standard input"};
#ifdef Q_OS_UNIX
        sources << "FIFO";
#endif
        for (const QString &source : sources) {
            QTest::addRow("%s of 16 MiB exactly", qPrintable(source)) << source << Limit;
            QTest::addRow("%s of 16 MiB and a byte", qPrintable(source)) << source << Limit + 1;
        }
    }
    void sizeLimit() {
        QFETCH(QString, source);
        QFETCH(qint64, size);
        const QByteArray text = commentText(size);
        QCOMPARE(text.size(), size);
        QString name = path("levels.txt");
        const FileState before = FileState::of(rom());
        CliResult result;
        if (source == "file") {
            RomFixture::writeFile(name, text);
            result = runCli({"import", rom(), name});
        } else if (source == "standard input") {
            // From here on name is just the wording expected in the refusal, as no file is
            // involved.
            name = QStringLiteral("standard input");
            result = runCli({"import", rom(), "-"}, text);
        } else {
#ifdef Q_OS_UNIX
            const QByteArray fifo = QFile::encodeName(name);
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            std::thread writer(feedFifo, fifo, QList<QByteArray>{text});
            result = runCli({"import", rom(), name});
            writer.join();
#endif
        }
        // The text holds nothing but comments and empty lines, so an accepted one changes nothing
        // either, and the final comparison of the ROM holds for both outcomes.
        if (size <= Limit) {
            QVERIFY2(result.status == 0, result.err.constData());
            QVERIFY2(result.out.endsWith(": nothing to change\n"), result.out.constData());
        } else {
            QCOMPARE(result.status, 2);
            QCOMPARE(QString::fromUtf8(result.err),
                     "tarvelo-cli: " + QDir::toNativeSeparators(name) +
                         ": larger than 16 MiB, not a level text\n");
        }
        QVERIFY(FileState::of(rom()) == before);
    }
};

QTEST_GUILESS_MAIN(TestTextInput)
#include "tst_textinput.moc"
