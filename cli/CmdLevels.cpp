#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "Crc32.h"
#include "EditorError.h"
#include "FailureText.h"
#include "LevelRecords.h"
#include "Json.h"
#include "LevelText.h"
#include "NewFile.h"
#include "OutputFile.h"
#include "Inputs.h"
#include "RomContents.h"
#include "RomHandle.h"
#include "RomWrites.h"
#include "SystemError.h"
#include "Text.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QFileInfo>

#include <cstring>
#include <optional>
#include <set>

namespace {

// "1-10,15,90-100": levels and ranges of levels, each 1..100.
std::set<int> levelRange(const QString &text) {
    std::set<int> levels;
    const auto bad = [&] {
        refuse(Text::tr("--levels «%1»: expected levels 1 to 100 such as 1-10,15,90-100")
                   .arg(text));
    };
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        if (ends.size() > 2)
            bad();
        bool ok1 = false;
        bool ok2 = false;
        const int first = ends[0].toInt(&ok1);
        const int last = ends.size() == 2 ? ends[1].toInt(&ok2) : first;
        if (!ok1 || (ends.size() == 2 && !ok2) || first < 1 || last > LevelCount || first > last ||
            ends[0].trimmed() != ends[0] || ends.last().trimmed() != ends.last())
            bad();
        for (int level = first; level <= last; ++level)
            levels.insert(level);
    }
    return levels;
}

// Levels in order as "1, 5, 7-100".
QString rangeText(const QList<int> &levels) {
    QStringList parts;
    for (qsizetype i = 0; i < levels.size();) {
        qsizetype j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1)
            ++j;
        parts.append(j == i ? QString::number(levels[i])
                            : QStringLiteral("%1-%2").arg(levels[i]).arg(levels[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

LevelSet setOf(const RomContents &rom, const std::set<int> &levels) {
    LevelSet set;
    LevelText::setValues(set, rom.values);
    for (int level : levels)
        set.levels.emplace(level, rom.levels[std::size_t(level)]);
    return set;
}

// The values the text leaves out because the editor would hold them otherwise.
QList<QByteArray> leftOutNotes(const GameValues &values) {
    QList<QByteArray> notes;
    for (const GameValueInfo &value : GameValueTable)
        if (!value.holds(values[value.value]))
            notes.append(QByteArray(value.key) + ": the ROM holds " +
                         QByteArray::number(values[value.value]) + ", outside " +
                         QByteArray::number(value.lowest) + "-" +
                         QByteArray::number(value.highest) + "; left out, so that importing keeps it");
    return notes;
}

QByteArray readTextFile(const QString &path) {
    // A level text of all 100 levels is about 16 KB; anything far larger is not one.
    constexpr qint64 Limit = 16 * 1024 * 1024;
    const auto tooLarge = [&] {
        refuse(Text::tr("%1: larger than 16 MiB, not a level text").arg(inputName(path)));
    };
    QFile file;
    if (path == QLatin1String("-")) {
        Console::useBinaryInput();
        if (!file.open(stdin, QIODevice::ReadOnly))
            refuse(Text::tr("standard input cannot be read"));
    } else {
        // A regular file, nearly always: one read-only opening of the file layer, read at its
        // size. A FIFO is looked at first, never opened twice: a writer that sees its reader go
        // would lose what it writes.
        const QFileInfo info(path);
        if (info.isFile() || !info.exists()) {
            RomHandle text(path, "import", RomHandle::OpenDirectly, RomHandle::ReadOnly);
            if (text.size() > Limit)
                tooLarge();
            const QByteArray bytes = text.read(0, int(text.size()));
            text.close();
            return bytes;
        }
        if (info.isDir())
            refuse(Text::tr("%1: a folder, not a level text").arg(shown(path)));
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            const RomSystemError error = lastSystemError();
            refuse(Text::tr("%1: cannot be opened for reading: %2")
                       .arg(shown(path), causeWords(systemCause(error), error, Text::language(),
                                                    AccessKind::Reading)));
        }
    }
    // A pipe or standard input until its end, up to the limit.
    const QByteArray bytes = readStream(file, path, Limit);
    if (bytes.size() > Limit)
        tooLarge();
    return bytes;
}

QString valueText(const GameValueInfo &value, quint8 byte) {
    return QString::fromLatin1(LevelText::valueText(value, byte));
}

// The cells of a level that differ, as "18: 7 -> 2, 20: 7 -> 5".
QString cellChanges(const LevelCellArray &from, const LevelCellArray &to) {
    static constexpr char digits[] = "0123456789ABCDEF";
    QByteArray changes;
    for (int cell = 1; cell <= LevelCellCount; ++cell) {
        if (from[cell] == to[cell])
            continue;
        if (!changes.isEmpty())
            changes += ", ";
        changes += QByteArray::number(cell);
        changes += ": ";
        changes += digits[from[cell] & 0x0F];
        changes += " -> ";
        changes += digits[to[cell] & 0x0F];
    }
    return QString::fromLatin1(changes);
}

// A level's changed cells for --json: each cell's number and its codes before and after.
QJsonArray cellsJson(const LevelCellArray &from, const LevelCellArray &to) {
    QJsonArray cells;
    for (int cell = 1; cell <= LevelCellCount; ++cell)
        if (from[cell] != to[cell])
            cells.append(QJsonObject{{QStringLiteral("cell"), cell},
                                     {QStringLiteral("from"), from[cell]},
                                     {QStringLiteral("to"), to[cell]}});
    return cells;
}

// The level's rows of b, each row that differs from a followed by a's row as a comment; the
// result reads back as a level text.
QString levelBlock(int level, const LevelCellArray &a, const LevelCellArray &b) {
    const QList<QByteArray> rowsA = LevelText::levelRows(a).split('\n');
    const QList<QByteArray> rowsB = LevelText::levelRows(b).split('\n');
    QString out = QStringLiteral("\nlevel %1\n# cells %2\n")
                      .arg(level)
                      .arg(cellChanges(a, b));
    for (qsizetype r = 0; r < 9; ++r) {
        out += QString::fromLatin1(rowsB[r]);
        if (rowsA[r] != rowsB[r])
            out += QStringLiteral("   # was ") + QString::fromLatin1(rowsA[r].trimmed());
        out += QLatin1Char('\n');
    }
    return out;
}

struct ValueChange {
    const GameValueInfo *value;
    quint8 from;
    quint8 to;
};

QList<ValueChange> valueChanges(const GameValues &a, const SomeGameValues &b) {
    QList<ValueChange> changes;
    for (const GameValueInfo &value : GameValueTable)
        if (const std::optional<quint8> &to = b[value.value]; to && a[value.value] != *to)
            changes.append({&value, a[value.value], *to});
    return changes;
}

// The bytes of the two images that neither a level record nor a value holds, where they
// differ: how many, and the first one's offset in the image.
struct OtherBytes {
    qint64 count = 0;
    qint64 first = -1;
};

OtherBytes otherDifferences(QByteArrayView a, QByteArrayView b) {
    QByteArray ours(a.size(), '\0');
    for (int level = 1; level <= LevelCount; ++level)
        std::memset(ours.data() + levelAddress(level), 1, LevelRecordSize);
    for (const GameValueInfo &value : GameValueTable)
        ours[qsizetype(value.address)] = 1;
    OtherBytes other;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i] || ours[i])
            continue;
        if (other.first < 0)
            other.first = i;
        ++other.count;
    }
    return other;
}


} // namespace

int runExport(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString &path = arguments[0];
    std::set<int> levels;
    if (parser.isSet(QStringLiteral("levels")))
        levels = levelRange(parser.value(QStringLiteral("levels")));
    else
        for (int level = 1; level <= LevelCount; ++level)
            levels.insert(level);
    // The whole image's CRC32 heads the text: a change anywhere in it shows in a comparison of
    // two texts (git diff through this command), not only a change of a level.
    RomContents rom;
    quint32 imageCrc = 0;
    if (path == QLatin1String("-")) {
        const RomImage file = readInputImage(path);
        rom = romContentsOf(file);
        imageCrc = crc32(file.image());
    } else {
        // One opening: the game's data, then the image summed a part at a time, so that no
        // buffer of the image's size is ever made.
        RomHandle handle(path, "export", RomHandle::LookFirst, RomHandle::ReadOnly);
        rom = readRomContents(handle);
        QByteArray part(256 * 1024, Qt::Uninitialized);
        for (qint64 at = rom.headerSize; at < handle.size(); at += part.size()) {
            const int count = int(qMin<qint64>(part.size(), handle.size() - at));
            handle.read(at, count, part.data());
            imageCrc = crc32(QByteArrayView(part).first(count), imageCrc);
        }
        handle.close();
    }
    QList<QByteArray> notes{"image CRC32 " +
                            QByteArray::number(imageCrc, 16).rightJustified(8, '0').toUpper() +
                            ", " + QByteArray::number(rom.imageSize()) + " bytes"};
    notes += leftOutNotes(rom.values);
    const QByteArray text = LevelText::write(setOf(rom, levels), notes);
    if (parser.isSet(QStringLiteral("output"))) {
        writeOutputFile({parser.value(QStringLiteral("output")), parser.isSet(QStringLiteral("force")),
                         {path}, {}},
                        text);
    } else {
        // A failed write is worded with its cause by the dispatcher, as for every command.
        Console::outBytes(text);
    }
    return ExitStatus::Done;
}

int runImport(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString &romPath = arguments[0];
    const QString &textPath = arguments[1];
    const QByteArray text = readTextFile(textPath);
    LevelSet set;
    try {
        set = LevelText::read(text);
    } catch (const LevelTextError &error) {
        refuse(Text::tr("%1:%2:%3: %4; nothing was written to %5")
                   .arg(inputName(textPath))
                   .arg(error.line)
                   .arg(error.column)
                   .arg(error.reason, shown(romPath)));
    }
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    if (romPath == QLatin1String("-"))
        refuse(Text::tr("import writes into the ROM file in place: the ROM cannot be standard input"));
    // One opening reads the ROM, judges it and writes what changed; a dry run only reads.
    std::optional<RomHandle> rom;
    RomContents contents;
    try {
        rom.emplace(romPath, "import", RomHandle::LookFirst,
                    dryRun ? RomHandle::ReadOnly : RomHandle::ReadWrite);
        contents = readRomContents(*rom);
    } catch (const EditorError &error) {
        refuse(Text::tr("%1; nothing was written").arg(FailureText::fromEditorError(error, romPath)));
    }
    requireSnesImage(romPath, contents, parser.isSet(uncheckedOptionName()));

    // Only what differs is written: a text that matches the ROM leaves the file untouched.
    QList<int> changedLevels;
    // The levels' fields in order, then the values'.
    QList<WriteField> fields;
    fields.reserve(qsizetype(set.levels.size()) + GameValueCount);
    // The changed records side by side in one buffer, each field a view of its 34 bytes: at most
    // 100 records, so the buffer never moves while the fields point into it.
    QByteArray records(qsizetype(LevelCount) * LevelRecordSize, Qt::Uninitialized);
    QString report;
    for (const auto &[level, cells] : set.levels) {
        const LevelCellArray &was = contents.levels[std::size_t(level)];
        if (was == cells)
            continue;
        // The cells one by one for a dry run, where they are to be looked at; a count otherwise.
        if (dryRun)
            report += Text::tr("level %1: cells %2\n").arg(level).arg(cellChanges(was, cells));
        const LevelRecord record = PackLevelCells(cells);
        char *at = records.data() + changedLevels.size() * LevelRecordSize;
        std::memcpy(at, record.bytes.data(), LevelRecordSize);
        fields.append({levelAddress(level), QByteArray::fromRawData(at, LevelRecordSize)});
        changedLevels.append(level);
    }
    const QList<ValueChange> changedValues = valueChanges(contents.values, set.values);
    for (const ValueChange &change : changedValues) {
        report += Text::tr("%1: %2 -> %3\n")
                      .arg(QLatin1String(change.value->key), valueText(*change.value, change.from),
                           valueText(*change.value, change.to));
        fields.append({change.value->address, QByteArray(1, char(change.to))});
    }
    if (!changedLevels.isEmpty() && !dryRun)
        report.prepend((changedLevels.size() == 1 ? Text::tr("level %1\n") : Text::tr("levels %1\n"))
                           .arg(rangeText(changedLevels)));
    // Writes what changed, or for a dry run nothing, in the opening that read the ROM; the
    // fields are named only when a write fails, to say which landed.
    const auto finish = [&] {
        if (dryRun || fields.isEmpty()) {
            rom->close();
            return;
        }
        writeFields(*rom, contents.headerSize, fields, [&](qsizetype i) {
            return i < changedLevels.size()
                       ? Text::tr("level %1").arg(changedLevels[i])
                       : QString::fromLatin1(changedValues[i - changedLevels.size()].value->key);
        });
    };
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject object = Json::document("import");
        object.insert(QStringLiteral("rom"), shown(romPath));
        object.insert(QStringLiteral("dryRun"), dryRun);
        QJsonArray levels;
        for (const int level : changedLevels)
            levels.append(QJsonObject{
                {QStringLiteral("level"), level},
                {QStringLiteral("cells"),
                 cellsJson(contents.levels[std::size_t(level)], set.levels.at(level))}});
        QJsonArray values;
        for (const ValueChange &change : changedValues)
            values.append(QJsonObject{{QStringLiteral("key"), QLatin1String(change.value->key)},
                                      {QStringLiteral("from"), change.from},
                                      {QStringLiteral("to"), change.to}});
        object.insert(QStringLiteral("levels"), levels);
        object.insert(QStringLiteral("values"), values);
        finish();
        Json::print(object);
        return ExitStatus::Done;
    }
    finish();
    if (fields.isEmpty()) {
        Console::report(Text::tr("%1: nothing to change\n").arg(shown(romPath)));
        return ExitStatus::Done;
    }
    Console::report((dryRun ? Text::tr("%1: would change:\n") : Text::tr("%1: changed:\n"))
                     .arg(shown(romPath)) +
                 report);
    return ExitStatus::Done;
}

int runDiff(const QCommandLineParser &parser, const QStringList &arguments) {
    const RomImage fileA = readInputImage(arguments[0]);
    const RomImage fileB = readInputImage(arguments[1]);
    const RomContents a = romContentsOf(fileA);
    const RomContents b = romContentsOf(fileB);
    SomeGameValues bValues;
    for (const GameValueInfo &value : GameValueTable)
        bValues[value.value] = b.values[value.value];
    QString out;
    for (const ValueChange &change : valueChanges(a.values, bValues))
        out += QStringLiteral("%1 %2   # was %3\n")
                   .arg(QLatin1String(change.value->key), valueText(*change.value, change.to),
                        valueText(*change.value, change.from));
    for (int level = 1; level <= LevelCount; ++level) {
        const LevelCellArray &cellsA = a.levels[std::size_t(level)];
        const LevelCellArray &cellsB = b.levels[std::size_t(level)];
        if (cellsA == cellsB)
            continue;
        out += levelBlock(level, cellsA, cellsB);
    }
    // What the text cannot show is said in comments, so that it still reads as a level text.
    QString elsewhere;
    if (fileA.image().size() != fileB.image().size()) {
        elsewhere = Text::tr("# the images differ in size: %1 and %2 bytes without a copier header\n")
                        .arg(fileA.image().size())
                        .arg(fileB.image().size());
    } else if (const OtherBytes other = otherDifferences(fileA.image(), fileB.image());
               other.count > 0) {
        elsewhere = (other.count == 1
                         ? Text::tr("# the images also differ in %1 byte outside the levels and "
                                    "values, at 0x%2\n")
                         : Text::tr("# the images also differ in %1 bytes outside the levels and "
                                    "values, the first at 0x%2\n"))
                        .arg(other.count)
                        .arg(QString::number(other.first, 16).toUpper());
    }
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject object = Json::document("diff");
        object.insert(QStringLiteral("a"), shown(arguments[0]));
        object.insert(QStringLiteral("b"), shown(arguments[1]));
        QJsonArray values;
        for (const ValueChange &change : valueChanges(a.values, bValues))
            values.append(QJsonObject{{QStringLiteral("key"), QLatin1String(change.value->key)},
                                      {QStringLiteral("from"), change.from},
                                      {QStringLiteral("to"), change.to}});
        QJsonArray levels;
        for (int level = 1; level <= LevelCount; ++level)
            if (a.levels[std::size_t(level)] != b.levels[std::size_t(level)])
                levels.append(QJsonObject{
                    {QStringLiteral("level"), level},
                    {QStringLiteral("cells"),
                     cellsJson(a.levels[std::size_t(level)], b.levels[std::size_t(level)])}});
        object.insert(QStringLiteral("values"), values);
        object.insert(QStringLiteral("levels"), levels);
        object.insert(QStringLiteral("imageSizes"),
                      QJsonArray{fileA.image().size(), fileB.image().size()});
        const OtherBytes other = fileA.image().size() == fileB.image().size()
                                     ? otherDifferences(fileA.image(), fileB.image())
                                     : OtherBytes{};
        object.insert(QStringLiteral("otherBytes"),
                      QJsonObject{{QStringLiteral("count"), other.count},
                                  {QStringLiteral("first"), other.first}});
        const bool same = out.isEmpty() && elsewhere.isEmpty();
        object.insert(QStringLiteral("same"), same);
        Json::print(object);
        return same ? ExitStatus::Done : ExitStatus::Differs;
    }
    if (out.isEmpty() && elsewhere.isEmpty()) {
        Console::report(Text::tr("# %1 and %2: the levels and the values are the same\n")
                         .arg(shown(arguments[0]), shown(arguments[1])));
        return ExitStatus::Done;
    }
    if (!Console::quiet())
        Console::out(QStringLiteral("# %1 -> %2\n").arg(shown(arguments[0]), shown(arguments[1])) +
                     elsewhere + out);
    return ExitStatus::Differs;
}
