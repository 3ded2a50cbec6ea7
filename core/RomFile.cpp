/*
 * Reads and writes fields of the ROM image, opening and closing the file within each call.
 * DetectHeader must have run for the current RomPath first, since the other calls add the
 * HeaderSize it stores to every address.
 */
#include "RomFile.h"

#include "RomFailure.h"
#include "RomHandle.h"

void DetectHeader(EditorState &state) {
    RomHandle rom(state.RomPath, "DetectHeader", RomHandle::LookFirst);
    rom.close();
    // The size was taken at opening, so it is still valid after the close. HeaderSize is set last:
    // a refusal leaves the state as it was.
    const qint16 header = copierHeaderSize(rom.size());
    const qint64 needed = header + MinimumImageSize;
    if (rom.size() < needed)
        refuseSize("DetectHeader", RomFailure::TooShortForImage, state.RomPath, rom.size(), needed);
    state.HeaderSize = header;
}

QList<QByteArray> ReadRomBytes(const EditorState &state, const QList<ReadField> &fields) {
    RomHandle rom(state.RomPath, "ReadRomBytes");
    QList<QByteArray> result;
    result.reserve(fields.size());
    for (const ReadField &field : fields)
        result.append(rom.read(qint64(state.HeaderSize) + field.address, field.count));
    rom.close();
    return result;
}

void ReadRomBytes(const EditorState &state, RomAddress address, int count, char *into) {
    RomHandle rom(state.RomPath, "ReadRomBytes");
    rom.read(qint64(state.HeaderSize) + address, count, into);
    rom.close();
}

void WriteRomBytes(const EditorState &state, const QList<WriteField> &fields) {
    RomHandle rom(state.RomPath, "WriteRomBytes");
    for (const WriteField &field : fields)
        rom.requireRange(qint64(state.HeaderSize) + field.address, field.bytes.size(),
                         RomFailure::Write);
    // Starts only once every range has passed. A system failure here can still leave earlier
    // fields written, as nothing is rolled back.
    for (const WriteField &field : fields)
        rom.write(qint64(state.HeaderSize) + field.address, field.bytes);
    rom.close();
}
