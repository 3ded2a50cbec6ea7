/*
 * Compares the checksum and complement stored in a SNES image's internal header with the sum
 * computed over the image, and with --fix writes the right ones into the file. The bytes come from
 * standard input or a RomHandle, lose their copier header and are searched for an internal header,
 * without which the command refuses. A match gives status 0, a mismatch 1, and a written fix 0.
 * Under --fix the handle stays open from the read to the write.
 */
#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "EditorError.h"
#include "FailureText.h"
#include "Inputs.h"
#include "RomContents.h"
#include "RomHandle.h"
#include "RomWrites.h"
#include "SnesHeader.h"
#include "Text.h"

#include <optional>

namespace {

// Four hex digits in capitals with a small x: 255 becomes "0x00ff", then "0X00FF", then "0x00FF".
// The replacement undoes what toUpper does to the prefix.
QString word(quint16 value) {
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')).toUpper().replace(
        QStringLiteral("0X"), QStringLiteral("0x"));
}

} // namespace

int runChecksum(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString &path = arguments[0];
    const bool fix = parser.isSet(QStringLiteral("fix"));
    // --fix reads, judges and writes in one opening, so that what it sums is what it changes.
    std::optional<RomHandle> rom;
    QByteArray file;
    if (path == QLatin1String("-") && fix)
        refuse(Text::tr("--fix writes into the ROM file in place: the ROM cannot be standard input"));
    try {
        if (path == QLatin1String("-"))
            file = readInputImage(path).bytes;
        else
            rom.emplace(path, "checksum", RomHandle::LookFirst,
                    fix ? RomHandle::ReadWrite : RomHandle::ReadOnly);
        // Checked before the read, which takes the size as an int. The CliFailure that refuse
        // throws is not an EditorError, so it passes the handler below and reaches runCommandLine.
        if (rom && rom->size() > MaximumImageFileSize)
            refuse(Text::tr("%1: too large for a SNES image: %2 bytes, at most %3")
                       .arg(shown(path))
                       .arg(rom->size())
                       .arg(MaximumImageFileSize));
        if (rom && rom->size() > 0)
            file = rom->read(0, int(rom->size()));
    } catch (const EditorError &error) {
        refuse(fix ? Text::tr("%1; nothing was written").arg(FailureText::fromEditorError(error, path))
                   : FailureText::fromEditorError(error, path));
    }
    // Addresses found in the image do not count the copier header, so it is added back for places
    // in the file: behind 512 bytes of it, 0x7FDC in the image is 0x81DC in the file. The view
    // points into file, which must stay unchanged while it is used.
    const qint16 headerSize = copierHeaderSize(file.size());
    const QByteArrayView image = QByteArrayView(file).sliced(headerSize);
    QList<SnesChecksum::HeaderCheck> checks;
    std::optional<SnesHeader> header = SnesChecksum::plausibleHeader(image, &checks);
    const bool unchecked = parser.isSet(uncheckedOptionName());
    // The search without the plausibility rules needs both --fix and the override; a plain check
    // ignores the override. It can find nothing too, and then the refusal below applies.
    if (!header && fix && unchecked)
        header = SnesChecksum::findHeader(image);
    if (!header) {
        if (rom)
            rom->close();
        refuse(Text::tr("%1: no SNES internal header found (%2), so there is no checksum to "
                        "check%3")
                   .arg(shown(path), SnesChecksum::faultsText(checks),
                        fix ? Text::tr("; nothing was written; --%1 writes all the same")
                                  .arg(uncheckedOptionName())
                            : QString()));
    }
    const quint16 computed = SnesChecksum::compute(image, *header);
    const QString where = header->hiRom ? QStringLiteral("HiROM") : QStringLiteral("LoROM");
    // This comes before the look at fix, so --fix on a matching image writes nothing.
    if (SnesChecksum::matches(*header, computed)) {
        if (rom)
            rom->close();
        Console::report(Text::tr("%1: the checksum %2 and its complement %3 (%4) match the image\n")
                         .arg(shown(path), word(header->checksum), word(header->complement), where));
        return ExitStatus::Done;
    }
    if (!fix) {
        if (rom)
            rom->close();
        // The complement is the checksum with every bit flipped: 0x1234 needs 0xEDCB.
        Console::report(Text::tr("%1: the checksum %2 and complement %3 (%4) do not match the image, "
                              "which needs %5 and %6\n")
                         .arg(shown(path), word(header->checksum), word(header->complement), where,
                              word(computed), word(quint16(computed ^ 0xFFFF))));
        return ExitStatus::Differs;
    }
    // rom is set here: --fix with standard input was refused at the start, and any other path
    // opened the handle for writing.
    writeFields(*rom, headerSize, {WriteField{header->checksumAddress(), SnesChecksum::fixBytes(computed)}},
                [](qsizetype) { return Text::tr("checksum and complement"); });
    Console::report(Text::tr("%1: wrote the checksum %2 and complement %3 (%4), 4 bytes at 0x%5\n")
                     .arg(shown(path), word(computed), word(quint16(computed ^ 0xFFFF)), where)
                     .arg(QString::number(headerSize + header->checksumAddress(), 16).toUpper()));
    return ExitStatus::Done;
}
