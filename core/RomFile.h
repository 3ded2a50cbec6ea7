#pragma once

#include "EditorState.h"
#include "RomLayout.h"

#include <QByteArray>
#include <QList>

#include <sys/types.h>

struct ReadField {
    RomAddress address;
    int count;
};

struct WriteField {
    RomAddress address;
    QByteArray bytes;
};

// Sets HeaderSize to 512 when the first word is nonzero and the size is 512 over a whole
// KiB, else to 0. Refuses a file that is not a regular file, cannot be opened for reading
// and writing, or is too short for the image.
void DetectHeader(EditorState &state);

// One opening of the file serves the whole list; each field is read at HeaderSize + address.
// Nothing past the end of the file is ever read: such a field fails the call.
QList<QByteArray> ReadRomBytes(const EditorState &state, const QList<ReadField> &fields);

// Writes the fields in order within one opening of the file. Every field is checked against
// the file's size first, so a call that would extend the file writes nothing.
void WriteRomBytes(const EditorState &state, const QList<WriteField> &fields);

#ifdef _WIN32
// The Windows file handle (a HANDLE), opaque here so that callers need no Windows header.
using RomFileHandle = void *;
#else
using RomFileHandle = int;
#endif

// Seam for tests that inject failing or short writes; nullptr restores the real write. The
// function returns the bytes it moved, or -1 with errno set.
using RomWriteFunction = ssize_t (*)(RomFileHandle file, const void *buffer, size_t count,
                                     off_t offset);
void setRomWriteFunction(RomWriteFunction function);

// The real positioned write that the seam replaces, for test functions that wrap it.
ssize_t romWrite(RomFileHandle file, const void *buffer, size_t count, off_t offset);

// Seam for tests that inject a failing close; nullptr restores the real close. The function
// returns 0, or -1 with errno set.
using RomCloseFunction = int (*)(RomFileHandle file);
void setRomCloseFunction(RomCloseFunction function);

// The real close that the seam replaces, for test functions that wrap it.
int romClose(RomFileHandle file);
