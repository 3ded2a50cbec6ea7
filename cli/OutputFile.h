#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes a file that a command makes (a patch, a patched image, a level text, a picture):
// through a new file beside its name, flushed and renamed over the name only when complete, so
// that a failure leaves no half file and the old one as it was. A write goes only where the
// user means it:
// - an existing name is replaced only with replace (--force);
// - a folder, a FIFO, a device or a link to nothing is refused always, before anything is
//   opened; a link to a regular file writes that file, which keeps its link;
// - the file of any input (by its path, a link or a hard link to it) is refused whatever
//   replace says, but for mayReplace, an input that the command replaces by design.
// Throws CliFailure.
struct OutputTarget {
    QString path;
    bool replace = false;
    QStringList inputs;
    QString mayReplace;
};

void writeOutputFile(const OutputTarget &target, const QByteArray &bytes);
