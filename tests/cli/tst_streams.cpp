#include "Bps.h"
#include "CliRun.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// "-" for the files a command reads and writes, and --quiet, as a script pipes them.
class TestStreams : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    QByteArray mClean = SampleRom::withInternalHeader(SampleRom::image(), 1024 * 1024);

    // Returns the full path, so that a call can stand right inside an argument list.
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = QDir(mDir.path()).filePath(name);
        RomFixture::writeFile(path, bytes);
        return path;
    }

private slots:
    // A ROM from standard input reads as the same ROM from a file.
    void romsFromStandardInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("export") << QStringList{"export", "-"};
        QTest::newRow("info") << QStringList{"info", "-"};
        QTest::newRow("checksum") << QStringList{"checksum", "-"};
        QTest::newRow("diff, the second from standard input") << QStringList{"diff", "FILE", "-"};
    }
    void romsFromStandardInput() {
        QFETCH(QStringList, arguments);
        const QString rom = write("rom.sfc", mClean);
        QStringList fromFile = arguments;
        // replaceInStrings works on parts of strings, so the dash has to go before FILE does: the
        // path put in for FILE may hold a dash itself, which would then be replaced as well.
        fromFile.replaceInStrings(QStringLiteral("-"), rom);
        fromFile.replaceInStrings(QStringLiteral("FILE"), rom);
        QStringList fromPipe = arguments;
        fromPipe.replaceInStrings(QStringLiteral("FILE"), rom);
        const CliResult file = runCli(fromFile);
        const CliResult piped = runCli(fromPipe, mClean);
        QCOMPARE(piped.status, file.status);
        QVERIFY2(piped.err.isEmpty(), piped.err.constData());
        // The texts name the file as given: the rest is the same.
        const QString shown = QDir::toNativeSeparators(rom);
        // Turns the dash back into the path at the places where a text names its input, so that
        // the rest can be compared whole. A blanket replacement would also hit dashes that belong
        // to the text.
        QString named = QString::fromUtf8(piped.out);
        named.replace(QStringLiteral("File: -"), "File: " + shown)
            .replace(shown + " and -", shown + " and " + shown);
        // Replaces the first character alone, the dash that stands for the file name.
        if (named.startsWith(QStringLiteral("-: ")))
            named.replace(0, 1, shown);
        QCOMPARE(named, QString::fromUtf8(file.out));
    }

    // A patch written to standard output is the patch alone; what the command says goes to
    // standard error, and the patch applies.
    void patchToStandardOutput_data() {
        QTest::addColumn<bool>("ips");
        QTest::newRow("BPS") << false;
        QTest::newRow("IPS") << true;
    }
    void patchToStandardOutput() {
        QFETCH(bool, ips);
        QByteArray hack = mClean;
        hack[CreditsAddress] = char(9);
        const QString clean = write("clean.sfc", mClean);
        QStringList arguments{"patch", clean, write("hack.sfc", hack), "-o", "-"};
        if (ips)
            arguments << "--ips";
        const CliResult made = runCli(arguments);
        QCOMPARE(made.status, 0);
        // Each format opens with its own magic, PATCH for IPS and BPS1 for BPS. Any message ahead
        // of the patch on standard output would push it away from the start.
        QVERIFY(made.out.startsWith(ips ? "PATCH" : "BPS1"));
        // The size reported on standard error must be the number of bytes that came through the
        // pipe, which ties the two streams together.
        QVERIFY2(QString::fromUtf8(made.err).contains(
                     QStringLiteral("-: %1 bytes; source").arg(made.out.size())),
                 made.err.constData());
        // The round trip: the patch comes in by standard input and the patched ROM leaves by
        // standard output, where one stray byte of text would spoil the comparison.
        const CliResult applied = runCli({"apply", "-", clean, "-o", "-"}, made.out);
        QCOMPARE(applied.status, 0);
        QCOMPARE(applied.out, hack);
        // No file named "-", and no new file left beside one.
        QVERIFY(!QFileInfo::exists(QDir(mDir.path()).filePath("-")));
        // Names starting with a dot are hidden on Unix and are listed only with QDir::Hidden.
        QVERIFY(QDir(mDir.path()).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void quietSaysNothingButFailures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("checksum") << QStringList{"checksum", "ROM", "--quiet"} << 0;
        QTest::newRow("import") << QStringList{"import", "ROM", "TEXT", "-q"} << 0;
        // Status 1 means that the files differ. It is an answer and not a failure, so --quiet
        // leaves both streams empty; only status 2 may write to standard error.
        QTest::newRow("diff that differs") << QStringList{"diff", "ROM", "OTHER", "-q"} << 1;
        QTest::newRow("a missing file") << QStringList{"info", "MISSING", "-q"} << 2;
    }
    void quietSaysNothingButFailures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QByteArray other = mClean;
        other[BossHitsAddress] = char(1);
        // The write calls run for every row, whether its arguments use the word or not. The path
        // for MISSING is only put together and no file is made there, which is what brings on the
        // failure.
        arguments.replaceInStrings(QStringLiteral("OTHER"), write("other.sfc", other));
        arguments.replaceInStrings(QStringLiteral("ROM"), write("rom.sfc", mClean));
        arguments.replaceInStrings(QStringLiteral("TEXT"), write("t.txt", "credits 3\n"));
        arguments.replaceInStrings(QStringLiteral("MISSING"), QDir(mDir.path()).filePath("no.sfc"));
        const CliResult result = runCli(arguments);
        QCOMPARE(result.status, status);
        QVERIFY2(result.out.isEmpty(), result.out.constData());
        QCOMPARE(result.err.isEmpty(), status != 2);
    }

    void standardInputRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // There is one standard input, so two files cannot both be read from it. The last two rows
        // fail for another reason: these commands write back into the ROM, and a pipe has no file
        // to change.
        QTest::newRow("twice") << QStringList{"diff", "-", "-"}
                               << "standard input (-) can stand for one file only";
        QTest::newRow("an image and the notes")
            << QStringList{"patch", "-", "TEXT", "--notes", "-", "-o", "x.bps"}
            << "standard input (-) can stand for one file only";
        QTest::newRow("the ROM import writes into")
            << QStringList{"import", "-", "TEXT"} << "the ROM cannot be standard input";
        QTest::newRow("the ROM checksum --fix writes into")
            << QStringList{"checksum", "-", "--fix"} << "the ROM cannot be standard input";
    }
    void standardInputRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        arguments.replaceInStrings(QStringLiteral("TEXT"), write("t.txt", "credits 3\n"));
        // A good ROM is piped in, so the refusal must come from how the dash is used and not from
        // bad input.
        const CliResult result = runCli(arguments, mClean);
        QCOMPARE(result.status, 2);
        QVERIFY2(QString::fromUtf8(result.err).contains(says), result.err.constData());
        QVERIFY(result.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStreams)
#include "tst_streams.moc"
