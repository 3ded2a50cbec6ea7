#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "RomAccess.h"
#include "SnesHeader.h"
#include "Text.h"

namespace {

QString word(quint16 value) {
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')).toUpper().replace(
        QStringLiteral("0X"), QStringLiteral("0x"));
}

} // namespace

int runChecksum(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString &path = arguments[0];
    const RomFile rom = readRomFile(path);
    const std::optional<SnesHeader> header = SnesChecksum::findHeader(rom.image());
    if (!header)
        refuse(Text::tr("%1: too small for an internal header (%2 bytes without a copier header)")
                   .arg(shown(path))
                   .arg(rom.image().size()));
    const quint16 computed = SnesChecksum::compute(rom.image(), *header);
    const QString where = header->hiRom ? QStringLiteral("HiROM") : QStringLiteral("LoROM");
    if (SnesChecksum::matches(*header, computed)) {
        Console::out(Text::tr("%1: the checksum %2 and its complement %3 (%4) match the image\n")
                         .arg(shown(path), word(header->checksum), word(header->complement), where));
        return ExitStatus::Done;
    }
    if (!parser.isSet(QStringLiteral("fix"))) {
        Console::out(Text::tr("%1: the checksum %2 and complement %3 (%4) do not match the image, "
                              "which needs %5 and %6\n")
                         .arg(shown(path), word(header->checksum), word(header->complement), where,
                              word(computed), word(quint16(computed ^ 0xFFFF))));
        return ExitStatus::Differs;
    }
    writeRomFields(path, rom.headerSize, {RomWrite{header->checksumAddress(), SnesChecksum::fixBytes(computed)}},
                   [](qsizetype) { return Text::tr("checksum and complement"); });
    Console::out(Text::tr("%1: wrote the checksum %2 and complement %3 (%4), 4 bytes at 0x%5\n")
                     .arg(shown(path), word(computed), word(quint16(computed ^ 0xFFFF)), where)
                     .arg(QString::number(rom.headerSize + header->checksumAddress(), 16).toUpper()));
    return ExitStatus::Done;
}
