/*
 * Feeds tables of PATH values and command lines to pathWithFolder, pathWithoutFolder and
 * parseStepCommand and compares what comes back, character for character. A slot ending in _data
 * fills the table, and QtTest runs the slot of the same name once per row. Rows hold QStrings,
 * which u16 and fromU16 convert on the way in and out. An empty result from the three functions
 * means that there was nothing to change or that the line was refused.
 */
#include "SetupStep.h"

#include <QtTest>

using namespace setupstep;

namespace {

std::u16string u16(const QString &text) {
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

QString fromU16(const std::u16string &text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// As Windows compares file names: case ignored, Greek letters too.
bool sameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // A view may be a slice of a longer string with no terminator behind it, so both sizes are
    // passed explicitly.
    return QString::fromUtf16(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf16(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) ==
           0;
}

// "C:\Tools\Entry00001;C:\Tools\Entry00002;..." of exactly `length` characters.
QString longPath(int length) {
    QString path;
    // An entry is 20 characters long, its ';' included, so the loop may overshoot and the cut
    // below sets the length: 1,023 takes 52 entries (1,040 characters) and ends in a broken-off
    // "C:\".
    for (int i = 1; path.size() < length; ++i)
        path += QStringLiteral("C:\\Tools\\Entry%1;").arg(i, 5, 10, QLatin1Char('0'));
    path.truncate(length);
    // A multiple of 20, such as 1,100, would end in ';', and a PATH ending so gets the folder with
    // a closing ';' of its own; the long rows expect path, ';' and folder instead.
    if (path.endsWith(QLatin1Char(';')))
        path[length - 1] = QLatin1Char('x');
    return path;
}

const QString folder = QStringLiteral("C:\\Users\\Γιώργος\\AppData\\Local\\Programs\\Tarvelo");

} // namespace

// The installer's step: the PATH gets the program's folder once, at its end, and loses exactly
// that entry again, whatever its length and whatever else it holds; the step's command line
// keeps a folder with spaces, Greek letters or a trailing backslash as written.
class TestSetupStep : public QObject {
    Q_OBJECT

private slots:
    void addingAndTakingOut_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("added");
        QTest::newRow("no PATH yet") << QString() << folder;
        QTest::newRow("two entries") << QStringLiteral("C:\\Other;D:\\Tools")
                                     << QStringLiteral("C:\\Other;D:\\Tools;") + folder;
        // The folder goes behind the last ';' and gets a new one after it, so that this ending
        // survives the round trip.
        QTest::newRow("ending in ';'")
            << QStringLiteral("C:\\Other;") << QStringLiteral("C:\\Other;") + folder + u';';
        QTest::newRow("only ';'") << QStringLiteral(";") << u';' + folder + u';';
        QTest::newRow("empty entries kept")
            << QStringLiteral("A;;B") << QStringLiteral("A;;B;") + folder;
        QTest::newRow("a quoted entry with ';' in it")
            << QStringLiteral("\"C:\\a;b\";%SystemRoot%")
            << QStringLiteral("\"C:\\a;b\";%SystemRoot%;") + folder;
        // One entry is longer than the folder and one is its first 20 characters, cut inside
        // AppData; a comparison by prefix could take either for the folder.
        QTest::newRow("a folder that only starts like it")
            << folder + QStringLiteral("2;") + folder.left(20)
            << folder + QStringLiteral("2;") + folder.left(20) + u';' + folder;
        for (const int length : {1'023, 1'024, 1'100, 4'000, 32'000, 40'000}) {
            const QString path = longPath(length);
            QTest::addRow("%d characters", length) << path << path + u';' + folder;
        }
    }
    void addingAndTakingOut() {
        QFETCH(QString, before);
        QFETCH(QString, added);
        const auto withFolder = pathWithFolder(u16(before), u16(folder), sameIgnoringCase);
        QVERIFY(withFolder);
        QCOMPARE(fromU16(*withFolder), added);
        // Added twice, it is there once.
        QVERIFY(!pathWithFolder(*withFolder, u16(folder), sameIgnoringCase));
        // Removal starts from the result of adding, so each row checks a full round trip. With no
        // PATH before, the result must be present but empty, which QCOMPARE takes as equal to the
        // row's null QString.
        const auto without = pathWithoutFolder(*withFolder, u16(folder), sameIgnoringCase);
        QVERIFY(without);
        QCOMPARE(fromU16(*without), before);
    }

    void alreadyThere_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("the same") << QStringLiteral("C:\\Other;") + folder;
        // Upper case changes the accented Greek letter too, so comparing ASCII letters alone would
        // miss this entry and add the folder again.
        QTest::newRow("other case, Greek too") << folder.toUpper() + QStringLiteral(";D:\\x");
        QTest::newRow("trailing backslash") << QStringLiteral("A;") + folder + u'\\';
        QTest::newRow("quoted") << u'"' + folder + QStringLiteral("\";B");
        QTest::newRow("first of 32,000") << folder + u';' + longPath(32'000);
        QTest::newRow("last of 32,000") << longPath(32'000) + u';' + folder;
    }
    void alreadyThere() {
        QFETCH(QString, path);
        QVERIFY(!pathWithFolder(u16(path), u16(folder), sameIgnoringCase));
    }

    void takingOut_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("after");
        // The null QString marks a row where nothing may be removed; an emptied PATH is a result
        // of its own and must not be null here.
        QTest::newRow("not there") << QStringLiteral("C:\\Other;D:\\Tools") << QString();
        QTest::newRow("only that one") << folder << QStringLiteral("");
        QTest::newRow("first") << folder + QStringLiteral(";B") << QStringLiteral("B");
        QTest::newRow("in the middle, another program's after it")
            << QStringLiteral("A;") + folder + QStringLiteral(";B") << QStringLiteral("A;B");
        QTest::newRow("twice: the last goes")
            << folder + QStringLiteral(";A;") + folder.toLower() << folder + QStringLiteral(";A");
        QTest::newRow("with a trailing backslash")
            << QStringLiteral("A;") + folder + u'\\' << QStringLiteral("A");
    }
    void takingOut() {
        QFETCH(QString, path);
        QFETCH(QString, after);
        const auto without = pathWithoutFolder(u16(path), u16(folder), sameIgnoringCase);
        QCOMPARE(bool(without), !after.isNull());
        if (without)
            QCOMPARE(fromU16(*without), after);
    }

    // A null verb marks a line that must be refused. withWord tells the parser to expect one word
    // between the verb and the rest.
    void commandLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("withWord");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("rest");
        const QString spaced = QStringLiteral("C:\\Φάκελος με κενά\\Tarvelo");
        QTest::newRow("quoted program, quoted folder with spaces and Greek")
            << QStringLiteral("\"C:\\Temp\\nsA1.tmp\\tarvelo-setup-step.exe\" add-to-path \"") +
                   spaced + u'"'
            << false << QStringLiteral("add-to-path") << QString() << spaced;
        QTest::newRow("a drive's root, whose backslash meets the quote")
            << QStringLiteral("step.exe  add-to-path   \"D:\\\"  ") << false
            << QStringLiteral("add-to-path") << QString() << QStringLiteral("D:\\");
        QTest::newRow("a word, then an unquoted file")
            << QStringLiteral("step same-file ab12,cd34 C:\\x\\sample.sfc") << true
            << QStringLiteral("same-file") << QStringLiteral("ab12,cd34")
            << QStringLiteral("C:\\x\\sample.sfc");
        QTest::newRow("no folder")
            << QStringLiteral("step add-to-path ") << false << QString() << QString() << QString();
        QTest::newRow("a quote inside") << QStringLiteral("step add-to-path \"a\"b\"") << false
                                        << QString() << QString() << QString();
        QTest::newRow("no word") << QStringLiteral("step same-file") << true << QString()
                                 << QString() << QString();
        QTest::newRow("unclosed program quote") << QStringLiteral("\"step add-to-path C:\\x")
                                                << false << QString() << QString() << QString();
    }
    void commandLine() {
        QFETCH(QString, line);
        QFETCH(bool, withWord);
        QFETCH(QString, verb);
        QFETCH(QString, word);
        QFETCH(QString, rest);
        const auto command = parseStepCommand(u16(line), withWord);
        QCOMPARE(bool(command), !verb.isNull());
        if (!command)
            return;
        QCOMPARE(fromU16(command->verb), verb);
        QCOMPARE(fromU16(command->word), word);
        QCOMPARE(fromU16(command->rest), rest);
    }
};

// No GUI application is created. The .moc file is included because the Q_OBJECT class is defined
// in this source file.
QTEST_GUILESS_MAIN(TestSetupStep)
#include "tst_setupstep.moc"
