#pragma once

#include "RomContents.h"

#include <QString>

// The files a command reads, where "-" is standard input: a ROM image, a patch or notes read
// whole from a pipe as from a file, with the same copier-header rule and the same limit. A
// file is read through the editor's file layer (RomContents.h). Throws CliFailure or
// EditorError.
RomImage readInputImage(const QString &path, qint64 limit = MaximumImageFileSize);
RomContents readInputContents(const QString &path);

// Standard input for "-", the path otherwise, as a message names it.
QString inputName(const QString &path);

class QFile;
// Everything a stream holds up to its end, or limit + 1 bytes when it holds more: a pipe hands
// its bytes over a buffer at a time, so one read is not all of it. A read that fails is
// refused, naming the stream as path.
QByteArray readStream(QFile &stream, const QString &path, qint64 limit);
