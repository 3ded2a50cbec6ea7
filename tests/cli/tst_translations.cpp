// The Greek translation of tarvelo-cli against its sources: every message translated and
// finished, with the source's placeholders in the same order, and every text the program words
// through Text::tr present in the .ts file, so that no Greek user meets an English sentence.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message element of the .ts file. The line is where the reader stood after the opening tag
// and serves the fault reports.
struct Message {
    QString source;
    QStringList translations; // one, or the numerus forms
    QString type;             // empty when finished
    qint64 line = 0;
};

// Reads the file as a stream and collects a message at each closing tag. On an XML error it still
// returns the messages read so far, so callers must look at error before they use the list.
QList<Message> readTs(const QString &path, QString &error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": cannot be read");
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("message")) {
                // Starts afresh, so that a message without a translation doesn't inherit the one
                // before it.
                message = Message{};
                message.line = xml.lineNumber();
            } else if (xml.name() == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // With numerus="yes" the element is left unread here, so that the loop goes on
                // into its numerusform children and the branch below appends each form. Reading
                // its text now would swallow them.
                if (xml.attributes().value(QLatin1String("numerus")) != QLatin1String("yes"))
                    message.translations.append(
                        xml.readElementText(QXmlStreamReader::IncludeChildElements));
            } else if (xml.name() == QLatin1String("numerusform")) {
                message.translations.append(xml.readElementText());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Appended at the closing tag, when source, type and translations have been filled in.
            messages.append(message);
        }
    }
    if (xml.hasError())
        error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

// %1, %2, ... in the order the text has them (%L1 counts as %1).
QList<int> placeholders(const QString &text) {
    // "%2: %1" gives 2, 1 and "%1: %2" gives 1, 2; the lists differ, so a translation that swaps
    // its placeholders counts as a fault.
    static const QRegularExpression marker(QStringLiteral("%L?(\\d+)"));
    QList<int> numbers;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        numbers.append(match.captured(1).toInt());
    return numbers;
}

// Turns the inside of a C++ literal into the text it stands for: \n and \t become the control
// characters, and for other escapes the character after the backslash is kept, which covers \" and
// \\. A lone backslash at the end stays.
QString unescaped(const QString &literal) {
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != QLatin1Char('\\') || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const QChar next = literal[++i];
        text += next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                           : next;
    }
    return text;
}

// Every Text::tr("..." "...") of the sources, adjacent literals joined, with where it stands;
// a call this cannot read (a text that is no literal) is named in unread.
QMap<QString, QString> trTexts(const QString &folder, QStringList &unread) {
    // Matches the call up to the comma or parenthesis after its literals. The group takes one or
    // more literals with blanks or line breaks between them, and the \\. branch keeps an escaped
    // quote from ending a literal early.
    static const QRegularExpression call(
        QStringLiteral(R"re(Text::tr\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)[,)])re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QMap<QString, QString> texts;
    const QDir dir(folder);
    // Takes the folder's own files, not those of subfolders, sorted by name.
    for (const QString &name :
         dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        qsizetype read = 0;
        for (const QRegularExpressionMatch &match : call.globalMatch(source)) {
            ++read;
            QString text;
            for (const QRegularExpressionMatch &part : literal.globalMatch(match.captured(1)))
                text += unescaped(part.captured(1));
            const qsizetype line = source.left(match.capturedStart()).count(QLatin1Char('\n')) + 1;
            // A text used in several places keeps the last one, as insert replaces the value. The
            // place is needed just to report it.
            texts.insert(text, QStringLiteral("%1:%2").arg(name).arg(line));
        }
        // A plain count of the call's opening words checks the pattern: 5 found and 4 matched is
        // reported as "1 of its 5". Without it, a call the pattern misses would drop out of the
        // test unnoticed.
        const qsizetype calls = source.count(QStringLiteral("Text::tr("));
        if (calls != read)
            unread.append(QStringLiteral("%1: %2 of its %3 Text::tr calls unread")
                              .arg(name)
                              .arg(calls - read)
                              .arg(calls));
    }
    return texts;
}

// Shows line breaks as \n, so that each fault stays on one line of the log.
QString shownText(const QString &text) {
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace

// Compares both ways round: one slot checks the messages of the .ts file in themselves, the other
// looks up each text extracted from the sources among them.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyMessageIsTranslated() {
        QString error;
        const QList<Message> messages = readTs(QStringLiteral(TARVELO_CLI_TS), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An empty or nearly empty file would pass the loop below without a fault, so a minimum
        // count is asked for first.
        QVERIFY(messages.size() > 50);
        // Faults are gathered and printed together before the one failing check, so a single run
        // lists them all.
        QStringList faults;
        for (const Message &message : messages) {
            const QString where =
                QStringLiteral("line %1 «%2»").arg(message.line).arg(shownText(message.source));
            if (!message.type.isEmpty())
                faults.append(where + QStringLiteral(": the translation is ") + message.type);
            if (message.translations.isEmpty())
                faults.append(where + QStringLiteral(": no translation"));
            // A numerus message has several forms here, and each one must be filled in and carry
            // the placeholders of the source.
            for (const QString &translation : message.translations) {
                if (translation.trimmed().isEmpty())
                    faults.append(where + QStringLiteral(": the translation is empty"));
                else if (placeholders(translation) != placeholders(message.source))
                    faults.append(where + QStringLiteral(": the placeholders of «%1» differ")
                                              .arg(shownText(translation)));
            }
        }
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 faults in the translations").arg(faults.size())));
    }

    void everyTextHasAMessage() {
        QString error;
        const QList<Message> messages = readTs(QStringLiteral(TARVELO_CLI_TS), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Holds source texts without their context, so a text counts as covered whichever context
        // its message is in.
        QSet<QString> sources;
        for (const Message &message : messages)
            sources.insert(message.source);
        QStringList unread;
        const QMap<QString, QString> texts =
            trTexts(QStringLiteral(TARVELO_CLI_SOURCE_DIR), unread);
        // Checked before the lookup, because a call that couldn't be read has no entry in texts
        // and would not show up as missing.
        QVERIFY2(unread.isEmpty(), qPrintable(unread.join('\n')));
        // The extraction itself: a text that every command words.
        QVERIFY(texts.contains(QStringLiteral("%1: the file exists; --force replaces it")));
        QStringList missing;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            if (!sources.contains(it.key()))
                missing.append(QStringLiteral("%1: «%2»").arg(it.value(), shownText(it.key())));
        // One line each: QtTest cuts a long failure message short.
        for (const QString &text : std::as_const(missing))
            qWarning().noquote() << "no message in the .ts file:" << text;
        QVERIFY2(
            missing.isEmpty(),
            qPrintable(
                QStringLiteral("%1 texts without a message in the .ts file").arg(missing.size())));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
