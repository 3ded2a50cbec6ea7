/*
 * Runs the command-line program with --json for info, diff and import, and compares the JSON it
 * prints with values taken from the images and patches it was given. write() puts bytes into a
 * temporary folder and returns the path, runCli() runs the program on it, and parsed() turns its
 * standard output into an object. The slots share the folder and one unmodified image, but no slot
 * reads a file that another one wrote, so they can run in any order.
 */
#include "Bps.h"
#include "CliRun.h"
#include "Crc32.h"
#include "LevelRecords.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives an empty object when the output is not valid JSON or not an object. Members looked up in
// it are then undefined, which is not the same as null, so the isNull() checks below fail on
// broken output instead of passing.
QJsonObject parsed(const CliResult &result) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.object();
}

// Pads to eight digits and then upper-cases, so a CRC of 0xab12cd becomes "00AB12CD", the form the
// JSON uses.
QString crcText(const QByteArray &bytes) {
    return QStringLiteral("%1").arg(crc32(bytes), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// --json as a script reads it: parsed by a JSON reader, every member checked against the
// bytes the test wrote.
class TestJson : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    QByteArray mClean = SampleRom::withInternalHeader(SampleRom::image(), 1024 * 1024);

    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = QDir(mDir.path()).filePath(name);
        RomFixture::writeFile(path, bytes);
        return path;
    }

private slots:
    void infoOfARom() {
        QByteArray header(CopierHeaderSize, '\0');
        const QByteArray file = header + mClean;
        const QString rom = write("rom.smc", file);
        const CliResult result = runCli({"info", rom, "--json"});
        QCOMPARE(result.status, 0);
        const QJsonObject object = parsed(result);
        QCOMPARE(object.value("schema").toString(), QStringLiteral("tarvelo-cli/1"));
        QCOMPARE(object.value("command").toString(), QStringLiteral("info"));
        QCOMPARE(object.value("kind").toString(), QStringLiteral("rom"));
        QCOMPARE(object.value("size").toInteger(), file.size());
        QCOMPARE(object.value("copierHeader").toInt(), 512);
        // The whole file's CRC covers the copier header and the image, the image's CRC only the
        // bytes after the header.
        QCOMPARE(object.value("wholeFile").toObject().value("crc32").toString(), crcText(file));
        QCOMPARE(object.value("image").toObject().value("crc32").toString(), crcText(mClean));
        const QJsonObject internal = object.value("internalHeader").toObject();
        QCOMPARE(internal.value("layout").toString(), QStringLiteral("LoROM"));
        // Counted from the start of the image, not of the file: with 512 bytes of copier header in
        // front, the same byte is at 0x81C0 in rom.smc.
        QCOMPARE(internal.value("address").toInt(), 0x7FC0);
        QCOMPARE(internal.value("title").toString(), QStringLiteral("TARVELO SAMPLE"));
        QCOMPARE(internal.value("checksumMatches").toBool(), true);
        const QJsonObject values = object.value("values").toObject();
        QCOMPARE(values.value("group-size").toInt(), int(SampleRom::GroupSize));
        QCOMPARE(values.value("guide-line").toInt(), int(SampleRom::Tracking));
        QCOMPARE(values.value("credits").toInt(), int(SampleRom::Credits));
        QCOMPARE(values.value("boss-hits").toInt(), int(SampleRom::BossHits));

        // No internal header: null, not a guess.
        const CliResult bare = runCli({"info", write("bare.sfc", SampleRom::image()), "--json"});
        QVERIFY(parsed(bare).value("internalHeader").isNull());
    }

    void infoOfPatches() {
        QByteArray hack = mClean;
        hack[CreditsAddress] = char(9);
        const QString bps = write("hack.bps", Bps::encode(mClean, hack, "notes ✓"));
        const QJsonObject object = parsed(runCli({"info", bps, "--json"}));
        QCOMPARE(object.value("format").toString(), QStringLiteral("BPS"));
        QCOMPARE(object.value("source").toObject().value("size").toInteger(), mClean.size());
        QCOMPARE(object.value("source").toObject().value("crc32").toString(), crcText(mClean));
        QCOMPARE(object.value("target").toObject().value("crc32").toString(), crcText(hack));
        QCOMPARE(object.value("coversCopierHeader").toBool(), false);
        QCOMPARE(object.value("notes").toString(), QStringLiteral("notes ✓"));

        const QString clean = write("clean.sfc", mClean);
        // write() leaves an empty file at this path, so the patch command meets an existing output
        // and needs --force.
        const QString ips = write("hack.ips", {});
        QCOMPARE(
            runCli({"patch", clean, write("hack.sfc", hack), "-o", ips, "--ips", "--force"}).status,
            0);
        const QJsonObject ipsObject = parsed(runCli({"info", ips, "--json"}));
        QCOMPARE(ipsObject.value("format").toString(), QStringLiteral("IPS"));
        // The two images differ in one byte, so there is one record, and the highest offset is the
        // address of that byte itself, not the one after it.
        QCOMPARE(ipsObject.value("records").toInt(), 1);
        QCOMPARE(ipsObject.value("highestOffset").toInteger(), qint64(CreditsAddress));
        // Both images have the same length, so the patch cuts nothing off, and the member must be
        // there with an explicit null.
        QVERIFY(ipsObject.value("truncatedSize").isNull());
    }

    void diffAndImport() {
        QByteArray hack = mClean;
        LevelCellArray cells = SampleRom::demoLevel(100);
        // Flipping the low four bits changes the cell whatever code it holds, for example 3
        // becomes 12. Cell 68 is the last of a level and level 100 the last level, so the upper
        // ends of both ranges are covered.
        cells[68] = quint8(cells[68] ^ 0x0F);
        hack.replace(qsizetype(levelAddress(100)), LevelRecordSize, recordBytes(cells));
        // Above 127, so reading the byte as a signed char would give -56; the JSON has to say 200.
        hack[BossHitsAddress] = char(200);
        // This byte belongs to neither a level record nor a named value, so it has to be counted
        // under otherBytes.
        hack[0x100] = char(hack[0x100] ^ 0x01);
        const QString a = write("a.sfc", mClean);
        const QString b = write("b.sfc", hack);
        const CliResult result = runCli({"diff", a, b, "--json"});
        QCOMPARE(result.status, 1);
        const QJsonObject object = parsed(result);
        QCOMPARE(object.value("same").toBool(), false);
        const QJsonArray levels = object.value("levels").toArray();
        QCOMPARE(levels.size(), 1);
        QCOMPARE(levels[0].toObject().value("level").toInt(), 100);
        const QJsonObject cell = levels[0].toObject().value("cells").toArray()[0].toObject();
        QCOMPARE(cell.value("cell").toInt(), 68);
        QCOMPARE(cell.value("to").toInt(), int(cells[68]));
        const QJsonObject value = object.value("values").toArray()[0].toObject();
        QCOMPARE(value.value("key").toString(), QStringLiteral("boss-hits"));
        QCOMPARE(value.value("from").toInt(), int(SampleRom::BossHits));
        QCOMPARE(value.value("to").toInt(), 200);
        QCOMPARE(object.value("otherBytes").toObject().value("count").toInt(), 1);
        QCOMPARE(object.value("otherBytes").toObject().value("first").toInt(), 0x100);

        const QString text = write("t.txt", "boss-hits 7\n");
        const CliResult import = runCli({"import", a, text, "--dry-run", "--json"});
        QCOMPARE(import.status, 0);
        const QJsonObject imported = parsed(import);
        QCOMPARE(imported.value("command").toString(), QStringLiteral("import"));
        QCOMPARE(imported.value("dryRun").toBool(), true);
        QCOMPARE(imported.value("values").toArray()[0].toObject().value("to").toInt(), 7);
        // The report gives 7 as the new value, yet with --dry-run the ROM must still hold the
        // bytes it started with.
        QCOMPARE(RomFixture::readFile(a), mClean);
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
