/*
 * Makes a patch from two images and applies a patch to one, in the BPS or the IPS format. runPatch
 * encodes the difference of the images without their copier headers. runApply tells the format
 * from the patch's bytes, picks the base that fits, applies the patch and puts the copier header
 * back where the result lacks it. Errors of both codecs become worded refusals, and the code after
 * each refuse counts on it not coming back. The output is written only once the whole result
 * stands in memory.
 */
#include "Bps.h"
#include "Ips.h"
#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "Crc32.h"
#include "EditorError.h"
#include "OutputFile.h"
#include "Inputs.h"
#include "RomContents.h"
#include "Text.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString crcText(quint32 crc) {
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

// Both commands call this first, so a missing -o is refused before any file is read.
QString outputPath(const QCommandLineParser &parser) {
    if (!parser.isSet(QStringLiteral("output")))
        refuse(Text::tr("-o FILE is needed: the file to write"));
    return parser.value(QStringLiteral("output"));
}

QByteArray readPatchFile(const QString &path) {
    // Read through the file layer as a ROM is: regular files only, the system's causes worded.
    try {
        // The BPS limit serves for both formats, as the format is not known before the bytes are
        // read.
        return readInputImage(path, qint64(Bps::MaximumSize)).bytes;
    } catch (const EditorError &error) {
        // romFailure can give null, so it is tested before kind. Other errors go on unchanged
        // through the bare throw, which keeps the cause they carry.
        const RomFailure *failure = error.romFailure();
        if (failure && failure->kind == RomFailure::TooLarge)
            refuse(Text::tr("%1: too large for a patch").arg(shown(path)));
        throw;
    }
}

// The copier header that, in front of the image, gives a patch's base: one of those copiers
// leave (all zeros, or the image's size in 8 KiB blocks in its first word); empty when none does.
QByteArray headerFor(QByteArrayView image, quint32 sourceCrc) {
    // The two candidates differ in their first two bytes only, the block count with its low byte
    // first: a 1 MiB image has 128 blocks, 80 00, and a 4 MiB one 512, 00 02.
    QByteArray blank(CopierHeaderSize, '\0');
    QByteArray sized = blank;
    sized[0] = char((image.size() / 8192) & 0xFF);
    sized[1] = char((image.size() / 8192) >> 8);
    // Judged by the CRC32 of header and image together, the sum the patch names for its source.
    // Each try costs a joined copy of the image.
    for (const QByteArray &header : {blank, sized})
        if (crc32(header + image.toByteArray()) == sourceCrc)
            return header;
    return {};
}

// Notes to embed: UTF-8 text, as a patch's metadata is read by other tools.
QByteArray readNotesFile(const QString &path) {
    const QByteArray notes = readInputImage(path, qint64(1) << 20).bytes;
    // Invalid sequences decode to replacement characters, so encoding the text again gives other
    // bytes than the file's.
    if (QString::fromUtf8(notes).toUtf8() != notes)
        refuse(Text::tr("%1: the notes are not valid UTF-8").arg(shown(path)));
    return notes;
}

// No CRC32 is compared on this path, as the format carries none: the result depends on being given
// the right ROM.
QByteArray applyIps(const QString &patchPath, const QByteArray &patch, QByteArrayView image) {
    try {
        return Ips::apply(patch, image);
    } catch (const Ips::Error &error) {
        // The cases without a break end in refuse; NotIps and OutOfReach leave the switch for the
        // general message below it.
        switch (error.kind) {
        case Ips::Error::NotIps:
            break;
        case Ips::Error::Truncated:
            refuse(Text::tr("%1: the IPS patch is cut short in the record at byte %2")
                       .arg(shown(patchPath))
                       .arg(error.offset));
        case Ips::Error::Malformed:
            refuse(Text::tr("%1: the IPS patch is malformed at byte %2")
                       .arg(shown(patchPath))
                       .arg(error.offset));
        case Ips::Error::TooLarge:
            refuse(Text::tr("%1: the patch describes an image larger than 256 MiB")
                       .arg(shown(patchPath)));
        case Ips::Error::OutOfReach:
            break;
        }
        refuse(Text::tr("%1: not an IPS patch").arg(shown(patchPath)));
    }
}

} // namespace

int runPatch(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString out = outputPath(parser);
    // Both images within what a patch describes, before anything is made or written.
    const RomImage clean = readInputImage(arguments[0], qint64(Bps::MaximumSize) + CopierHeaderSize);
    const RomImage hack = readInputImage(arguments[1], qint64(Bps::MaximumSize) + CopierHeaderSize);
    // The reading limit leaves room for a copier header, so a file without one can pass it and
    // still be up to 512 bytes too long. Hence this second test, on the image alone.
    for (const RomImage *rom : {&clean, &hack})
        if (quint64(rom->image().size()) > Bps::MaximumSize)
            refuse(Text::tr("%1: too large for a patch: %2 bytes without a copier header, at most %3")
                       .arg(shown(rom->path))
                       .arg(rom->image().size())
                       .arg(Bps::MaximumSize));
    const bool ips = parser.isSet(QStringLiteral("ips"));
    const bool hasNotes = parser.isSet(QStringLiteral("notes"));
    if (ips && hasNotes)
        refuse(Text::tr("--notes: an IPS patch has no room for notes; a BPS patch has"));
    const QByteArray notes = hasNotes ? readNotesFile(parser.value(QStringLiteral("notes"))) : QByteArray();
    QByteArray patch;
    if (ips) {
        try {
            patch = Ips::encode(clean.image(), hack.image());
        } catch (const Ips::Error &error) {
            // An IPS record holds a 24-bit offset, so 0xFFFFFF is the last one it can name; a
            // change past that needs BPS.
            refuse(error.kind == Ips::Error::OutOfReach
                       ? Text::tr("%1: IPS cannot express this change: offset 0x%2 lies past the "
                                  "16 MiB that an IPS record reaches; nothing was written")
                             .arg(shown(arguments[1]), QString::number(error.offset, 16).toUpper())
                       : Text::tr("%1: no IPS patch can be made of it; nothing was written")
                             .arg(shown(arguments[1])));
        }
    } else {
        patch = Bps::encode(clean.image(), hack.image(), notes);
    }
    writeOutputFile({out, parser.isSet(QStringLiteral("force")), arguments, {}}, patch);
    // A BPS patch carries both CRC32s already; an IPS patch none, so they are summed here.
    const Bps::Info info = ips ? Bps::Info{} : Bps::readInfo(patch);
    // info is empty for an IPS patch, so ips has to be asked before either sum is taken from it.
    Console::report(Text::tr("%1: %2 bytes; source %3 (CRC32 %4), target %5 (CRC32 %6)\n")
                     .arg(shown(out))
                     .arg(patch.size())
                     .arg(shown(arguments[0]),
                          crcText(ips ? crc32(clean.image()) : info.sourceCrc),
                          shown(arguments[1]),
                          crcText(ips ? crc32(hack.image()) : info.targetCrc)));
    return ExitStatus::Done;
}

int runApply(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString out = outputPath(parser);
    const QString &patchPath = arguments[0];
    const QString &romPath = arguments[1];
    const QByteArray patch = readPatchFile(patchPath);
    const RomImage rom = readInputImage(romPath);
    QByteArray target;
    QByteArray notes;
    // A patch made from headered files covers the header too: it takes the whole file.
    bool wholeFile = false;
    // Stays empty unless the patch wants a header that the ROM lacks. When it is set, its 512
    // bytes have to come off the result again.
    QByteArray addedHeader;
    // Only the IPS signature is tested. Whatever else the file is goes to the BPS reader, so one
    // of neither format is refused as not a BPS patch.
    if (Ips::isIps(patch)) {
        target = applyIps(patchPath, patch, rom.image());
    } else {
        try {
            const Bps::Info info = Bps::readInfo(patch);
            notes = info.metadata;
            // A 1 MiB image with a copier header is a file of 1048576 + 512 = 1049088 bytes: a
            // patch with source size 1049088 takes the file whole, one with 1048576 the image
            // alone. This needs a header and addedHeader needs none, so the two exclude each
            // other.
            wholeFile = rom.headerSize > 0 && info.sourceSize == quint64(rom.bytes.size());
            if (rom.headerSize == 0 &&
                info.sourceSize == quint64(rom.image().size()) + CopierHeaderSize) {
                // Made from a headered image, for one without: a copier header that gives the
                // patch's base is put in front for it, and left out of the result again.
                addedHeader = headerFor(rom.image(), info.sourceCrc);
                if (addedHeader.isEmpty())
                    refuse(Text::tr("%1: %2 was made from an image with a copier header (%3 "
                                    "bytes), and this one has none; give it the copier header "
                                    "the patch was made with")
                               .arg(shown(romPath), shown(patchPath))
                               .arg(info.sourceSize));
            }
            // The joined bytes are a temporary that lasts to the end of this statement, which
            // covers the call; a view of them kept in a variable would dangle. A base that does
            // not fit is left for Bps::apply to report.
            target = Bps::apply(patch, wholeFile          ? QByteArrayView(rom.bytes)
                                       : addedHeader.size() ? QByteArrayView(addedHeader + rom.bytes)
                                                            : rom.image());
        } catch (const Bps::Error &error) {
        const Bps::Info &info = error.info;
        const bool wrongBase =
            error.kind == Bps::Error::WrongSourceSize || error.kind == Bps::Error::WrongSourceCrc;
        // Applying the same patch a second time ends here: the base is wrong, but the image
        // already has the target's size and CRC32. A patch that changes the size fails on the size
        // and one that keeps it on the CRC32, so both kinds count. Comparing sizes first spares
        // the sum when they differ.
        if (wrongBase && quint64(rom.image().size()) == info.targetSize &&
            crc32(rom.image()) == info.targetCrc) {
            Console::report(Text::tr("%1: already patched: its image is the one %2 makes (CRC32 "
                                  "%3); nothing was written\n")
                             .arg(shown(romPath), shown(patchPath), crcText(info.targetCrc)));
            // Counts as done although the output file is not made.
            return ExitStatus::Done;
        }
        switch (error.kind) {
        case Bps::Error::NotBps:
            refuse(Text::tr("%1: not a BPS patch").arg(shown(patchPath)));
        case Bps::Error::Damaged:
            refuse(Text::tr("%1: the patch is damaged: its own CRC32 is not %2")
                       .arg(shown(patchPath), crcText(info.patchCrc)));
        case Bps::Error::Malformed:
            refuse(Text::tr("%1: the patch is malformed at byte %2")
                       .arg(shown(patchPath))
                       .arg(error.offset));
        case Bps::Error::TooLarge:
            refuse(Text::tr("%1: the patch describes an image larger than 256 MiB")
                       .arg(shown(patchPath)));
        case Bps::Error::WrongSourceSize:
            refuse(Text::tr("%1: not the image %2 was made for: it has %3 bytes without a copier "
                            "header, the patch expects %4 (CRC32 %5)")
                       .arg(shown(romPath), shown(patchPath))
                       .arg(rom.image().size())
                       .arg(info.sourceSize)
                       .arg(crcText(info.sourceCrc)));
        case Bps::Error::WrongSourceCrc:
            refuse(Text::tr("%1: not the image %2 was made for: its CRC32 without a copier "
                            "header is %3, the patch expects %4")
                       .arg(shown(romPath), shown(patchPath), crcText(crc32(rom.image())),
                            crcText(info.sourceCrc)));
        // The writing comes after this block, so no file has been touched yet.
        case Bps::Error::WrongTarget:
            refuse(Text::tr("%1: the patch does not give the image it promises (CRC32 %2); "
                            "nothing was written")
                       .arg(shown(patchPath), crcText(info.targetCrc)));
        }
        }
    }
    // A headered input gives a headered output: the same 512 bytes in front.
    // The ROM itself may be replaced by its patched image, through the new file as always.
    if (!addedHeader.isEmpty())
        target.remove(0, CopierHeaderSize);
    // With wholeFile the target already begins with its header, and another would double it.
    // Otherwise the ROM's own goes in front, which is empty for a ROM without one.
    writeOutputFile({out, parser.isSet(QStringLiteral("force")), arguments, romPath},
                    wholeFile ? target : rom.header().toByteArray() + target);
    if (!notes.isEmpty())
        Console::report(Text::tr("%1: the patch's notes:\n%2\n")
                         .arg(shown(patchPath), QString::fromUtf8(notes).trimmed()));
    // The order of the cases matters: wholeFile implies a headerSize above 0, so it has to be
    // asked before the plain header case.
    Console::report(Text::tr("%1: written, %2 bytes%3\n")
                     .arg(shown(out))
                     .arg(wholeFile ? target.size() : rom.headerSize + target.size())
                     .arg(!addedHeader.isEmpty()
                              ? Text::tr(", the patch made for a headered image applied to %1 "
                                         "behind the copier header it was made with, which the "
                                         "result leaves out")
                                    .arg(shown(romPath))
                          : wholeFile ? Text::tr(", the patch applied to the whole of %1, its copier "
                                               "header too")
                                          .arg(shown(romPath))
                          : rom.headerSize
                              ? Text::tr(", with the copier header of %1").arg(shown(romPath))
                              : QString()));
    return ExitStatus::Done;
}
