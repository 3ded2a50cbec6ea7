#include "LevelText.h"

#include "GridGeometry.h"
#include "Text.h"


#include <array>


namespace LevelText {

namespace {

int rowLength(int row) {
    return row % 2 == 0 ? 8 : 7;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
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

bool isKeyword(QByteArrayView word) {
    return word == "level" || word == GroupSizeName || word == TrackingName ||
           word == CreditsName || word == BossHitsName;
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
    auto value = [&](const char *name, const std::optional<quint8> &v) {
        if (v)
            out += QByteArray(name) + ' ' + QByteArray::number(*v) + '\n';
    };
    value(GroupSizeName, set.groupSize);
    if (set.tracking)
        out += QByteArray(TrackingName) + (*set.tracking ? " yes\n" : " no\n");
    value(CreditsName, set.credits);
    value(BossHitsName, set.bossHits);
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
    std::map<QByteArray, int> valueLines;
    std::map<int, int> levelLines;
    while (reader.next(line)) {
        const Word &key = line.words[0];
        const auto name = [&key] { return shownWord(key); };
        auto once = [&] {
            const auto [where, fresh] = valueLines.emplace(key.text.toByteArray(), line.number);
            if (!fresh)
                fail(line.number, line.column(key),
                     Text::tr("%1 again: it was given on line %2").arg(name()).arg(where->second));
        };
        if (key.text == GroupSizeName) {
            once();
            set.groupSize = quint8(numberIn(line, key.text, 1, 9));
            noMoreWords(line, 2);
        } else if (key.text == TrackingName) {
            once();
            const QByteArrayView word = line.words.size() > 1 ? line.words[1].text : QByteArrayView();
            if (word != "yes" && word != "no")
                fail(line.number, line.words.size() > 1 ? line.column(line.words[1]) : line.end(),
                     Text::tr("%1 is yes or no").arg(name()));
            set.tracking = word == "yes" ? 1 : 0;
            noMoreWords(line, 2);
        } else if (key.text == CreditsName) {
            once();
            set.credits = quint8(numberIn(line, key.text, 0, 255));
            noMoreWords(line, 2);
        } else if (key.text == BossHitsName) {
            once();
            set.bossHits = quint8(numberIn(line, key.text, 0, 255));
            noMoreWords(line, 2);
        } else if (key.text == "level") {
            const int level = numberIn(line, key.text, 1, LevelCount);
            noMoreWords(line, 2);
            const auto [where, fresh] = levelLines.emplace(level, line.number);
            if (!fresh)
                fail(line.number, line.column(line.words[1]),
                     Text::tr("level %1 again: it was given on line %2")
                         .arg(level)
                         .arg(where->second));
            LevelCellArray cells;
            int cell = 1;
            Line rowLine;
            for (int row = 0; row < Grid::RowCount; ++row) {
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
        } else if (key.text.size() == 1 && digitValue(key.text[0]) >= 0) {
            fail(line.number, line.column(key), Text::tr("a row of cells outside any level"));
        } else {
            fail(line.number, line.column(key),
                 Text::tr("unknown word «%1»: a line starts with level, %2, %3, %4 or %5")
                     .arg(name(), QLatin1String(GroupSizeName), QLatin1String(TrackingName),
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
