#include "CliFailure.h"
#include "Commands.h"
#include "LevelRecords.h"
#include "Console.h"
#include "LevelText.h"
#include "OutputFile.h"
#include "RomAccess.h"
#include "Text.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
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
    if (values.groupSize < 1 || values.groupSize > 9)
        notes.append(QByteArray(LevelText::GroupSizeName) + ": the ROM holds " +
                     QByteArray::number(values.groupSize) +
                     ", outside 1-9; left out, so that importing keeps it");
    if (values.tracking > 1)
        notes.append(QByteArray(LevelText::TrackingName) + ": the ROM holds " +
                     QByteArray::number(values.tracking) +
                     ", neither 0 nor 1; left out, so that importing keeps it");
    return notes;
}

QByteArray readTextFile(const QString &path) {
    if (path == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            refuse(Text::tr("standard input cannot be read"));
        return in.readAll();
    }
    // One stat answers for the regular file that is nearly always given.
    const QFileInfo info(path);
    if (!info.isFile() && !info.exists())
        refuse(Text::tr("%1: no such file").arg(shown(path)));
    if (!info.isFile() && info.isDir())
        refuse(Text::tr("%1: a folder, not a level text").arg(shown(path)));
    QFile file(path);
    // A regular file is read at its size in one read, without Qt's buffer; a pipe through the
    // buffer, which reads until the end.
    if (!file.open(info.isFile() ? QIODevice::ReadOnly | QIODevice::Unbuffered : QIODevice::ReadOnly))
        refuse(Text::tr("%1: cannot be read: %2").arg(shown(path), file.errorString()));
    // A level text of all 100 levels is about 16 KB; anything far larger is not one.
    constexpr qint64 Limit = 16 * 1024 * 1024;
    if (info.size() > Limit)
        refuse(Text::tr("%1: larger than 16 MiB, not a level text").arg(shown(path)));
    // A regular file is read at its size; a pipe until its end, up to the same limit.
    QByteArray bytes = info.isFile() ? file.read(info.size()) : file.read(Limit + 1);
    if (bytes.size() > Limit)
        refuse(Text::tr("%1: larger than 16 MiB, not a level text").arg(shown(path)));
    return bytes;
}

QString valueText(const char *name, int value) {
    if (QByteArrayView(name) == QByteArrayView(LevelText::TrackingName) && value <= 1)
        return QString::fromLatin1(value ? "yes" : "no");
    return QString::number(value);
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
    const char *name;
    int from;
    int to;
};

QList<ValueChange> valueChanges(const GameValues &a, const LevelSet &b) {
    QList<ValueChange> changes;
    auto check = [&](const char *name, quint8 from, const std::optional<quint8> &to) {
        if (to && from != *to)
            changes.append({name, from, *to});
    };
    check(LevelText::GroupSizeName, a.groupSize, b.groupSize);
    check(LevelText::TrackingName, a.tracking, b.tracking);
    check(LevelText::CreditsName, a.credits, b.credits);
    check(LevelText::BossHitsName, a.bossHits, b.bossHits);
    return changes;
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
    const RomContents rom = readRomContents(path);
    const QByteArray text = LevelText::write(setOf(rom, levels), leftOutNotes(rom.values));
    if (parser.isSet(QStringLiteral("output"))) {
        writeOutputFile(parser.value(QStringLiteral("output")), text,
                        parser.isSet(QStringLiteral("force")));
    } else if (!Console::outBytes(text)) {
        refuse(Text::tr("%1: the text could not be written to standard output").arg(shown(path)));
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
                   .arg(textPath == QLatin1String("-") ? Text::tr("standard input") : shown(textPath))
                   .arg(error.line)
                   .arg(error.column)
                   .arg(error.reason, shown(romPath)));
    }
    const RomContents rom = readRomContents(romPath);

    // Only what differs is written: a text that matches the ROM leaves the file untouched.
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    QList<int> changedLevels;
    // The levels' fields in order, then the values' (as fieldsFor lays them out).
    QList<RomWrite> fields;
    fields.reserve(qsizetype(set.levels.size()) + 4);
    // The changed records side by side in one buffer, each field a view of its 34 bytes: at most
    // 100 records, so the buffer never moves while the fields point into it.
    QByteArray records(qsizetype(LevelCount) * LevelRecordSize, Qt::Uninitialized);
    QString report;
    for (const auto &[level, cells] : set.levels) {
        if (rom.levels[std::size_t(level)] == cells)
            continue;
        changedLevels.append(level);
        // The cells one by one for a dry run, where they are to be looked at; a count otherwise.
        if (dryRun) {
            report += Text::tr("level %1: cells %2\n")
                          .arg(level)
                          .arg(cellChanges(rom.levels[std::size_t(level)], cells));
            continue;
        }
        const LevelRecord record = PackLevelCells(cells);
        char *at = records.data() + fields.size() * LevelRecordSize;
        std::memcpy(at, record.bytes.data(), LevelRecordSize);
        fields.append({levelAddress(level), QByteArray::fromRawData(at, LevelRecordSize)});
    }
    for (const ValueChange &change : valueChanges(rom.values, set)) {
        report += Text::tr("%1: %2 -> %3\n")
                      .arg(QLatin1String(change.name), valueText(change.name, change.from),
                           valueText(change.name, change.to));
    }
    LevelSet changed;
    changed.groupSize = set.groupSize != rom.values.groupSize ? set.groupSize : std::nullopt;
    changed.tracking = set.tracking != rom.values.tracking ? set.tracking : std::nullopt;
    changed.credits = set.credits != rom.values.credits ? set.credits : std::nullopt;
    changed.bossHits = set.bossHits != rom.values.bossHits ? set.bossHits : std::nullopt;

    if (!changedLevels.isEmpty() && !dryRun)
        report.prepend((changedLevels.size() == 1 ? Text::tr("level %1\n") : Text::tr("levels %1\n"))
                           .arg(rangeText(changedLevels)));
    if (report.isEmpty()) {
        Console::out(Text::tr("%1: nothing to change\n").arg(shown(romPath)));
        return ExitStatus::Done;
    }
    if (!dryRun) {
        const auto nameOf = [&changed, &changedLevels](qsizetype i) {
            if (i < changedLevels.size())
                return Text::tr("level %1").arg(changedLevels[i]);
            QStringList values;
            for (const auto &[name, value] :
                 {std::pair{LevelText::GroupSizeName, changed.groupSize},
                  std::pair{LevelText::TrackingName, changed.tracking},
                  std::pair{LevelText::CreditsName, changed.credits},
                  std::pair{LevelText::BossHitsName, changed.bossHits}})
                if (value)
                    values.append(QLatin1String(name));
            return values.value(i - changedLevels.size());
        };
        fields += fieldsFor(changed);
        writeRomFields(romPath, rom.headerSize, fields, nameOf);
    }
    Console::out((dryRun ? Text::tr("%1: would change:\n") : Text::tr("%1: changed:\n"))
                     .arg(shown(romPath)) +
                 report);
    return ExitStatus::Done;
}

int runDiff(const QCommandLineParser &, const QStringList &arguments) {
    const RomContents a = readRomContents(arguments[0]);
    const RomContents b = readRomContents(arguments[1]);
    LevelSet bSet;
    LevelText::setValues(bSet, b.values);
    bSet.groupSize = b.values.groupSize;
    bSet.tracking = b.values.tracking;
    QString out;
    for (const ValueChange &change : valueChanges(a.values, bSet))
        out += QStringLiteral("%1 %2   # was %3\n")
                   .arg(QLatin1String(change.name), valueText(change.name, change.to),
                        valueText(change.name, change.from));
    for (int level = 1; level <= LevelCount; ++level) {
        const LevelCellArray &cellsA = a.levels[std::size_t(level)];
        const LevelCellArray &cellsB = b.levels[std::size_t(level)];
        if (cellsA == cellsB)
            continue;
        out += levelBlock(level, cellsA, cellsB);
    }
    if (out.isEmpty()) {
        Console::out(Text::tr("# %1 and %2: the levels and the values are the same\n")
                         .arg(shown(arguments[0]), shown(arguments[1])));
        return ExitStatus::Done;
    }
    Console::out(QStringLiteral("# %1 -> %2\n").arg(shown(arguments[0]), shown(arguments[1])) +
                 out);
    return ExitStatus::Differs;
}
