#pragma once

#include <QByteArray>
#include <QString>

// Writes a file that a command makes (a patch, a patched image, a level text, a picture):
// through a new temporary file in the same folder, renamed over the name only when complete, so
// that a failure leaves no half file. An existing name is refused unless replace is set; a
// folder, a FIFO or a device is refused always, before anything is opened. Throws CliFailure.
void writeOutputFile(const QString &path, const QByteArray &bytes, bool replace);
