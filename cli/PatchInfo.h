#pragma once

#include <QByteArrayView>
#include <QCommandLineParser>
#include <QString>

// What a patch needs and gives, without applying it: `info PATCH`.

// BPS or IPS, told by the magic.
bool isPatch(QByteArrayView bytes);

// Shows the patch's format, the base image's size and CRC32 without a copier header, the
// target's, whether it covers a copier header, and its notes (--json: the same as an object);
// returns the exit status, or throws CliFailure for a patch that cannot be read.
int showPatchInfo(const QCommandLineParser &parser, const QString &path, QByteArrayView patch);
