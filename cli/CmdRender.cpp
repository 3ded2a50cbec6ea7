/*
 * Checks every option before it touches the input, then reads the ROM, draws one level or the
 * sheet of them, encodes the PNG in memory and writes it in one call. A refusal at any earlier
 * step therefore leaves the output alone. The size report comes last, after the write.
 */
#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "LevelPicture.h"
#include "OutputFile.h"
#include "Inputs.h"
#include "PngWriter.h"
#include "RomContents.h"
#include "Text.h"

namespace {

int numberOption(const QCommandLineParser &parser, const QString &name, int low, int high) {
    bool ok = false;
    const QString text = parser.value(name);
    const int value = text.toInt(&ok);
    // toInt accepts blanks around a number, so the comparison with the trimmed text is what turns
    // " 5" away.
    if (!ok || value < low || value > high || text.trimmed() != text)
        refuse(Text::tr("--%1 «%2»: expected a number from %3 to %4")
                   .arg(name, text)
                   .arg(low)
                   .arg(high));
    return value;
}

} // namespace

int runRender(const QCommandLineParser &parser, const QStringList &arguments) {
    const bool all = parser.isSet(QStringLiteral("all"));
    const bool one = parser.isSet(QStringLiteral("level"));
    // Equal flags mean both or neither were given, and both cases are refused.
    if (all == one)
        refuse(Text::tr("either --level N or --all is needed"));
    if (!parser.isSet(QStringLiteral("output")))
        refuse(Text::tr("-o FILE is needed: the file to write"));
    const int level = one ? numberOption(parser, QStringLiteral("level"), 1, LevelCount) : 0;
    const int scale = parser.isSet(QStringLiteral("scale"))
                          ? numberOption(parser, QStringLiteral("scale"), 1, 16)
                          : (one ? 4 : 1);
    const QString out = parser.value(QStringLiteral("output"));
    const RomContents rom = readInputContents(arguments[0]);
    // The level number is the index itself, with no 1 taken off: --level 3 draws rom.levels[3].
    const Picture picture =
        one ? LevelPicture::level(rom.levels[std::size_t(level)]) : LevelPicture::sheet(rom.levels);
    const QByteArray png = pngOf(picture, scale);
    if (png.isEmpty())
        refuse(Text::tr("%1: the picture could not be made").arg(shown(out)));
    writeOutputFile({out, parser.isSet(QStringLiteral("force")), {arguments[0]}, {}}, png);
    // The picture keeps its unscaled size, so a width of 100 at scale 4 is reported as 400.
    Console::report(Text::tr("%1: %2 x %3 pixels\n")
                     .arg(shown(out))
                     .arg(picture.width * scale)
                     .arg(picture.height * scale));
    return ExitStatus::Done;
}
