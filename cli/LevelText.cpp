#include "LevelText.h"

#include "GridGeometry.h"
#include "Text.h"

#include <array>

namespace LevelText {

namespace {

int rowLength(int row) {
    return row % 2 == 0 ? 8 : 7;
}

// Each byte's bubble code, or -1.
constexpr std::array<qint8, 256> CodeValues = [] {
    std::array<qint8, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c)
        values[std::size_t('0' + c)] = qint8(c);
    for (int c = 0; c < 6; ++c) {
        values[std::size_t('A' + c)] = qint8(10 + c);
        values[std::size_t('a' + c)] = qint8(10 + c);
    }
    return values;
}();

int digitValue(char c) {
    return CodeValues[uchar(c)];
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// One word of a line, as bytes, and where it starts in the line.
struct Word {
    QByteArrayView text;
    qsizetype offset = 0;
};

// A line without its comment and line end. The reader works on the bytes: every word it accepts
// is ASCII, and a column is counted in characters only when a fault is reported.
// The words of a line: all are counted, the first ten kept, which is more than any line the
// reader accepts has (a row has at most 8, and a ninth is a fault).
class Words {
public:
    void append(const Word &word) {
        if (mCount < int(mItems.size()))
            mItems[std::size_t(mCount)] = word;
        ++mCount;
    }
    void clear() { mCount = 0; }
    int size() const { return mCount; }
    bool isEmpty() const { return mCount == 0; }
    const Word &operator[](int i) const { return mItems[std::size_t(i)]; }

private:
    std::array<Word, 10> mItems;
    int mCount = 0;
};

struct Line {
    int number = 0;
    QByteArrayView text;
    Words words;

    int column(qsizetype offset) const {
        int characters = 0;
        for (qsizetype i = 0; i < offset && i < text.size(); ++i)
            characters += (quint8(text[i]) & 0xC0) != 0x80;
        return characters + 1;
    }
    int column(const Word &word) const { return column(word.offset); }
    int end() const { return column(text.size()); }
};

QString shownWord(const Word &word) {
    return QString::fromUtf8(word.text);
}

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
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint low = 0x80;
        uint high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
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

const GameValueInfo *valueNamed(QByteArrayView word) {
    for (const GameValueInfo &value : GameValueTable)
        if (word == value.key)
            return &value;
    return nullptr;
}

bool isKeyword(QByteArrayView word) {
    return word == "level" || valueNamed(word);
}

// Splits the text into lines, checking the UTF-8 and refusing control characters (C0, DEL and
// C1, the tab aside); drops comments and blank lines.
class LineReader {
public:
    explicit LineReader(QByteArrayView text)
        : mText(text) {
        if (text.startsWith("\xEF\xBB\xBF"))
            mStart = 3; // the byte order mark that some Windows editors put in front
    }

    // The number of the last line next() gave.
    int lastNumber() const { return mLast; }

    // The next line that holds a word; false at the end of the text.
    bool next(Line &line);

    // The next line, when it is row `row` of a level as write() lays it out: single codes one
    // space apart, a short row one space in, nothing more, ended by a line feed (after a
    // carriage return or not). Such a line reads exactly as next() reads it, so this only
    // spares the general path its work on the lines nearly every text is made of: the row's
    // codes go to `cells` and the line is passed. Any other line is left for next(), and
    // `cells` may then hold some of the codes already.
    bool nextPlainRow(int row, quint8 *cells);

    // The same for a level's first line as write() lays it out, "level N" and its line end,
    // after any empty lines: the level's number goes to `level`. Empty lines are passed either
    // way, as next() passes them.
    bool nextPlainLevel(int &level);

private:
    QByteArrayView mText;
    qsizetype mStart = 0;
    int mNumber = 0;
    int mLast = 0;
};

bool LineReader::next(Line &line) {
    const QByteArrayView text = mText;
    qsizetype &start = mStart;
    int &number = mNumber;
    while (start < text.size()) {
        ++number;
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView raw = text.sliced(start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        start = end + 1;

        line.words.clear();
        line.number = number;
        line.text = raw;
        // One pass: the words before any comment, and whether the line needs the full checks.
        qsizetype content = raw.size();
        qsizetype wordStart = -1;
        bool plain = true;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const uchar c = uchar(raw[i]);
            const bool inContent = content == raw.size();
            if (c > ' ' && c < 0x7F) {
                if (c == '#' && inContent) {
                    if (wordStart >= 0)
                        line.words.append({raw.sliced(wordStart, i - wordStart), wordStart});
                    wordStart = -1;
                    content = i;
                } else if (inContent && wordStart < 0) {
                    wordStart = i;
                }
                continue;
            }
            if (c != ' ')
                plain = false; // a tab, a control character or a byte past ASCII
            if (inContent && wordStart >= 0) {
                line.words.append({raw.sliced(wordStart, i - wordStart), wordStart});
                wordStart = -1;
            }
        }
        if (wordStart >= 0)
            line.words.append({raw.sliced(wordStart, content - wordStart), wordStart});
        if (!plain) {
            const qsizetype bad = firstBadUtf8(raw);
            if (bad >= 0)
                fail(number, line.column(bad), Text::tr("the text is not valid UTF-8 here"));
            for (qsizetype i = 0; i < raw.size(); ++i) {
                const uchar c = uchar(raw[i]);
                uint control = 0x100;
                if ((c < 0x20 && c != '\t') || c == 0x7F)
                    control = c;
                else if (c == 0xC2 && i + 1 < raw.size() && uchar(raw[i + 1]) <= 0x9F)
                    control = uchar(raw[i + 1]);
                if (control != 0x100)
                    fail(number, line.column(i),
                         Text::tr("control character U+%1 is not allowed")
                             .arg(QStringLiteral("%1").arg(control, 4, 16, QLatin1Char('0')).toUpper()));
            }
            // Words split at tabs too, and non-ASCII characters belong to the words they stand in.
            line.words.clear();
            for (qsizetype i = 0; i < content;) {
                if (isBlank(raw[i])) {
                    ++i;
                    continue;
                }
                const qsizetype first = i;
                while (i < content && !isBlank(raw[i]))
                    ++i;
                line.words.append({raw.sliced(first, i - first), first});
            }
        }
        line.text = raw.first(content);
        if (!line.words.isEmpty()) {
            mLast = number;
            return true;
        }
    }
    return false;
}

bool LineReader::nextPlainRow(int row, quint8 *cells) {
    const int count = rowLength(row);
    const qsizetype indent = row % 2;
    const qsizetype length = indent + 2 * qsizetype(count) - 1;
    const qsizetype left = mText.size() - mStart;
    if (left <= length)
        return false;
    const char *p = mText.data() + mStart;
    if (indent == 1 && p[0] != ' ')
        return false;
    for (int c = 0; c < count; ++c) {
        const qsizetype at = indent + 2 * qsizetype(c);
        const qint8 value = CodeValues[uchar(p[at])];
        if (value < 0 || (c > 0 && p[at - 1] != ' '))
            return false;
        cells[c] = quint8(value);
    }
    qsizetype end = length;
    if (p[end] == '\r')
        ++end;
    if (end >= left || p[end] != '\n')
        return false;
    mStart += end + 1;
    mLast = ++mNumber;
    return true;
}

bool LineReader::nextPlainLevel(int &level) {
    const char *p = mText.data();
    const qsizetype size = mText.size();
    for (;;) {
        if (mStart < size && p[mStart] == '\n') {
            ++mStart;
            ++mNumber;
        } else if (mStart + 1 < size && p[mStart] == '\r' && p[mStart + 1] == '\n') {
            mStart += 2;
            ++mNumber;
        } else {
            break;
        }
    }
    constexpr QByteArrayView key = "level ";
    if (size - mStart < key.size() + 2 || QByteArrayView(p + mStart, key.size()) != key)
        return false;
    qsizetype i = mStart + key.size();
    if (p[i] < '1' || p[i] > '9')
        return false;
    int value = 0;
    const qsizetype first = i;
    while (i < size && i - first < 3 && p[i] >= '0' && p[i] <= '9')
        value = value * 10 + (p[i++] - '0');
    if (i < size && p[i] == '\r')
        ++i;
    if (i >= size || p[i] != '\n' || value > LevelCount)
        return false;
    level = value;
    mStart = i + 1;
    mLast = ++mNumber;
    return true;
}

// A decimal number of at most three digits without sign or leading zero, as the text writes it.
std::optional<int> decimal(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 3 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int numberIn(const Line &line, QByteArrayView key, int low, int high) {
    if (line.words.size() < 2)
        fail(line.number, line.end(),
             Text::tr("%1 needs a number from %2 to %3")
                 .arg(QString::fromLatin1(key))
                 .arg(low)
                 .arg(high));
    const Word &word = line.words[1];
    const std::optional<int> value = decimal(word.text);
    if (!value || *value < low || *value > high)
        fail(line.number, line.column(word),
             Text::tr("«%1» is not a number from %2 to %3").arg(shownWord(word)).arg(low).arg(high));
    return *value;
}

void noMoreWords(const Line &line, int count) {
    if (line.words.size() > count)
        fail(line.number, line.column(line.words[count]),
             Text::tr("unexpected «%1» at the end of the line").arg(shownWord(line.words[count])));
}

// The first character of a word, for a message.
QString firstCharacter(QByteArrayView word) {
    const QString text = QString::fromUtf8(word);
    return text.isEmpty() ? QString() : QString(text.front().isHighSurrogate() ? text.left(2) : text.left(1));
}

} // namespace

QByteArray levelRows(const LevelCellArray &cells) {
    // Five rows of 15 characters and four of 14, each with its line end: 140 bytes.
    static constexpr char digits[] = "0123456789ABCDEF";
    QByteArray out(140, Qt::Uninitialized);
    char *p = out.data();
    int cell = 1;
    for (int row = 0; row < Grid::RowCount; ++row) {
        if (row % 2 == 1)
            *p++ = ' ';
        for (int c = 0; c < rowLength(row); ++c) {
            if (c > 0)
                *p++ = ' ';
            *p++ = digits[cells[cell++] & 0x0F];
        }
        *p++ = '\n';
    }
    Q_ASSERT(p == out.data() + out.size());
    return out;
}

QByteArray write(const LevelSet &set, const QList<QByteArray> &notes) {
    QByteArray out = "# tarvelo-cli level text: codes 0-F, rows of 8 and 7 as on screen\n";
    out.reserve(out.size() + 160 * qsizetype(set.levels.size()) + 100);
    for (const QByteArray &note : notes)
        out += "# " + note + '\n';
    for (const GameValueInfo &value : GameValueTable)
        if (const std::optional<quint8> &byte = set.values[value.value])
            out += QByteArray(value.key) + ' ' + valueText(value, *byte) + '\n';
    for (const auto &[level, cells] : set.levels) {
        out += "\nlevel ";
        out += QByteArray::number(level);
        out += '\n';
        out += levelRows(cells);
    }
    return out;
}

LevelSet read(QByteArrayView text) {
    LineReader reader(text);
    Line line;
    LevelSet set;
    // The line each value and each level was given on, 0 while it was not.
    std::array<int, GameValueCount> valueLines{};
    std::array<int, LevelCount + 1> levelLines{};
    // A level's nine rows, after its first line.
    Line rowLine;
    const auto readLevel = [&](int level, int lineNumber, int numberColumn) {
        int &given = levelLines[std::size_t(level)];
        if (given != 0)
            fail(lineNumber, numberColumn,
                 Text::tr("level %1 again: it was given on line %2").arg(level).arg(given));
        given = lineNumber;
        LevelCellArray cells;
        int cell = 1;
        for (int row = 0; row < Grid::RowCount; ++row) {
            if (reader.nextPlainRow(row, &cells.bytes[std::size_t(cell - 1)])) {
                cell += rowLength(row);
                continue;
            }
            const bool more = reader.next(rowLine);
            if (!more || isKeyword(rowLine.words[0].text)) {
                const QString reason =
                    Text::tr("level %1 has %2 rows; it needs 9").arg(level).arg(row);
                if (more)
                    fail(rowLine.number, rowLine.column(rowLine.words[0]), reason);
                fail(reader.lastNumber() + 1, 1, reason);
            }
            const int needed = rowLength(row);
            for (int c = 0; c < rowLine.words.size(); ++c) {
                const Word &word = rowLine.words[c];
                if (c >= needed)
                    fail(rowLine.number, rowLine.column(word),
                         Text::tr("row %1 of level %2 has more than %3 cells")
                             .arg(row + 1)
                             .arg(level)
                             .arg(needed));
                const int value = digitValue(word.text[0]);
                if (value < 0)
                    fail(rowLine.number, rowLine.column(word),
                         Text::tr("«%1» is not a bubble code (0 to 9, A to F)")
                             .arg(firstCharacter(word.text)));
                if (word.text.size() > 1)
                    fail(rowLine.number, rowLine.column(word.offset + 1),
                         digitValue(word.text[1]) >= 0
                             ? Text::tr("cells are separated by spaces")
                             : Text::tr("«%1» is not a bubble code (0 to 9, A to F)")
                                   .arg(firstCharacter(word.text.sliced(1))));
                cells[cell++] = quint8(value);
            }
            if (rowLine.words.size() < needed)
                fail(rowLine.number, rowLine.end(),
                     Text::tr("row %1 of level %2 has %3 cells; it needs %4")
                         .arg(row + 1)
                         .arg(level)
                         .arg(rowLine.words.size())
                         .arg(needed));
        }
        set.levels.emplace(level, cells);
    };
    for (;;) {
        int plainLevel = 0;
        if (reader.nextPlainLevel(plainLevel)) {
            // "level " is six characters: the number starts at column 7.
            readLevel(plainLevel, reader.lastNumber(), 7);
            continue;
        }
        if (!reader.next(line))
            break;
        const Word &key = line.words[0];
        const auto name = [&key] { return shownWord(key); };
        auto once = [&](std::size_t value) {
            if (valueLines[value] != 0)
                fail(line.number, line.column(key),
                     Text::tr("%1 again: it was given on line %2").arg(name()).arg(valueLines[value]));
            valueLines[value] = line.number;
        };
        if (const GameValueInfo *value = valueNamed(key.text)) {
            once(std::size_t(value->value));
            if (value->isSwitch) {
                const QByteArrayView word =
                    line.words.size() > 1 ? line.words[1].text : QByteArrayView();
                if (word != "yes" && word != "no")
                    fail(line.number,
                         line.words.size() > 1 ? line.column(line.words[1]) : line.end(),
                         Text::tr("%1 is yes or no").arg(name()));
                set.values[value->value] = word == "yes" ? 1 : 0;
            } else {
                set.values[value->value] =
                    quint8(numberIn(line, key.text, value->lowest, value->highest));
            }
            noMoreWords(line, 2);
        } else if (key.text == "level") {
            const int level = numberIn(line, key.text, 1, LevelCount);
            noMoreWords(line, 2);
            readLevel(level, line.number, line.column(line.words[1]));
        } else if (key.text.size() == 1 && digitValue(key.text[0]) >= 0) {
            fail(line.number, line.column(key), Text::tr("a row of cells outside any level"));
        } else {
            QStringList keys;
            for (const GameValueInfo &value : GameValueTable)
                keys.append(QLatin1String(value.key));
            const QString last = keys.takeLast();
            fail(line.number, line.column(key),
                 Text::tr("unknown word «%1»: a line starts with level, %2 or %3")
                     .arg(name(), keys.join(QStringLiteral(", ")), last));
        }
    }
    return set;
}

void setValues(LevelSet &set, const GameValues &values) {
    for (const GameValueInfo &value : GameValueTable)
        if (value.holds(values[value.value]))
            set.values[value.value] = values[value.value];
}

QByteArray valueText(const GameValueInfo &value, quint8 byte) {
    if (value.isSwitch && byte <= 1)
        return byte ? "yes" : "no";
    return QByteArray::number(byte);
}

} // namespace LevelText
