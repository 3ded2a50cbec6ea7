/*
 * Describes one input, a ROM image or a patch, as lines of text or as one JSON object. runInfo
 * reads the file, hands a patch on to showPatchInfo, and for a ROM either prints romObject's
 * result or gathers labelled lines in one string. Both forms draw on the same facts: the hashes
 * with and without the copier header, the internal header if a plausible one is found, and the
 * game's value bytes if the image is large enough. They are built apart, so a fact added to one
 * has to be added to the other by hand.
 */
#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "Crc32.h"
#include "GameValues.h"
#include "Inputs.h"
#include "Json.h"
#include "PatchInfo.h"
#include "RomContents.h"
#include "SnesHeader.h"
#include "Text.h"

#include <QCryptographicHash>

namespace {

// The CRC32 is padded to eight digits, so 0x1A2B reads 00001a2b; all three sums come out in lower
// case.
QString hashes(QByteArrayView bytes) {
    return QStringLiteral("CRC32 %1, MD5 %2, SHA-1 %3")
        .arg(crc32(bytes), 8, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
}

// toUpper turns the prefix into 0X as well, so that is put back afterwards: 0x7fc0 becomes 0X7FC0,
// then 0x7FC0. digits is a least width: a longer value is shown whole.
QString hex(uint value, int digits) {
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0')).toUpper().replace(
        QStringLiteral("0X"), QStringLiteral("0x"));
}

// The value's label and its byte as the editor shows it: held within the editor's range, a
// switch as yes or no.
QString valueLine(const GameValueInfo &value, quint8 byte) {
    const quint8 shown = value.bounded(byte);
    // A switch is judged by the raw byte, not the bounded one: anything but 0 reads as yes.
    if (value.isSwitch)
        return byte ? Text::tr("yes") : Text::tr("no");
    return QString::number(shown);
}

QString valueLabel(GameValue value) {
    switch (value) {
    case GameValue::GroupSize:
        return Text::tr("Group size");
    case GameValue::Tracking:
        return Text::tr("Guide line");
    case GameValue::Credits:
        return Text::tr("Credits");
    case GameValue::BossHits:
        return Text::tr("Boss hits");
    }
    // Reached for a value without a case above; its line in the listing would then start with a
    // bare colon.
    return {};
}

// Bytes outside printable ASCII become a middle dot, which keeps control codes off the terminal.
// Padding spaces at both ends are cut.
QString titleText(const QByteArray &title) {
    QString text;
    for (char c : title)
        text += quint8(c) >= 0x20 && quint8(c) < 0x7F ? QChar::fromLatin1(c) : QChar(0xB7);
    return text.trimmed();
}

QJsonObject hashObject(QByteArrayView bytes) {
    return {{QStringLiteral("crc32"), Json::crcText(crc32(bytes))},
            {QStringLiteral("md5"),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())},
            {QStringLiteral("sha1"),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())}};
}

// The image's facts for --json: the bytes as they stand, no words.
QJsonObject romObject(const QString &path, const RomImage &rom) {
    QJsonObject object = Json::document("info");
    object.insert(QStringLiteral("kind"), QStringLiteral("rom"));
    object.insert(QStringLiteral("file"), shown(path));
    object.insert(QStringLiteral("size"), rom.bytes.size());
    object.insert(QStringLiteral("copierHeader"), rom.headerSize);
    object.insert(QStringLiteral("wholeFile"), hashObject(rom.bytes));
    object.insert(QStringLiteral("image"), hashObject(rom.image()));
    // Stays null when no plausible header is found. The key internalHeader is there either way, so
    // a reader tests its value, not its presence.
    QJsonValue internal = QJsonValue::Null;
    if (const std::optional<SnesHeader> header = SnesChecksum::plausibleHeader(rom.image())) {
        // Summed once and used for both imageSum and checksumMatches, so the two cannot disagree.
        const quint16 computed = SnesChecksum::compute(rom.image(), *header);
        internal = QJsonObject{
            {QStringLiteral("layout"), header->hiRom ? QStringLiteral("HiROM") : QStringLiteral("LoROM")},
            {QStringLiteral("address"), qint64(header->base)},
            {QStringLiteral("title"), titleText(header->title)},
            {QStringLiteral("mapMode"), header->mapMode},
            {QStringLiteral("sizeByte"), header->sizeByte},
            {QStringLiteral("checksum"), header->checksum},
            {QStringLiteral("complement"), header->complement},
            {QStringLiteral("imageSum"), computed},
            {QStringLiteral("checksumMatches"), SnesChecksum::matches(*header, computed)}};
    }
    object.insert(QStringLiteral("internalHeader"), internal);
    QJsonValue values = QJsonValue::Null;
    // The addresses count from the image's start, behind any copier header, and are read without a
    // check of their own, so this size test has to come first.
    if (rom.image().size() >= MinimumImageSize) {
        QJsonObject bytes;
        for (const GameValueInfo &value : GameValueTable)
            bytes.insert(QLatin1String(value.key), quint8(rom.image()[qsizetype(value.address)]));
        values = bytes;
    }
    object.insert(QStringLiteral("values"), values);
    return object;
}

} // namespace

int runInfo(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString &path = arguments[0];
    const RomImage rom = readInputImage(path);
    // A patch is told by its magic, whatever its name.
    if (isPatch(rom.bytes))
        return showPatchInfo(parser, path, rom.bytes);
    // Only a ROM comes this far: --json for a patch is left to showPatchInfo, which is given the
    // parser.
    if (parser.isSet(QStringLiteral("json"))) {
        Json::print(romObject(path, rom));
        return ExitStatus::Done;
    }
    QString out;
    // Both places are filled in one arg call, so a %1 within a title or a file name stays text and
    // is not taken for a place to fill.
    auto line = [&](const QString &label, const QString &value) {
        out += QStringLiteral("%1: %2\n").arg(label, value);
    };
    line(Text::tr("File"), shown(path));
    line(Text::tr("Size"), Text::tr("%1 bytes").arg(rom.bytes.size()));
    line(Text::tr("Copier header"),
         rom.headerSize ? Text::tr("yes, %1 bytes").arg(rom.headerSize) : Text::tr("no"));
    line(Text::tr("Whole file"), hashes(rom.bytes));
    line(Text::tr("Image without header"), hashes(rom.image()));

    // Filled by plausibleHeader while it looks; used only when no place passes, to say why.
    QList<SnesChecksum::HeaderCheck> checks;
    if (const std::optional<SnesHeader> header =
            SnesChecksum::plausibleHeader(rom.image(), &checks)) {
        const quint16 computed = SnesChecksum::compute(rom.image(), *header);
        line(Text::tr("Internal header"),
             Text::tr("%1 at %2").arg(header->hiRom ? QStringLiteral("HiROM") : QStringLiteral("LoROM"),
                                      hex(header->base, 4)));
        line(Text::tr("Title"), QStringLiteral("\"%1\"").arg(titleText(header->title)));
        line(Text::tr("Map mode"), hex(header->mapMode, 2));
        // The byte is read as a power of two in KiB: 0x0A gives 1u << 10, 1024 KiB. From 16 up
        // only the byte is shown, which also keeps the shift below the integer's width.
        line(Text::tr("Size byte"), header->sizeByte < 16
                                        ? Text::tr("%1 (%2 KiB)").arg(hex(header->sizeByte, 2)).arg(1u << header->sizeByte)
                                        : hex(header->sizeByte, 2));
        line(Text::tr("Checksum"),
             Text::tr("%1, complement %2: %3")
                 .arg(hex(header->checksum, 4), hex(header->complement, 4),
                      SnesChecksum::matches(*header, computed)
                          ? Text::tr("matches the image")
                          : Text::tr("does not match the image, which sums to %1")
                                .arg(hex(computed, 4))));
    } else {
        line(Text::tr("Internal header"),
             Text::tr("none: no place passes the SNES rules (%1)").arg(SnesChecksum::faultsText(checks)));
    }

    if (rom.image().size() >= MinimumImageSize) {
        for (const GameValueInfo &value : GameValueTable)
            line(valueLabel(value.value),
                 valueLine(value, quint8(rom.image()[qsizetype(value.address)])));
    } else {
        line(Text::tr("Game values"),
             Text::tr("none: the image is too small for the game (%1 bytes, at least %2 needed)")
                 .arg(rom.image().size())
                 .arg(MinimumImageSize));
    }
    // Nothing is printed before this point, so an exception on the way leaves no half listing.
    Console::out(out);
    return ExitStatus::Done;
}
