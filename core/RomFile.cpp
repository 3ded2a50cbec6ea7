#include "RomFile.h"

#include "EditorError.h"
#include "RomAccessFailure.h"
#include "RomHandle.h"

void DetectHeader(EditorState &state) {
    RomHandle rom(state.RomPath, "DetectHeader", RomHandle::LookFirst);
    if (rom.size() < 2)
        failRomAccess(ErrorNumber::InputPastEnd, "DetectHeader", state.RomPath,
                      QStringLiteral("είναι πολύ μικρό για εικόνα ROM (%1 byte)").arg(rom.size()));
    const QByteArray word = rom.read(0, 2);
    rom.close();

    // A copier puts a nonzero word in front and leaves 512 bytes over a whole number of KiB;
    // a headerless image starts with program code, so a nonzero word alone proves nothing.
    const bool nonzero = word[0] != '\0' || word[1] != '\0';
    const qint16 header =
        nonzero && rom.size() % 1024 == CopierHeaderSize ? CopierHeaderSize : qint16(0);

    const qint64 needed = header + MinimumImageSize;
    if (rom.size() < needed)
        failRomAccess(ErrorNumber::BadFileFormat, "DetectHeader", state.RomPath,
                      QStringLiteral("είναι πολύ μικρό για εικόνα ROM: έχει %1 byte, χρειάζονται "
                                     "τουλάχιστον %2")
                          .arg(rom.size())
                          .arg(needed));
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

void WriteRomBytes(const EditorState &state, const QList<WriteField> &fields) {
    RomHandle rom(state.RomPath, "WriteRomBytes");
    for (const WriteField &field : fields)
        rom.requireRange(qint64(state.HeaderSize) + field.address, field.bytes.size());
    for (const WriteField &field : fields)
        rom.write(qint64(state.HeaderSize) + field.address, field.bytes);
    rom.close();
}
