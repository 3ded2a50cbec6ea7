#pragma once

#include "EditorState.h"
#include "LevelText.h"
#include "RomFile.h"
#include "RomLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <functional>

// Every use of the editor's file layer and of its header rule lives here. Reading goes through
// a read-only opening, so that a write-protected clean image can be read; writing goes through
// the editor's own WriteRomBytes, with its promises: the existing file changed in place, never
// created, truncated or extended, and anything but a regular file refused before it is opened.

// Bytes to write at an address of the image: the file layer's own field, handed to it as it is.
using RomWrite = WriteField;

// A whole ROM file, read once.
struct RomFile {
    QString path;
    QByteArray bytes;
    qint16 headerSize = 0;

    QByteArrayView header() const { return QByteArrayView(bytes).first(headerSize); }
    QByteArrayView image() const { return QByteArrayView(bytes).sliced(headerSize); }
};

// The 100 levels (index 1..100) and the four values of a ROM.
struct RomContents {
    std::array<LevelCellArray, LevelCount + 1> levels{};
    GameValues values;
    qint16 headerSize = 0;
};

// The editor's header rule on a file's first two bytes and its size.
qint16 copierHeaderSize(QByteArrayView firstWord, qint64 fileSize);

// Reads the whole file; any size is accepted (an image for a patch need not be this game's).
RomFile readRomFile(const QString &path);

// Reads only the 100 records and the four values, refusing a file too short for the image.
RomContents readRomContents(const QString &path);

// A level text's levels and values as the fields that write them.
QList<RomWrite> fieldsFor(const LevelSet &set);

// Writes the fields through the editor's file layer, in one opening, after its own header
// detection; a header that disagrees with readHeader (the file changed meanwhile) writes nothing.
// On failure, reads the fields back to say which landed, and throws CliFailure.
void writeRomFields(const QString &path, qint16 readHeader, const QList<RomWrite> &fields,
                    const std::function<QString(qsizetype)> &fieldName);
