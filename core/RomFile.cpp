#include "RomFile.h"

#include "RomFailure.h"
#include "RomHandle.h"

namespace {

[[noreturn]] void refuseTooShort(const QString &path, RomFailure::Kind kind, qint64 size,
                                 qint64 needed) {
    RomFailure failure;
    failure.kind = kind;
    failure.path = path;
    failure.step = RomFailure::Read;
    failure.size = size;
    failure.needed = needed;
    failRom("DetectHeader", failure);
}

} // namespace

void DetectHeader(EditorState &state) {
    RomHandle rom(state.RomPath, "DetectHeader", RomHandle::LookFirst);
    if (rom.size() < 2)
        refuseTooShort(state.RomPath, RomFailure::TooShort, rom.size(), 2);
    const QByteArray word = rom.read(0, 2);
    rom.close();

    // A copier puts a nonzero word in front and leaves 512 bytes over a whole number of KiB;
    // a headerless image starts with program code, so a nonzero word alone proves nothing.
    const bool nonzero = word[0] != '\0' || word[1] != '\0';
    const qint16 header =
        nonzero && rom.size() % 1024 == CopierHeaderSize ? CopierHeaderSize : qint16(0);

    const qint64 needed = header + MinimumImageSize;
    if (rom.size() < needed)
        refuseTooShort(state.RomPath, RomFailure::TooShortForImage, rom.size(), needed);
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
        rom.requireRange(qint64(state.HeaderSize) + field.address, field.bytes.size(),
                         RomFailure::Write);
    for (const WriteField &field : fields)
        rom.write(qint64(state.HeaderSize) + field.address, field.bytes);
    rom.close();
}
