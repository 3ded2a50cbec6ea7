#include "RomAccess.h"

#include "CliFailure.h"
#include "EditorError.h"
#include "FailureText.h"
#include "LevelRecords.h"
#include "RomFile.h"
#include "Text.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A read-only opening that refuses a missing path and anything but a regular file before it
// opens it, so that a FIFO or a device is never opened at all.
class ReadOnlyRom {
public:
    explicit ReadOnlyRom(const QString &path)
        : mFile(path) {
        // One stat answers both questions for the regular file that is nearly always given.
        const QFileInfo info(path);
        if (!info.isFile())
            refuse(info.exists() ? FailureText::notRegular(path) : FailureText::missing(path));
        if (!mFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            refuse(FailureText::cannotRead(path, mFile.errorString()));
        mSize = mFile.size();
    }

    qint64 size() const { return mSize; }

    QByteArray read(qint64 offset, qint64 count) {
        if (offset != mFile.pos() && !mFile.seek(offset))
            refuse(FailureText::cannotRead(mFile.fileName(), mFile.errorString()));
        QByteArray bytes = mFile.read(count);
        if (bytes.size() != count)
            refuse(FailureText::cannotRead(mFile.fileName(), mFile.errorString().isEmpty()
                                                                  ? Text::tr("it ended early")
                                                                  : mFile.errorString()));
        return bytes;
    }

private:
    QFile mFile;
    qint64 mSize = 0;
};

} // namespace

qint16 copierHeaderSize(QByteArrayView firstWord, qint64 fileSize) {
    // The editor's rule: a copier puts a nonzero word in front and leaves 512 bytes over a
    // whole number of KiB; a headerless image starts with program code, so a nonzero word alone
    // proves nothing.
    const bool nonzero = firstWord.size() == 2 && (firstWord[0] != '\0' || firstWord[1] != '\0');
    return nonzero && fileSize % 1024 == CopierHeaderSize ? CopierHeaderSize : qint16(0);
}

RomFile readRomFile(const QString &path) {
    ReadOnlyRom rom(path);
    RomFile file;
    file.path = path;
    file.bytes = rom.read(0, rom.size());
    file.headerSize = copierHeaderSize(QByteArrayView(file.bytes).first(qMin<qsizetype>(2, file.bytes.size())),
                                       file.bytes.size());
    return file;
}

RomContents readRomContents(const QString &path) {
    ReadOnlyRom rom(path);
    RomContents contents;
    // The header word, the group size, the guide line and the whole level table (100 records on
    // their 35-byte step) lie in the first 52 KB, with a copier header or without: one read
    // from the start brings them all. The two values further on are read where they are.
    constexpr qint64 TableEnd = LevelTableBase + qint64(LevelStride) * (LevelCount - 1) + LevelRecordSize;
    static_assert(GroupSizeAddress < TableEnd && TrackingAddress < TableEnd);
    const QByteArray head = rom.read(0, qMin(rom.size(), CopierHeaderSize + TableEnd));
    contents.headerSize = copierHeaderSize(QByteArrayView(head).first(qMin<qsizetype>(2, head.size())), rom.size());
    const qint64 needed = contents.headerSize + MinimumImageSize;
    if (rom.size() < needed)
        refuse(FailureText::tooSmall(path, rom.size(), needed));
    const qsizetype h = contents.headerSize;
    for (int level = 1; level <= LevelCount; ++level) {
        LevelRecord record;
        const qsizetype at = h + qsizetype(levelAddress(level));
        for (int j = 1; j <= LevelRecordSize; ++j)
            record[j] = quint8(head[at + j - 1]);
        contents.levels[std::size_t(level)] = UnpackLevelRecord(record);
    }
    contents.values.groupSize = quint8(head[h + GroupSizeAddress]);
    contents.values.tracking = quint8(head[h + TrackingAddress]);
    contents.values.bossHits = quint8(rom.read(h + BossHitsAddress, 1)[0]);
    contents.values.credits = quint8(rom.read(h + CreditsAddress, 1)[0]);
    return contents;
}

QList<RomWrite> fieldsFor(const LevelSet &set) {
    QList<RomWrite> fields;
    for (const auto &[level, cells] : set.levels) {
        const LevelRecord record = PackLevelCells(cells);
        fields.append({levelAddress(level), QByteArray(reinterpret_cast<const char *>(record.bytes.data()),
                                                       LevelRecordSize)});
    }
    auto value = [&](RomAddress address, const std::optional<quint8> &v) {
        if (v)
            fields.append({address, QByteArray(1, char(*v))});
    };
    value(GroupSizeAddress, set.groupSize);
    value(TrackingAddress, set.tracking);
    value(CreditsAddress, set.credits);
    value(BossHitsAddress, set.bossHits);
    return fields;
}

void writeRomFields(const QString &path, qint16 readHeader, const QList<RomWrite> &fields,
                    const std::function<QString(qsizetype)> &fieldName) {
    EditorState state;
    state.RomPath = path;
    try {
        DetectHeader(state);
    } catch (const EditorError &error) {
        refuse(Text::tr("%1; nothing was written").arg(FailureText::fromEditorError(error, path)));
    }
    if (state.HeaderSize != readHeader)
        refuse(Text::tr("%1: the file changed while it was read; nothing was written")
                   .arg(shown(path)));
    try {
        WriteRomBytes(state, fields);
    } catch (const EditorError &error) {
        // The file layer stops at the first failed write and says how many of the writes
        // before it completed, and how many bytes of the failing one moved.
        const RomFailure *failure = error.romFailure();
        const QString reason = FailureText::fromEditorError(error, path);
        if (!failure || (failure->transfersDone == 0 && failure->bytesDone == 0))
            refuse(Text::tr("%1; nothing was written").arg(reason));
        if (failure->step == RomFailure::Close)
            refuse(Text::tr("%1; all the writes were made before closing failed, so the system "
                            "may not have kept them all")
                       .arg(reason));
        QStringList landed;
        QStringList missing;
        for (qsizetype i = 0; i < fields.size(); ++i)
            (i < failure->transfersDone ? landed : missing).append(fieldName(i));
        if (failure->bytesDone > 0 && failure->transfersDone < fields.size())
            missing[0] = Text::tr("%1 (%2 of its %3 bytes written)")
                             .arg(missing[0])
                             .arg(failure->bytesDone)
                             .arg(fields[failure->transfersDone].bytes.size());
        refuse(Text::tr("%1; in the file now: %2; not written: %3")
                   .arg(reason,
                        landed.isEmpty() ? Text::tr("none") : landed.join(QStringLiteral(", ")),
                        missing.join(QStringLiteral(", "))));
    }
}
