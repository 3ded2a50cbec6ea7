#pragma once

#include "EditorState.h"
#include "RomLayout.h"

#include <QByteArray>
#include <QList>

struct ReadField {
    RomAddress address;
    int count;
};

struct WriteField {
    RomAddress address;
    QByteArray bytes;
};

// Sets HeaderSize by the file's size (copierHeaderSize). Refuses a file that is not a regular
// file, cannot be opened for reading and writing, or is too short for the image.
void DetectHeader(EditorState &state);

// One opening of the file serves the whole list; each field is read at HeaderSize + address.
// Nothing past the end of the file is ever read: such a field fails the call.
QList<QByteArray> ReadRomBytes(const EditorState &state, const QList<ReadField> &fields);
// One field into the caller's buffer of count bytes: the same opening and checks, without the
// lists, for the read on every change of level.
void ReadRomBytes(const EditorState &state, RomAddress address, int count, char *into);

// Writes the fields in order within one opening of the file. Every field is checked against
// the file's size first, so a call that would extend the file writes nothing.
void WriteRomBytes(const EditorState &state, const QList<WriteField> &fields);
