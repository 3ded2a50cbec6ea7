#include "Bps.h"
#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "Crc32.h"
#include "EditorError.h"
#include "OutputFile.h"
#include "RomContents.h"
#include "Text.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString crcText(quint32 crc) {
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

QString outputPath(const QCommandLineParser &parser) {
    if (!parser.isSet(QStringLiteral("output")))
        refuse(Text::tr("-o FILE is needed: the file to write"));
    return parser.value(QStringLiteral("output"));
}

QByteArray readPatchFile(const QString &path) {
    // Read through the file layer as a ROM is: regular files only, the system's causes worded.
    try {
        return readRomImage(path, qint64(Bps::MaximumSize)).bytes;
    } catch (const EditorError &error) {
        const RomFailure *failure = error.romFailure();
        if (failure && failure->kind == RomFailure::TooLarge)
            refuse(Text::tr("%1: too large for a patch").arg(shown(path)));
        throw;
    }
}

} // namespace

int runPatch(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString out = outputPath(parser);
    // Both images within what a patch describes, before anything is made or written.
    const RomImage clean = readRomImage(arguments[0], qint64(Bps::MaximumSize) + CopierHeaderSize);
    const RomImage hack = readRomImage(arguments[1], qint64(Bps::MaximumSize) + CopierHeaderSize);
    for (const RomImage *rom : {&clean, &hack})
        if (quint64(rom->image().size()) > Bps::MaximumSize)
            refuse(Text::tr("%1: too large for a patch: %2 bytes without a copier header, at most %3")
                       .arg(shown(rom->path))
                       .arg(rom->image().size())
                       .arg(Bps::MaximumSize));
    const QByteArray patch = Bps::encode(clean.image(), hack.image());
    const Bps::Info info = Bps::readInfo(patch);
    writeOutputFile({out, parser.isSet(QStringLiteral("force")), arguments, {}}, patch);
    Console::out(Text::tr("%1: %2 bytes; source %3 (CRC32 %4), target %5 (CRC32 %6)\n")
                     .arg(shown(out))
                     .arg(patch.size())
                     .arg(shown(arguments[0]), crcText(info.sourceCrc), shown(arguments[1]),
                          crcText(info.targetCrc)));
    return ExitStatus::Done;
}

int runApply(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString out = outputPath(parser);
    const QString &patchPath = arguments[0];
    const QString &romPath = arguments[1];
    const QByteArray patch = readPatchFile(patchPath);
    const RomImage rom = readRomImage(romPath);
    QByteArray target;
    try {
        target = Bps::apply(patch, rom.image());
    } catch (const Bps::Error &error) {
        const Bps::Info &info = error.info;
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
        case Bps::Error::WrongTarget:
            refuse(Text::tr("%1: the patch does not give the image it promises (CRC32 %2); "
                            "nothing was written")
                       .arg(shown(patchPath), crcText(info.targetCrc)));
        }
    }
    // A headered input gives a headered output: the same 512 bytes in front.
    // The ROM itself may be replaced by its patched image, through the new file as always.
    writeOutputFile({out, parser.isSet(QStringLiteral("force")), arguments, romPath},
                    rom.header().toByteArray() + target);
    Console::out(Text::tr("%1: written, %2 bytes%3\n")
                     .arg(shown(out))
                     .arg(rom.headerSize + target.size())
                     .arg(rom.headerSize ? Text::tr(", with the copier header of %1").arg(shown(romPath))
                                         : QString()));
    return ExitStatus::Done;
}
