/*
 * Describes a patch without applying it. isPatch tells a caller whether the bytes are one, and
 * showPatchInfo picks the reader by the magic. Both readers follow one course: parse the header
 * facts, refuse with a byte offset or checksum if that throws, then print either a JSON object or
 * translated text. Nothing is printed before the parse has succeeded.
 */
#include "PatchInfo.h"

#include "Bps.h"
#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "Ips.h"
#include "Json.h"
#include "RomLayout.h"
#include "Text.h"

#include <QJsonObject>

namespace {

bool isBps(QByteArrayView bytes) {
    return bytes.startsWith("BPS1");
}

// A source 512 bytes over a whole KiB is an image with its copier header: the patch was made
// from the whole files, and applies to a headered file as a whole.
bool coversCopierHeader(quint64 sourceSize) {
    // The patch holds the source's size but not its first word, so the size alone has to decide:
    // 524800 is 512 KiB and 512 bytes over, which counts as headered.
    return copierHeaderSize(qint64(sourceSize)) != 0;
}

int showBps(const QCommandLineParser &parser, const QString &path, QByteArrayView patch) {
    Bps::Info info;
    try {
        info = Bps::readInfo(patch);
    } catch (const Bps::Error &error) {
        // Damage is told apart from bad structure because a failed checksum has no single place to
        // point at; the other kinds name the byte where reading stopped.
        if (error.kind == Bps::Error::Damaged)
            refuse(Text::tr("%1: the patch is damaged: its own CRC32 is not %2")
                       .arg(shown(path), Json::crcText(error.info.patchCrc)));
        refuse(Text::tr("%1: the patch is malformed at byte %2").arg(shown(path)).arg(error.offset));
    }
    const bool header = coversCopierHeader(info.sourceSize);
    const QString notes = QString::fromUtf8(info.metadata);
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject object = Json::document("info");
        object.insert(QStringLiteral("kind"), QStringLiteral("patch"));
        object.insert(QStringLiteral("file"), shown(path));
        object.insert(QStringLiteral("format"), QStringLiteral("BPS"));
        object.insert(QStringLiteral("size"), patch.size());
        // The sizes are cast because QJsonValue takes signed 64-bit integers and has no unsigned
        // 64-bit form.
        object.insert(QStringLiteral("source"),
                      QJsonObject{{QStringLiteral("size"), qint64(info.sourceSize)},
                                  {QStringLiteral("crc32"), Json::crcText(info.sourceCrc)}});
        object.insert(QStringLiteral("target"),
                      QJsonObject{{QStringLiteral("size"), qint64(info.targetSize)},
                                  {QStringLiteral("crc32"), Json::crcText(info.targetCrc)}});
        object.insert(QStringLiteral("coversCopierHeader"), header);
        object.insert(QStringLiteral("notes"), notes);
        Json::print(object);
        return ExitStatus::Done;
    }
    // Each line fills its own placeholders before it is joined to the rest, so a "%1" inside the
    // file's name is not taken for a placeholder of a later line.
    QString out = Text::tr("File: %1\n").arg(shown(path)) +
                  Text::tr("Format: BPS patch, %1 bytes\n").arg(patch.size()) +
                  Text::tr("Base image: %1 bytes, CRC32 %2%3\n")
                      .arg(info.sourceSize)
                      .arg(Json::crcText(info.sourceCrc),
                           header ? Text::tr(" (with a copier header: the patch covers it)")
                                  : Text::tr(" (without a copier header)")) +
                  Text::tr("Result: %1 bytes, CRC32 %2\n")
                      .arg(info.targetSize)
                      .arg(Json::crcText(info.targetCrc));
    // Only the text form trims the notes; the JSON above carries them with their outer whitespace.
    out += notes.isEmpty() ? Text::tr("Notes: none\n")
                           : Text::tr("Notes:\n%1\n").arg(notes.trimmed());
    Console::out(out);
    return ExitStatus::Done;
}

int showIps(const QCommandLineParser &parser, const QString &path, QByteArrayView patch) {
    Ips::Info info;
    try {
        info = Ips::readInfo(patch);
    } catch (const Ips::Error &error) {
        // Both kinds give the offset, but a cut-off patch is named as such, since a fresh copy of
        // the file may be all the user needs.
        refuse(error.kind == Ips::Error::Truncated
                   ? Text::tr("%1: the IPS patch is cut short in the record at byte %2")
                         .arg(shown(path))
                         .arg(error.offset)
                   : Text::tr("%1: the IPS patch is malformed at byte %2")
                         .arg(shown(path))
                         .arg(error.offset));
    }
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject object = Json::document("info");
        object.insert(QStringLiteral("kind"), QStringLiteral("patch"));
        object.insert(QStringLiteral("file"), shown(path));
        object.insert(QStringLiteral("format"), QStringLiteral("IPS"));
        object.insert(QStringLiteral("size"), patch.size());
        object.insert(QStringLiteral("records"), info.records);
        object.insert(QStringLiteral("highestOffset"), qint64(info.highestOffset));
        // The key is present in either case, with null for a patch that does not truncate, so a
        // reader can tell that from a cut to 0 bytes.
        object.insert(QStringLiteral("truncatedSize"),
                      info.truncates ? QJsonValue(qint64(info.truncatedSize)) : QJsonValue());
        Json::print(object);
        return ExitStatus::Done;
    }
    QString out = Text::tr("File: %1\n").arg(shown(path)) +
                  Text::tr("Format: IPS patch, %1 bytes, %2 records\n")
                      .arg(patch.size())
                      .arg(info.records) +
                  Text::tr("Base image: not named by an IPS patch; it writes up to offset 0x%1\n")
                      .arg(QString::number(info.highestOffset, 16).toUpper());
    if (info.truncates)
        out += Text::tr("Result: cut to %1 bytes\n").arg(info.truncatedSize);
    Console::out(out);
    return ExitStatus::Done;
}

} // namespace

bool isPatch(QByteArrayView bytes) {
    return isBps(bytes) || Ips::isIps(bytes);
}

int showPatchInfo(const QCommandLineParser &parser, const QString &path, QByteArrayView patch) {
    // Whatever lacks the BPS magic goes to the IPS reader unchecked, so callers ask isPatch first.
    return isBps(patch) ? showBps(parser, path, patch) : showIps(parser, path, patch);
}
