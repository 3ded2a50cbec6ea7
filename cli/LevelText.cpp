#include "LevelText.h"

#include "GridGeometry.h"
#include "Text.h"


namespace LevelText {

namespace {

int rowLength(int row) {
    return row % 2 == 0 ? 8 : 7;
}

QChar codeDigit(quint8 code) {
    return QLatin1Char("0123456789ABCDEF"[code & 0x0F]);
}

int digitValue(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// One word of a line and the column of its first character.
struct Word {
    QString text;
    int column = 0;
};

struct Line {
    int number = 0;
    QString text; // without its comment and line end
    QList<Word> words;
};

[[noreturn]] void fail(int line, int column, const QString &reason) {
    throw LevelTextError{line, column, reason};
}

// The offset of the first byte that does not start a well-formed UTF-8 sequence (overlong
// forms, surrogates and values past U+10FFFF included), or -1.
qsizetype firstBadUtf8(QByteArrayView bytes) {
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        int length = 0;
        uint low = 0x80;
        uint high = 0xBF;
        if (b < 0x80)
            length = 1;
        else if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else
            return i;
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            const uint c = p[i + k];
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return i;
        }
        i += length;
    }
    return -1;
}

bool isKeyword(const QString &word) {
    return word == QLatin1String("level") || word == QLatin1String(GroupSizeName) ||
           word == QLatin1String(TrackingName) || word == QLatin1String(CreditsName) ||
           word == QLatin1String(BossHitsName);
}

// Splits the text into lines, checking the UTF-8 and refusing control characters; drops
// comments and blank lines.
QList<Line> splitLines(QByteArrayView text) {
    QList<Line> lines;
    qsizetype start = 0;
    if (text.startsWith("\xEF\xBB\xBF"))
        start = 3; // the byte order mark that some Windows editors put in front
    int number = 0;
    while (start < text.size()) {
        ++number;
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView raw = text.sliced(start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        start = end + 1;

        const qsizetype bad = firstBadUtf8(raw);
        if (bad >= 0)
            fail(number, int(QString::fromUtf8(raw.first(bad)).size()) + 1,
                 Text::tr("the text is not valid UTF-8 here"));
        const QString decoded = QString::fromUtf8(raw);
        Line line;
        line.number = number;
        for (qsizetype i = 0; i < decoded.size(); ++i) {
            const QChar c = decoded[i];
            if (c == QLatin1Char('#'))
                break;
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
                fail(number, int(i) + 1,
                     Text::tr("control character U+%1 is not allowed")
                         .arg(QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()));
            line.text.append(c);
        }
        for (qsizetype i = 0; i < line.text.size();) {
            if (isBlank(line.text[i])) {
                ++i;
                continue;
            }
            Word word;
            word.column = int(i) + 1;
            while (i < line.text.size() && !isBlank(line.text[i]))
                word.text.append(line.text[i++]);
            line.words.append(word);
        }
        if (!line.words.isEmpty())
            lines.append(line);
    }
    return lines;
}

// A decimal number of at most three digits without sign or leading zero, as the text writes it.
std::optional<int> decimal(const QString &text) {
    if (text.isEmpty() || text.size() > 3 || (text.size() > 1 && text[0] == QLatin1Char('0')))
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

int numberIn(const Line &line, const QString &name, int low, int high) {
    if (line.words.size() < 2)
        fail(line.number, int(line.text.size()) + 1,
             Text::tr("%1 needs a number from %2 to %3").arg(name).arg(low).arg(high));
    const Word &word = line.words[1];
    const std::optional<int> value = decimal(word.text);
    if (!value || *value < low || *value > high)
        fail(line.number, word.column,
             Text::tr("«%1» is not a number from %2 to %3").arg(word.text).arg(low).arg(high));
    return *value;
}

void noMoreWords(const Line &line, int count) {
    if (line.words.size() > count)
        fail(line.number, line.words[count].column,
             Text::tr("unexpected «%1» at the end of the line").arg(line.words[count].text));
}

} // namespace

QString levelRows(const LevelCellArray &cells) {
    QString out;
    int cell = 1;
    for (int row = 0; row < Grid::RowCount; ++row) {
        if (row % 2 == 1)
            out.append(QLatin1Char(' '));
        for (int c = 0; c < rowLength(row); ++c) {
            if (c > 0)
                out.append(QLatin1Char(' '));
            out.append(codeDigit(cells[cell++]));
        }
        out.append(QLatin1Char('\n'));
    }
    return out;
}

QByteArray write(const LevelSet &set, const QList<QByteArray> &notes) {
    QByteArray out = "# tarvelo-cli level text: codes 0-F, rows of 8 and 7 as on screen\n";
    for (const QByteArray &note : notes)
        out += "# " + note + '\n';
    auto value = [&](const char *name, const std::optional<quint8> &v) {
        if (v)
            out += QByteArray(name) + ' ' + QByteArray::number(*v) + '\n';
    };
    value(GroupSizeName, set.groupSize);
    if (set.tracking)
        out += QByteArray(TrackingName) + (*set.tracking ? " yes\n" : " no\n");
    value(CreditsName, set.credits);
    value(BossHitsName, set.bossHits);
    for (const auto &[level, cells] : set.levels)
        out += "\nlevel " + QByteArray::number(level) + '\n' + levelRows(cells).toLatin1();
    return out;
}

LevelSet read(QByteArrayView text) {
    const QList<Line> lines = splitLines(text);
    LevelSet set;
    std::map<QString, int> valueLines;
    std::map<int, int> levelLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        const Word &key = line.words[0];
        auto once = [&] {
            const auto [where, fresh] = valueLines.emplace(key.text, line.number);
            if (!fresh)
                fail(line.number, key.column,
                     Text::tr("%1 again: it was given on line %2").arg(key.text).arg(where->second));
        };
        if (key.text == QLatin1String(GroupSizeName)) {
            once();
            set.groupSize = quint8(numberIn(line, key.text, 1, 9));
            noMoreWords(line, 2);
        } else if (key.text == QLatin1String(TrackingName)) {
            once();
            const QString word = line.words.size() > 1 ? line.words[1].text : QString();
            if (word != QLatin1String("yes") && word != QLatin1String("no"))
                fail(line.number,
                     line.words.size() > 1 ? line.words[1].column : int(line.text.size()) + 1,
                     Text::tr("%1 is yes or no").arg(key.text));
            set.tracking = word == QLatin1String("yes") ? 1 : 0;
            noMoreWords(line, 2);
        } else if (key.text == QLatin1String(CreditsName)) {
            once();
            set.credits = quint8(numberIn(line, key.text, 0, 255));
            noMoreWords(line, 2);
        } else if (key.text == QLatin1String(BossHitsName)) {
            once();
            set.bossHits = quint8(numberIn(line, key.text, 0, 255));
            noMoreWords(line, 2);
        } else if (key.text == QLatin1String("level")) {
            const int level = numberIn(line, key.text, 1, LevelCount);
            noMoreWords(line, 2);
            const auto [where, fresh] = levelLines.emplace(level, line.number);
            if (!fresh)
                fail(line.number, line.words[1].column,
                     Text::tr("level %1 again: it was given on line %2")
                         .arg(level)
                         .arg(where->second));
            LevelCellArray cells;
            int cell = 1;
            for (int row = 0; row < Grid::RowCount; ++row) {
                ++i;
                if (i >= lines.size() || isKeyword(lines[i].words[0].text)) {
                    if (i < lines.size())
                        fail(lines[i].number, lines[i].words[0].column,
                             Text::tr("level %1 has %2 rows; it needs 9").arg(level).arg(row));
                    fail(lines.last().number + 1, 1,
                         Text::tr("level %1 has %2 rows; it needs 9").arg(level).arg(row));
                }
                const Line &rowLine = lines[i];
                const int needed = rowLength(row);
                for (int c = 0; c < rowLine.words.size(); ++c) {
                    const Word &word = rowLine.words[c];
                    if (c >= needed)
                        fail(rowLine.number, word.column,
                             Text::tr("row %1 of level %2 has more than %3 cells")
                                 .arg(row + 1)
                                 .arg(level)
                                 .arg(needed));
                    const int value = digitValue(word.text[0]);
                    if (value < 0)
                        fail(rowLine.number, word.column,
                             Text::tr("«%1» is not a bubble code (0 to 9, A to F)").arg(word.text[0]));
                    if (word.text.size() > 1)
                        fail(rowLine.number, word.column + 1,
                             digitValue(word.text[1]) >= 0
                                 ? Text::tr("cells are separated by spaces")
                                 : Text::tr("«%1» is not a bubble code (0 to 9, A to F)")
                                       .arg(word.text[1]));
                    cells[cell++] = quint8(value);
                }
                if (rowLine.words.size() < needed)
                    fail(rowLine.number, int(rowLine.text.size()) + 1,
                         Text::tr("row %1 of level %2 has %3 cells; it needs %4")
                             .arg(row + 1)
                             .arg(level)
                             .arg(rowLine.words.size())
                             .arg(needed));
            }
            set.levels.emplace(level, cells);
        } else if (digitValue(key.text[0]) >= 0 && key.text.size() == 1) {
            fail(line.number, key.column, Text::tr("a row of cells outside any level"));
        } else {
            fail(line.number, key.column,
                 Text::tr("unknown word «%1»: a line starts with level, %2, %3, %4 or %5")
                     .arg(key.text, QLatin1String(GroupSizeName), QLatin1String(TrackingName),
                          QLatin1String(CreditsName), QLatin1String(BossHitsName)));
        }
    }
    return set;
}

void setValues(LevelSet &set, const GameValues &values) {
    if (values.groupSize >= 1 && values.groupSize <= 9)
        set.groupSize = values.groupSize;
    if (values.tracking <= 1)
        set.tracking = values.tracking;
    set.credits = values.credits;
    set.bossHits = values.bossHits;
}

} // namespace LevelText
