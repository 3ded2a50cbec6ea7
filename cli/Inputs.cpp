/*
 * Gives commands one way to read an image from a path or from "-". Paths go straight to the ROM
 * file functions; standard input is switched to binary, gathered by readStream and given its
 * header size here, so both routes yield the same types.
 */
#include "Inputs.h"

#include "CliFailure.h"
#include "Console.h"
#include "NewFile.h"
#include "SystemError.h"
#include "Text.h"

#include <QFile>

namespace {

bool isStandardInput(const QString &path) {
    return path == QLatin1String("-");
}

} // namespace

QByteArray readStream(QFile &stream, const QString &path, qint64 limit) {
    QByteArray bytes;
    for (;;) {
        // Asks only for what is still missing up to limit + 1: with a limit of 10 and 4 bytes
        // held, it asks for 7.
        const QByteArray part = stream.read(limit + 1 - bytes.size());
        if (part.isEmpty()) {
            // An empty part means either the end or a failure, and only the stream's error tells
            // them apart.
            if (stream.error() == QFileDevice::NoError)
                return bytes;
            // Windows ends a pipe whose writer is gone with a failed read: that is its end.
            const RomSystemError error = lastSystemError();
            if (endsThePipe(error))
                return bytes;
            refuse(Text::tr("%1: reading failed: %2")
                       .arg(inputName(path), causeWords(systemCause(error), error,
                                                        Text::language(), AccessKind::Reading)));
        }
        bytes += part;
        if (bytes.size() > limit)
            return bytes;
    }
}

QString inputName(const QString &path) {
    return isStandardInput(path) ? Text::tr("standard input") : shown(path);
}

RomImage readInputImage(const QString &path, qint64 limit) {
    if (!isStandardInput(path))
        return readRomImage(path, limit);
    QFile in;
    // Must come before the first read, or bytes would already have been translated.
    Console::useBinaryInput();
    if (!in.open(stdin, QIODevice::ReadOnly))
        refuse(Text::tr("standard input cannot be read"));
    RomImage image;
    image.path = path;
    // One byte past the limit tells a stream that is too long, without reading all of it.
    image.bytes = readStream(in, path, limit);
    if (image.bytes.size() > limit)
        refuse(Text::tr("%1: larger than %2 bytes, too large to read").arg(inputName(path)).arg(limit));
    // Worked out from the total length, which is known only once the stream has ended.
    image.headerSize = copierHeaderSize(image.bytes.size());
    return image;
}

RomContents readInputContents(const QString &path) {
    return isStandardInput(path) ? romContentsOf(readInputImage(path)) : readRomContents(path);
}
