/*
 * Checks OpenSave with no dialog on screen, by handing it a fake FileDialogApi that notes each
 * record and plays the user's answer. A test sets properties, calls ShowOpen or ShowSave, then
 * looks at both directions: what the properties put into the record, and what comes back from the
 * record into the properties. A result above 0 is a confirmed choice; 0 or less is a cancel, which
 * raises an error only when CancelError is set. The buffers hold embedded NULs, so expected texts
 * spell out each NUL and each padding space.
 */
#include "EditorError.h"
#include "OpenSave.h"

#include <QtTest>

#include <functional>

namespace {

// A QChar joins onto a string as one real character; a plain "\0" C string would end before its
// first character and add nothing.
const QChar Nul(0);

QString nuls(int count) {
    return QString(count, Nul);
}

QString spaces(int count) {
    return QString(count, QLatin1Char(' '));
}

// Answers in the dialog's place: keeps what each call was given and lets the test write the
// outcome into the record.
class RecordingDialogs : public FileDialogApi {
public:
    // Answers 0, a cancel, unless a test says otherwise, so tests that look only at the outgoing
    // record get no values read back. It is looked up at the time of the call, so a test may
    // replace it between two calls.
    std::function<int(OpenFileNameRecord &)> answer = [](OpenFileNameRecord &) { return 0; };
    QStringList calls;
    QList<OpenFileNameRecord> given;

    int GetOpenFileNameA(OpenFileNameRecord &record) override { return take("open", record); }
    int GetSaveFileNameA(OpenFileNameRecord &record) override { return take("save", record); }

private:
    // The copy goes into `given` before `answer` runs, so `given` shows the record as OpenSave
    // built it, whatever the answer writes into it afterwards.
    int take(const char *call, OpenFileNameRecord &record) {
        calls.append(QString::fromLatin1(call));
        given.append(record);
        return answer(record);
    }
};

// The dialog's side of a confirmed choice: path and name NUL-terminated into the buffers.
std::function<int(OpenFileNameRecord &)> choose(const QString &path, const QString &name,
                                                qint32 filterIndex, quint16 extension,
                                                qint32 flags) {
    // Captures by value, because the returned function runs long after the strings passed to
    // choose may be gone.
    return [=](OpenFileNameRecord &r) {
        // Overwrites just the text and its NUL, so a 261-character buffer stays 261 long with its
        // old tail behind the NUL. A buffer shorter than the text grows to hold it.
        r.lpstrFile.replace(0, path.size() + 1, path + Nul);
        r.lpstrFileTitle.replace(0, name.size() + 1, name + Nul);
        r.nFilterIndex = filterIndex;
        // Counted from 0: for "/α/β.smc" and "β.smc" this is 8 - 5 = 3. The extension's position
        // is not worked out here; the record gets the caller's number as it is.
        r.nFileOffset = quint16(path.size() - name.size());
        r.nFileExtension = extension;
        r.Flags = flags;
        return 1;
    };
}

// A snapshot for before-and-after comparison. It holds the filter in both forms, so a change in
// the stored NULs shows as well as one in the bar text.
struct Properties {
    qint16 FileExt;
    qint32 hWnd;
    qint16 MaxFileSize;
    QString InitDir;
    qint32 Flags;
    QString Filter;
    QString storedFilter;
    qint16 FilterIndex;
    QString FileTitle;
    QString Filename;
    QString DialogTitle;
    QString DefaultExt;
    bool CancelError;

    static Properties of(const OpenSave &d) {
        // Filled by position, so this order must follow the fields above. Swapping two neighbours
        // of the same type, such as DialogTitle and DefaultExt, would still compile.
        return {d.FileExt(),    d.hWnd(),     d.MaxFileSize(),      d.InitDir(),
                d.Flags(),      d.Filter(),   d.filterStoredForm(), d.FilterIndex(),
                d.FileTitle(),  d.Filename(), d.DialogTitle(),      d.DefaultExt(),
                d.CancelError()};
    }
    // Compares field by field. A new property is covered once it has a field here and a value in
    // `of`.
    bool operator==(const Properties &) const = default;
};

// Every property away from its value on creation, so that a stray change shows.
void setEveryProperty(OpenSave &d) {
    d.setFileExt(7);
    d.sethWnd(0x1234);
    d.setMaxFileSize(40);
    d.setInitDir(QStringLiteral("/δίσκος/πίστες"));
    d.setFlags(0x00080000);
    d.setFilter(QStringLiteral("SNES|*.smc;*.sfc;*.fig|Όλα|*.*"));
    d.setFilterIndex(2);
    d.setFileTitle(QStringLiteral("πίστα.sfc"));
    // 24 characters, which fit the 41-character buffer that a MaxFileSize of 40 gives. A name
    // longer than that buffer would be refused before the dialog is called.
    d.setFilename(QStringLiteral("/δίσκος/πίστες/πίστα.sfc"));
    d.setDialogTitle(QStringLiteral("Διάλεξε"));
    d.setDefaultExt(QStringLiteral("sfc"));
}

} // namespace

// Each test creates the fake before the OpenSave that is built on it, so the fake is destroyed
// last. OpenSave calls that same object, which is why answers set after construction still take
// effect.
class TestOpenSave : public QObject {
    Q_OBJECT

private slots:
    void newInstanceHoldsTheValuesOnCreation() {
        RecordingDialogs fake;
        const OpenSave d(fake);
        // The two spaces before the bar belong to the description and are stored with it.
        QCOMPARE(d.Filter(), QStringLiteral("Όλα τα αρχεία  |*.*"));
        QCOMPARE(d.filterStoredForm(), QStringLiteral("Όλα τα αρχεία  \0*.*\0\0"));
        QCOMPARE(d.MaxFileSize(), qint16(260));
        QCOMPARE(d.FilterIndex(), qint16(1));
        QCOMPARE(d.InitDir(), QStringLiteral("C:\\"));
        QCOMPARE(d.InitDir().size(), 3);
        QCOMPARE(d.FileExt(), qint16(0));
        QCOMPARE(d.hWnd(), 0);
        QCOMPARE(d.Flags(), 0);
        QCOMPARE(d.CancelError(), false);
        QVERIFY(d.DefaultExt().isEmpty());
        QVERIFY(d.DialogTitle().isEmpty());
        QVERIFY(d.Filename().isEmpty());
        QVERIFY(d.FileTitle().isEmpty());
        QVERIFY(fake.calls.isEmpty());
    }

    // Storing turns each bar into a NUL and then adds NULs until the text ends in two. Reading
    // back takes two NULs off the end and turns the rest into bars. So "A|*.a|" already ends in
    // one NUL, gets one more, and reads back without its trailing bar.
    void filterIsStoredWithNulsAndReadsBackInBarForm_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readBack");
        const QString snes = QStringLiteral("SNES|*.smc;*.sfc;*.fig");
        QTest::newRow("one SNES pair")
            << snes << QStringLiteral("SNES\0*.smc;*.sfc;*.fig\0\0") << snes;
        QTest::newRow("two pairs")
            << "A|*.a|B|*.b" << QStringLiteral("A\0*.a\0B\0*.b\0\0") << "A|*.a|B|*.b";
        QTest::newRow("empty text is two NULs") << "" << nuls(2) << "";
        QTest::newRow("one trailing bar gets one NUL")
            << "A|*.a|" << QStringLiteral("A\0*.a\0\0") << "A|*.a";
        QTest::newRow("two trailing bars get none")
            << "A|*.a||" << QStringLiteral("A\0*.a\0\0") << "A|*.a";
        // Three NULs at the end need no more. Taking two off leaves one, which reads back as a
        // bar.
        QTest::newRow("three trailing bars read back with one")
            << "A|*.a|||" << QStringLiteral("A\0*.a\0\0\0") << "A|*.a|";
        QTest::newRow("a lone bar") << "|" << nuls(2) << "";
        // Given as a QStringLiteral, whose length counts the embedded NUL; a plain C string would
        // be cut to "A".
        QTest::newRow("NUL given in the text counts as a bar")
            << QStringLiteral("A\0*.a") << QStringLiteral("A\0*.a\0\0") << "A|*.a";
        // Setting the filter trims nothing, whereas a filter that comes back from a confirmed
        // dialog loses its outer spaces.
        QTest::newRow("spaces are kept")
            << " A |*.a " << QStringLiteral(" A \0*.a \0\0") << " A |*.a ";
    }
    void filterIsStoredWithNulsAndReadsBackInBarForm() {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        RecordingDialogs fake;
        OpenSave d(fake);
        d.setFilter(given);
        QCOMPARE(d.filterStoredForm(), stored);
        QCOMPARE(d.Filter(), readBack);
        d.ShowOpen();
        // The dialog must get the stored form, since the NULs are what separate descriptions from
        // patterns and mark the end of the list.
        QCOMPARE(fake.given.constFirst().lpstrFilter, stored);
    }

    // The file buffer is the name padded with NULs to MaxFileSize + 1 characters. The title is
    // padded with spaces to 260 characters but gets at least 256 of them: "ab" gets 258, while the
    // 11 characters of "πίστα 1.sfc" get 256 and make 267.
    void recordIsBuiltFromTheProperties_data() {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<int>("maxFileSize");
        QTest::addColumn<QString>("fileTitle");
        QTest::addColumn<QString>("fileBuffer");
        QTest::addColumn<QString>("titleBuffer");
        QTest::newRow("empty name, 260: 261 NULs, title all spaces")
            << "" << 260 << "" << nuls(261) << spaces(260);
        QTest::newRow("name fills the buffer but for one NUL")
            << "abcd" << 5 << "ab"
            << "abcd" + nuls(2) << "ab" + spaces(258);
        QTest::newRow("name one past MaxFileSize leaves no NUL")
            << "abcdef" << 5 << "abcd" << QStringLiteral("abcdef") << "abcd" + spaces(256);
        QTest::newRow("long title still gets 256 spaces")
            << "/α/β.sfc" << 260 << "πίστα 1.sfc"
            << "/α/β.sfc" + nuls(253) << "πίστα 1.sfc" + spaces(256);
        // -1 + 1 gives a length of 0, which the empty name still fits.
        QTest::newRow("MaxFileSize -1 with empty name: empty buffer")
            << "" << -1 << "" << QString() << spaces(260);
    }
    void recordIsBuiltFromTheProperties() {
        QFETCH(QString, filename);
        QFETCH(int, maxFileSize);
        QFETCH(QString, fileTitle);
        QFETCH(QString, fileBuffer);
        QFETCH(QString, titleBuffer);
        RecordingDialogs fake;
        OpenSave d(fake);
        setEveryProperty(d);
        // A negative index must reach the 32-bit field with its sign, not as 65534.
        d.setFilterIndex(-2);
        d.setFilename(filename);
        d.setMaxFileSize(qint16(maxFileSize));
        d.setFileTitle(fileTitle);
        d.ShowOpen();
        // The ShowOpen before it ended as a quiet cancel, so the properties are unchanged and both
        // records must come out equal.
        d.ShowSave();
        QCOMPARE(fake.calls, QStringList({"open", "save"}));

        const OpenFileNameRecord &r = fake.given.at(0);
        QCOMPARE(r.lStructSize, 76);
        QCOMPARE(r.hwndOwner, 0x1234);
        QCOMPARE(r.hInstance, 0);
        QCOMPARE(r.lpstrFilter, d.filterStoredForm());
        QVERIFY(r.lpstrCustomFilter.isNull());
        QCOMPARE(r.nMaxCustFilter, 0);
        QCOMPARE(r.nFilterIndex, -2);
        QCOMPARE(r.lpstrFile, fileBuffer);
        QCOMPARE(r.lpstrFile.size(), maxFileSize + 1);
        QCOMPARE(r.nMaxFile, maxFileSize);
        QCOMPARE(r.lpstrFileTitle, titleBuffer);
        QCOMPARE(r.nMaxFileTitle, 260);
        // The dialog may write as many characters as the record announces, so the buffer must
        // never be shorter than that.
        QVERIFY(r.lpstrFileTitle.size() >= r.nMaxFileTitle);
        QCOMPARE(r.lpstrInitialDir, QStringLiteral("/δίσκος/πίστες"));
        QCOMPARE(r.lpstrTitle, QStringLiteral("Διάλεξε"));
        QCOMPARE(r.Flags, 0x00080000);
        // Both positions are the dialog's to report. They go out as 0 even though FileExt holds 7
        // at this point.
        QCOMPARE(r.nFileOffset, quint16(0));
        QCOMPARE(r.nFileExtension, quint16(0));
        QCOMPARE(r.lpstrDefExt, QStringLiteral("sfc"));
        QCOMPARE(r.lCustData, 0);
        QCOMPARE(r.lpfnHook, 0);
        QCOMPARE(r.lpTemplateName, QStringLiteral("0"));
        // The default answer writes nothing, so the record kept by OpenSave still equals the copy
        // taken before the call.
        QVERIFY(d.lastRecord() == r);
        QVERIFY2(fake.given.at(1) == r, "ShowSave fills the same record as ShowOpen");
    }

    // The text is cut at its first NUL and then loses the spaces at both ends. The order matters:
    // trimming first would leave the spaces that stand just before the NUL.
    void confirmedChoiceIsReadBack_data() {
        QTest::addColumn<QString>("fileBuffer");
        QTest::addColumn<QString>("titleBuffer");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("fileTitle");
        const QString path = QStringLiteral("/Φάκελος με κενά/πίστα 1.sfc");
        const QString name = QStringLiteral("πίστα 1.sfc");
        QTest::newRow("path up to its NUL, old text behind it ignored")
            << path + Nul + "old name" + nuls(3) << name + Nul + "old title   " << path << name;
        QTest::newRow("spaces at both ends go, inner ones stay")
            << "  " + path + "  " + nuls(2) << " " + name + Nul << path << name;
        QTest::newRow("tabs are not spaces")
            << "\t" + path + "\t" + Nul << name + "\t" + Nul << "\t" + path + "\t" << name + "\t";
        QTest::newRow("buffer without a NUL is taken whole")
            << path + "  " << name + spaces(300) << path << name;
    }
    void confirmedChoiceIsReadBack() {
        QFETCH(QString, fileBuffer);
        QFETCH(QString, titleBuffer);
        QFETCH(QString, filename);
        QFETCH(QString, fileTitle);
        RecordingDialogs fake;
        OpenSave d(fake);
        setEveryProperty(d);
        d.setMaxFileSize(260);
        fake.answer = [&](OpenFileNameRecord &r) {
            r.lpstrFile = fileBuffer;
            r.lpstrFileTitle = titleBuffer;
            r.Flags = 0x00080400;
            r.lpstrDefExt = QStringLiteral("smc");
            // 65535 does not fit a qint16, but here the 16 bits are taken over as they are and
            // give -1. The filter index is treated differently and raises Overflow.
            r.nFileExtension = 0xFFFF;
            r.nFileOffset = 99;
            // Spaces around the whole list go, but the closing NULs must stay, as the stored form
            // needs them.
            r.lpstrFilter = QStringLiteral("  X\0*.x\0\0 ");
            r.lpstrInitialDir = QStringLiteral("  /νέος φάκελος  ");
            r.nFilterIndex = 3;
            // This and the next two values are changed only to show that they are not read back.
            r.lpstrTitle = QStringLiteral("άλλος τίτλος");
            r.hwndOwner = 99;
            r.nMaxFile = 99;
            return 1;
        };
        d.ShowOpen();
        QCOMPARE(d.Flags(), 0x00080400);
        QCOMPARE(d.DefaultExt(), QStringLiteral("smc"));
        QCOMPARE(d.Filename(), filename);
        QCOMPARE(d.FileTitle(), fileTitle);
        QCOMPARE(d.FileExt(), qint16(-1));
        QCOMPARE(d.filterStoredForm(), QStringLiteral("X\0*.x\0\0"));
        QCOMPARE(d.Filter(), QStringLiteral("X|*.x"));
        QCOMPARE(d.InitDir(), QStringLiteral("/νέος φάκελος"));
        QCOMPARE(d.FilterIndex(), qint16(3));
        // What the dialog has no say over stays.
        QCOMPARE(d.DialogTitle(), QStringLiteral("Διάλεξε"));
        QCOMPARE(d.hWnd(), 0x1234);
        QCOMPARE(d.MaxFileSize(), qint16(260));
        QCOMPARE(d.CancelError(), false);
    }

    // The record's index has 32 bits and the property 16, so only -32768 to 32767 can be taken
    // over. 0 and negative values within that range pass unchanged.
    void filterIndexFromTheDialog_data() {
        QTest::addColumn<int>("fromDialog");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("2") << 2 << false;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-1 keeps its sign") << -1 << false;
        QTest::newRow("32767 is the largest") << 32767 << false;
        QTest::newRow("-32768 is the smallest") << -32768 << false;
        QTest::newRow("32768 overflows") << 32768 << true;
        QTest::newRow("-32769 overflows") << -32769 << true;
        // The low 16 bits of 65537 are 1, which is also the index on creation. The index alone
        // could not show a wrap, so the error raised is what tells the two apart.
        QTest::newRow("65537 overflows, not wraps to 1") << 65537 << true;
    }
    void filterIndexFromTheDialog() {
        QFETCH(int, fromDialog);
        QFETCH(bool, overflows);
        RecordingDialogs fake;
        OpenSave d(fake);
        fake.answer =
            choose(QStringLiteral("/α/β.smc"), QStringLiteral("β.smc"), fromDialog, 5, 0x400);
        bool raised = false;
        try {
            d.ShowSave();
        } catch (const EditorError &error) {
            raised = true;
            QCOMPARE(error.number(), ErrorNumber::Overflow);
        }
        // Checked outside the handler, because a missing error would never enter it. After an
        // overflow the index keeps its value on creation, 1.
        QCOMPARE(raised, overflows);
        QCOMPARE(d.FilterIndex(), overflows ? qint16(1) : qint16(fromDialog));
        // Whatever came before the index was read back keeps its new value.
        QCOMPARE(d.Filename(), QStringLiteral("/α/β.smc"));
        QCOMPARE(d.FileTitle(), QStringLiteral("β.smc"));
        QCOMPARE(d.FileExt(), qint16(5));
        QCOMPARE(d.Flags(), 0x400);
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("cancelError");
        QTest::newRow("0, quietly") << 0 << false;
        QTest::newRow("0, with CancelError") << 0 << true;
        QTest::newRow("below 0 counts as a cancel") << -1 << false;
        QTest::newRow("below 0 with CancelError") << -1 << true;
    }
    void cancelChangesNothing() {
        QFETCH(int, result);
        QFETCH(bool, cancelError);
        // ShowOpen and ShowSave must treat a cancel alike. Each pass starts with new objects, so
        // nothing carries over from the first.
        for (bool save : {false, true}) {
            RecordingDialogs fake;
            OpenSave d(fake);
            setEveryProperty(d);
            d.setCancelError(cancelError);
            const Properties before = Properties::of(d);
            // Whatever a cancelled dialog leaves in the record must not come through.
            fake.answer = [&](OpenFileNameRecord &r) {
                // Writes a complete, believable choice but drops the 1 that choose returns. The
                // test's own result then decides, so reading the record before checking the result
                // would show up here.
                choose(QStringLiteral("/x/y.z"), QStringLiteral("y.z"), 1, 4, 0x400)(r);
                return result;
            };
            bool raised = false;
            try {
                save ? d.ShowSave() : d.ShowOpen();
            } catch (const EditorError &error) {
                raised = true;
                QCOMPARE(error.number(), 32755);
                QCOMPARE(error.source(), QStringLiteral("Run-time error"));
                QCOMPARE(error.description(), QStringLiteral("Cancel was selected"));
            }
            QCOMPARE(raised, cancelError);
            QCOMPARE(fake.calls.size(), 1);
            QVERIFY(Properties::of(d) == before);
        }
    }

    void cancelAtStartUpLeavesFilenameEmpty() {
        RecordingDialogs fake;
        OpenSave d(fake);
        d.setFilter(QStringLiteral("SNES|*.smc;*.sfc;*.fig"));
        d.setInitDir(QStringLiteral("/opt/tarvelo"));
        d.ShowOpen();
        // With CancelError off no error is raised, so after a first call the empty Filename is how
        // a caller can tell that nothing was chosen.
        QVERIFY(d.Filename().isEmpty());
        QCOMPARE(fake.given.constFirst().lpstrFilter,
                 QStringLiteral("SNES\0*.smc;*.sfc;*.fig\0\0"));
        QCOMPARE(fake.given.constFirst().lpstrInitialDir, QStringLiteral("/opt/tarvelo"));
    }

    // The limit is the buffer length, MaxFileSize + 1, not MaxFileSize: with 10, a name of 11
    // characters passes without a NUL behind it and 12 are refused.
    void filenameTooLongForTheBuffer_data() {
        QTest::addColumn<int>("maxFileSize");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("refused");
        QTest::newRow("MaxFileSize + 1 characters fit") << 10 << 11 << false;
        QTest::newRow("MaxFileSize + 2 characters are refused") << 10 << 12 << true;
        QTest::newRow("MaxFileSize 0 takes one character") << 0 << 1 << false;
        // The buffer length would be -1, which is less than the 0 characters of an empty name.
        QTest::newRow("MaxFileSize -2 refuses even the empty name") << -2 << 0 << true;
    }
    void filenameTooLongForTheBuffer() {
        QFETCH(int, maxFileSize);
        QFETCH(int, nameLength);
        QFETCH(bool, refused);
        for (bool save : {false, true}) {
            RecordingDialogs fake;
            fake.answer = choose(QStringLiteral("/q"), QStringLiteral("q"), 1, 0, 0);
            OpenSave d(fake);
            setEveryProperty(d);
            // With this on, a cancel would raise 32755, so an InvalidArgument can only come from
            // the length check.
            d.setCancelError(true);
            d.setMaxFileSize(qint16(maxFileSize));
            // One QChar each, though two bytes in UTF-8, so the limit is shown to count characters
            // rather than bytes.
            d.setFilename(QString(nameLength, QChar(u'ψ')));
            const Properties before = Properties::of(d);
            int number = 0;
            try {
                save ? d.ShowSave() : d.ShowOpen();
            } catch (const EditorError &error) {
                number = error.number();
            }
            if (refused) {
                QCOMPARE(number, ErrorNumber::InvalidArgument);
                // The length is checked before the dialog is called; the user must not pick a file
                // only to have the call fail.
                QVERIFY2(fake.calls.isEmpty(), "no dialog is shown");
                QVERIFY(Properties::of(d) == before);
            } else {
                QCOMPARE(number, 0);
                QCOMPARE(fake.calls.size(), 1);
                QCOMPARE(d.Filename(), QStringLiteral("/q"));
            }
        }
    }

    // What one dialog returns is the starting point of the next, even when the first was ShowOpen
    // and the second is ShowSave.
    void valuesCarryOverToTheNextCall() {
        RecordingDialogs fake;
        OpenSave d(fake);
        d.setFilter(QStringLiteral("A|*.a|SNES|*.sfc"));
        d.setDefaultExt(QStringLiteral("sfc"));
        const QString path = QStringLiteral("/Φάκελος με κενά/πίστα 1.sfc");
        fake.answer = choose(path, QStringLiteral("πίστα 1.sfc"), 2, 24, 0x00000404);
        d.ShowOpen();

        fake.answer = [](OpenFileNameRecord &) { return 0; };
        d.ShowSave();
        const OpenFileNameRecord &second = fake.given.at(1);
        // The path has 28 characters, so 260 - 28 + 1 = 233 NULs fill the buffer up to 261.
        QCOMPARE(second.lpstrFile, path + nuls(260 - path.size() + 1));
        // The title was read back as its bare 11 characters and is padded afresh; the NUL and the
        // spaces behind it in the first record do not return.
        QCOMPARE(second.lpstrFileTitle, QStringLiteral("πίστα 1.sfc") + spaces(256));
        QCOMPARE(second.nFilterIndex, 2);
        QCOMPARE(second.Flags, 0x00000404);
        QCOMPARE(second.lpstrFilter, QStringLiteral("A\0*.a\0SNES\0*.sfc\0\0"));
        QCOMPARE(second.lpstrDefExt, QStringLiteral("sfc"));
        // FileExt goes one way, from the dialog to the property: the new record starts at 0 while
        // the property keeps 24 through the cancel.
        QCOMPARE(second.nFileExtension, quint16(0));
        QCOMPARE(d.FileExt(), qint16(24));
    }
};

// Needs no GUI application, since the fake opens no window. The include below brings in the moc
// code for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestOpenSave)
#include "tst_opensave.moc"
