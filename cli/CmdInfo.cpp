#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "Crc32.h"
#include "RomAccess.h"
#include "SnesHeader.h"
#include "Text.h"

#include <QCryptographicHash>

namespace {

QString hashes(QByteArrayView bytes) {
    return QStringLiteral("CRC32 %1, MD5 %2, SHA-1 %3")
        .arg(crc32(bytes), 8, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
}

QString hex(uint value, int digits) {
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0')).toUpper().replace(
        QStringLiteral("0X"), QStringLiteral("0x"));
}

QString titleText(const QByteArray &title) {
    QString text;
    for (char c : title)
        text += quint8(c) >= 0x20 && quint8(c) < 0x7F ? QChar::fromLatin1(c) : QChar(0xB7);
    return text.trimmed();
}

} // namespace

int runInfo(const QCommandLineParser &, const QStringList &arguments) {
    const QString &path = arguments[0];
    const RomFile rom = readRomFile(path);
    QString out;
    auto line = [&](const QString &label, const QString &value) {
        out += QStringLiteral("%1: %2\n").arg(label, value);
    };
    line(Text::tr("File"), shown(path));
    line(Text::tr("Size"), Text::tr("%1 bytes").arg(rom.bytes.size()));
    line(Text::tr("Copier header"),
         rom.headerSize ? Text::tr("yes, %1 bytes").arg(rom.headerSize) : Text::tr("no"));
    line(Text::tr("Whole file"), hashes(rom.bytes));
    line(Text::tr("Image without header"), hashes(rom.image()));

    if (const std::optional<SnesHeader> header = SnesChecksum::findHeader(rom.image())) {
        const quint16 computed = SnesChecksum::compute(rom.image(), *header);
        line(Text::tr("Internal header"),
             Text::tr("%1 at %2").arg(header->hiRom ? QStringLiteral("HiROM") : QStringLiteral("LoROM"),
                                      hex(header->base, 4)));
        line(Text::tr("Title"), QStringLiteral("\"%1\"").arg(titleText(header->title)));
        line(Text::tr("Map mode"), hex(header->mapMode, 2));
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
        line(Text::tr("Internal header"), Text::tr("none: the image is too small"));
    }

    if (rom.image().size() >= MinimumImageSize) {
        const auto byte = [&](RomAddress address) { return quint8(rom.image()[address]); };
        // As the editor shows them: the group size held within 1..9, the guide line as yes/no.
        line(Text::tr("Group size"),
             QString::number(qBound(1, int(byte(GroupSizeAddress)), 9)));
        line(Text::tr("Guide line"), byte(TrackingAddress) ? Text::tr("yes") : Text::tr("no"));
        line(Text::tr("Credits"), QString::number(byte(CreditsAddress)));
        line(Text::tr("Boss hits"), QString::number(byte(BossHitsAddress)));
    } else {
        line(Text::tr("Game values"),
             Text::tr("none: the image is too small for the game (%1 bytes, at least %2 needed)")
                 .arg(rom.image().size())
                 .arg(MinimumImageSize));
    }
    Console::out(out);
    return ExitStatus::Done;
}
