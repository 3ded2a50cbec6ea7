#pragma once

#include "RomContents.h"
#include "RomFile.h"

#include <QList>
#include <QString>

#include <functional>

class RomHandle;

// The two commands that change a ROM (import and checksum --fix) write through one opening of
// the file layer that they hold: the file is read, judged and written in that opening, in
// place, never created, truncated or extended.

// Refuses an image whose internal header breaks the SNES rules, saying what each place held,
// unless the user said to go on; nothing is written then. Throws CliFailure.
void requireSnesImage(const QString &path, const RomContents &contents, bool unchecked);

// Writes the fields at the header size plus their addresses in order, then closes the opening.
// On a failure says which fields landed, by fieldName, and throws CliFailure.
void writeFields(RomHandle &rom, qint16 headerSize, const QList<WriteField> &fields,
                 const std::function<QString(qsizetype)> &fieldName);

// The option that lets a user who knows better write into a file that fails the check.
inline QString uncheckedOptionName() {
    return QStringLiteral("any-file");
}
