#include "DialogDriver.h"
#include "OpenSave.h"
#include "Win32FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>
#include <shlobj.h>

namespace {

// The bits the layer adds to every open dialog's flags for its own sake.
constexpr qint32 OpenLayerBits = OFN_DONTADDTORECENT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                                 OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

// What the real open dialog received and handed back, seen through a stand-in that passes the
// call on.
struct Received {
    DWORD flags = 0;
    QString initialDir;
    DWORD flagsBack = 0;
} received;

BOOL WINAPI watchedOpen(LPOPENFILENAMEW native) {
    received.flags = native->Flags;
    received.initialDir =
        native->lpstrInitialDir ? QString::fromWCharArray(native->lpstrInitialDir) : QString();
    const BOOL chosen = GetOpenFileNameW(native);
    received.flagsBack = native->Flags;
    return chosen;
}

// What a stand-in dialog answers in place of comdlg32: the characters it writes from the start
// of the file buffer (no NUL added), the positions it reports, or a failure with the count it
// leaves in the buffer's first character.
struct Answer {
    QString written;
    int nameOffset = 0;
    int extension = 0;
    DWORD failure = 0;
    int needed = 0;
} answer;

BOOL WINAPI answeringOpen(LPOPENFILENAMEW native) {
    if (answer.failure != 0) {
        native->lpstrFile[0] = wchar_t(answer.needed);
        return FALSE;
    }
    std::copy(answer.written.utf16(), answer.written.utf16() + answer.written.size(),
              native->lpstrFile);
    wcscpy(native->lpstrFileTitle, L"rom.sfc");
    native->nFileOffset = WORD(answer.nameOffset);
    native->nFileExtension = WORD(answer.extension);
    return TRUE;
}

DWORD WINAPI answeredFailure() {
    return answer.failure;
}

// Makes a small file at path, and the folders it lies in.
bool makeFile(const QString &path) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write("ROM") == 3;
}

// The entries of the user's recent items folder.
QStringList recentItems() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {QStringLiteral("<no recent items folder>")};
    return QDir(QString::fromWCharArray(folder))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

std::wstring wide(const QString &text) {
    return text.toStdWString();
}

// The names of the keys right under HKEY_CURRENT_USER\Software.
QStringList softwareKeys() {
    QStringList names;
    HKEY software = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &software) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(software, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.append(QString::fromWCharArray(name, int(length)));
    }
    RegCloseKey(software);
    names.sort(Qt::CaseInsensitive);
    return names;
}

struct Properties {
    qint16 FileExt;
    QString InitDir;
    qint32 Flags;
    QString storedFilter;
    qint16 FilterIndex;
    QString FileTitle;
    QString Filename;
    QString DefaultExt;

    static Properties of(const OpenSave &d) {
        return {d.FileExt(),     d.InitDir(),   d.Flags(),    d.filterStoredForm(),
                d.FilterIndex(), d.FileTitle(), d.Filename(), d.DefaultExt()};
    }
    bool operator==(const Properties &) const = default;
};

} // namespace

// The real comdlg32 dialogs, run through OpenSave and answered as a person would: the file
// name typed into the dialog's box, then OK or Cancel.
class TestWin32FileDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(mRoot.isValid());
        mFolder = QDir::toNativeSeparators(mRoot.path());
        mKeysBefore = softwareKeys();
    }

    void answered_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("existing"); // made in the folder first; "" for none
        QTest::addColumn<QString>("typed");    // a bare name is taken in the folder
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("defaultExt");
        QTest::addColumn<QString>("chosen"); // relative to the folder

        const QString snes = QStringLiteral("SNES|*.smc;*.sfc;*.fig");
        QTest::newRow("open, full path typed") << false << "Δοκιμή ανοίγματος"
                                               << "rom.sfc"
                                               << "<full>rom.sfc" << snes << 1 << ""
                                               << "rom.sfc";
        QTest::newRow("open, Greek folder and name with spaces")
            << false << "Δοκιμή ελληνικών"
            << "Πίστες μου\\δοκιμή 1.sfc"
            << "<full>Πίστες μου\\δοκιμή 1.sfc" << snes << 1 << ""
            << "Πίστες μου\\δοκιμή 1.sfc";
        QTest::newRow("open, no title shows the Greek verb") << false << ""
                                                             << "rom.smc"
                                                             << "<full>rom.smc" << snes << 1 << ""
                                                             << "rom.smc";
        QTest::newRow("open, second filter pair in force")
            << false << "Δοκιμή φίλτρου"
            << "rom.fig"
            << "<full>rom.fig" << snes + QStringLiteral("|Όλα τα αρχεία|*.*") << 2 << ""
            << "rom.fig";
        QTest::newRow("save, bare name in the initial folder") << true << "Δοκιμή αποθήκευσης"
                                                               << ""
                                                               << "νέο.sfc" << snes << 1 << ""
                                                               << "νέο.sfc";
        // A filter pair with one extension would lend the name its own; all files lends none.
        QTest::newRow("save, default extension added")
            << true << "Δοκιμή επέκτασης"
            << ""
            << "άλλο" << QStringLiteral("Όλα τα αρχεία|*.*") << 1 << "sfc"
            << "άλλο.sfc";
        QTest::newRow("save, no title shows the Greek verb") << true << ""
                                                             << ""
                                                             << "τρίτο.sfc" << snes << 1 << ""
                                                             << "τρίτο.sfc";
    }
    void answered() {
        QFETCH(bool, save);
        QFETCH(QString, title);
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(int, filterIndex);
        QFETCH(QString, defaultExt);
        QFETCH(QString, chosen);
        const QString folder = mFolder + QLatin1Char('\\');
        if (!existing.isEmpty())
            QVERIFY(makeFile(folder + existing));
        typed.replace(QStringLiteral("<full>"), folder);
        const QString path = folder + chosen;
        const QString name = chosen.section(QLatin1Char('\\'), -1);

        OpenSave dialog;
        dialog.setFilter(filter);
        dialog.setFilterIndex(qint16(filterIndex));
        dialog.setInitDir(mFolder);
        dialog.setDialogTitle(title);
        dialog.setDefaultExt(defaultExt);
        const QString caption = !title.isEmpty() ? title
                                : save           ? QStringLiteral("Αποθήκευση")
                                                 : QStringLiteral("Άνοιγμα");
        DialogDriver driver(wide(caption), DialogDriver::TypeAndConfirm, wide(typed));
        save ? dialog.ShowSave() : dialog.ShowOpen();
        QVERIFY2(driver.finish(), "no dialog with the expected caption appeared");

        QCOMPARE(dialog.Filename(), path);
        QCOMPARE(dialog.FileTitle(), name);
        QCOMPARE(int(dialog.FileExt()), int(path.lastIndexOf(QLatin1Char('.')) + 1));
        QCOMPARE(int(dialog.FilterIndex()), filterIndex);
        // The bits the layer adds for itself do not come back.
        QCOMPARE(dialog.Flags() & OpenLayerBits, 0);
        // The dialog opened in the folder it was given.
        QCOMPARE(QString::fromStdWString(driver.initialFolder()), mFolder);
        // An open dialog offers no "open as read-only": the editor writes into what it opens.
        if (!save)
            QVERIFY(!driver.readOnlyBoxShown());
        QCOMPARE(dialog.Filter(), filter);
        QCOMPARE(dialog.DefaultExt(), defaultExt);
        // A save dialog only names the file; it makes none.
        if (save)
            QVERIFY(!QFile::exists(path));
    }

    void cancelKeepsEveryProperty_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void cancelKeepsEveryProperty() {
        QFETCH(bool, save);
        OpenSave dialog;
        dialog.setFilter(QStringLiteral("SNES|*.smc;*.sfc;*.fig"));
        dialog.setInitDir(mFolder);
        dialog.setDialogTitle(QStringLiteral("Δοκιμή ακύρωσης"));
        dialog.setFilename(QStringLiteral("πρώτο.sfc"));
        dialog.setFileTitle(QStringLiteral("πρώτο.sfc"));
        dialog.setDefaultExt(QStringLiteral("sfc"));
        dialog.setFlags(0x4);
        dialog.setFileExt(3);
        const Properties before = Properties::of(dialog);
        DialogDriver driver(L"Δοκιμή ακύρωσης", DialogDriver::Cancel);
        save ? dialog.ShowSave() : dialog.ShowOpen();
        QVERIFY(driver.finish());
        QCOMPARE(systemFileDialogs().CommDlgExtendedError().code, quint32(0));
        // The dialog showed the name it was given first.
        QCOMPARE(QString::fromStdWString(driver.initialName()), QStringLiteral("πρώτο.sfc"));
        QVERIFY(Properties::of(dialog) == before);
    }

    // A chosen path longer than the buffer the record announces is no choice: the record stays.
    void pathLongerThanTheBufferChangesNothing() {
        const QString deep =
            mFolder + QStringLiteral("\\") + QString(30, QChar(0x03B1)) + QStringLiteral(".sfc");
        QVERIFY(makeFile(deep));
        OpenSave dialog;
        dialog.setInitDir(mFolder);
        dialog.setDialogTitle(QStringLiteral("Δοκιμή μήκους"));
        dialog.setMaxFileSize(qint16(deep.size() - 1));
        const Properties before = Properties::of(dialog);
        DialogDriver driver(L"Δοκιμή μήκους", DialogDriver::TypeAndConfirm, wide(deep));
        dialog.ShowOpen();
        QVERIFY(driver.finish());
        QVERIFY(Properties::of(dialog) == before);
        // The caller learns why, and how much room the path needed, its NUL included.
        const DialogFailure failure = systemFileDialogs().CommDlgExtendedError();
        QCOMPARE(failure.code, DialogError::BufferTooSmall);
        QCOMPARE(failure.needed, qint32(deep.size() + 1));
    }

    // A name or a folder that does not exist, typed and confirmed, is refused by the dialog
    // with its own message, and the dialog stays for another answer.
    void mistypedNameKeepsTheDialogOpen_data() {
        QTest::addColumn<QString>("mistyped"); // relative to the folder
        QTest::newRow("no such file") << "νέα πίστα.sfc";
        QTest::newRow("no such folder") << "κανένας φάκελος\\rom.sfc";
    }
    void mistypedNameKeepsTheDialogOpen() {
        QFETCH(QString, mistyped);
        const QString existing = mFolder + QStringLiteral("\\υπάρχει.sfc");
        QVERIFY(makeFile(existing));
        OpenSave dialog;
        dialog.setInitDir(mFolder);
        dialog.setDialogTitle(QStringLiteral("Δοκιμή λάθους"));
        DialogDriver driver(L"Δοκιμή λάθους", DialogDriver::TypeAndConfirm, wide(existing),
                            TestWaitMs, wide(mFolder + QLatin1Char('\\') + mistyped));
        dialog.ShowOpen();
        driver.finish();
        qInfo("the dialog said: %s", qPrintable(QString::fromStdWString(driver.refusal())));
        QVERIFY2(!driver.refusal().empty(), "the dialog raised no message over a mistyped name");
        QVERIFY(driver.stayedOpen());
        QCOMPARE(dialog.Filename(), existing);
    }

    // The folder is handed on in the system's own separators, whichever the caller used, and
    // the dialog shows it.
    void initialFolderInBackslashes() {
        Win32DialogCalls watched;
        watched.open = watchedOpen;
        const Win32DialogCallsGuard guard(watched);
        const QString folder = mFolder + QStringLiteral("\\κάθετοι");
        QVERIFY(QDir().mkpath(folder));
        OpenSave dialog;
        dialog.setInitDir(QDir::fromNativeSeparators(folder));
        dialog.setDialogTitle(QStringLiteral("Δοκιμή φακέλου"));
        DialogDriver driver(L"Δοκιμή φακέλου", DialogDriver::Cancel);
        dialog.ShowOpen();
        QVERIFY(driver.finish());
        QCOMPARE(received.initialDir, folder);
        QCOMPARE(QString::fromStdWString(driver.initialFolder()), folder);
        // The property itself keeps what the caller gave.
        QCOMPARE(dialog.InitDir(), QDir::fromNativeSeparators(folder));
    }

    // A confirmed open leaves the process's current folder where it was and adds nothing to the
    // user's recent items; the flags that asked for that do not come back unless the caller
    // set them.
    void confirmedOpenLeavesCurrentFolderAndRecentItems_data() {
        QTest::addColumn<int>("callerFlags");
        QTest::newRow("no flags of the caller's") << 0;
        QTest::newRow("the caller's own hide-read-only and must-exist")
            << int(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    }
    void confirmedOpenLeavesCurrentFolderAndRecentItems() {
        QFETCH(int, callerFlags);
        Win32DialogCalls watched;
        watched.open = watchedOpen;
        const Win32DialogCallsGuard guard(watched);
        const QString elsewhere = mFolder + QStringLiteral("\\αλλού");
        const QString chosen = mFolder + QStringLiteral("\\πίστες\\τρέχων.sfc");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(makeFile(chosen));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere));
        const QString current = QDir::currentPath();
        const QStringList recentBefore = recentItems();

        OpenSave dialog;
        dialog.setInitDir(mFolder);
        dialog.setDialogTitle(QStringLiteral("Δοκιμή τρέχοντος"));
        dialog.setFlags(callerFlags);
        DialogDriver driver(L"Δοκιμή τρέχοντος", DialogDriver::TypeAndConfirm, wide(chosen));
        dialog.ShowOpen();
        const bool answered = driver.finish();
        const QString after = QDir::currentPath();
        QDir::setCurrent(before);
        QVERIFY(answered);
        QCOMPARE(dialog.Filename(), chosen);
        QCOMPARE(after, current);
        QCOMPARE(recentItems(), recentBefore);
        QCOMPARE(qint32(received.flags) & OpenLayerBits, OpenLayerBits);
        QCOMPARE(dialog.Flags() & OpenLayerBits, callerFlags);
    }

    // Whatever the dialog hands back is read within the room it was given: a path without its
    // NUL inside the buffer, or positions outside the path, are no choice, and the count of
    // characters needed is at least one more than there was room for.
    void readBackStaysWithinTheBuffer_data() {
        QTest::addColumn<int>("written"); // characters of path written, relative to the room
        QTest::addColumn<bool>("withNul");
        // The positions, counted from the path's end: the extension at 0 is the position of a
        // name typed without one.
        QTest::addColumn<int>("nameOffset");
        QTest::addColumn<int>("extension");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("needed"); // relative to the room
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("neededSeen"); // relative to the room

        const int tooSmall = int(FNERR_BUFFERTOOSMALL);
        QTest::newRow("path and its NUL fill the buffer")
            << -1 << true << -6 << -3 << 0 << 0 << true << 0;
        QTest::newRow("extension at the path's end: a name without one")
            << -1 << true << -6 << 0 << 0 << 0 << true << 0;
        QTest::newRow("path up to the buffer's end, no NUL in it")
            << 0 << false << -6 << -3 << 0 << 0 << false << 1;
        QTest::newRow("path past the buffer's end")
            << 1 << true << -6 << -3 << 0 << 0 << false << 1;
        QTest::newRow("name offset past the path's end")
            << -10 << true << 1 << 0 << 0 << 0 << false << 0;
        QTest::newRow("extension past the path's end")
            << -10 << true << -6 << 1 << 0 << 0 << false << 0;
        QTest::newRow("extension before the name")
            << -10 << true << -6 << -9 << 0 << 0 << false << 0;
        QTest::newRow("too small, with the count it needed")
            << 0 << false << 0 << 0 << tooSmall << 10 << false << 10;
        QTest::newRow("too small, with a count that would have fitted")
            << 0 << false << 0 << 0 << tooSmall << -30 << false << 1;
    }
    void readBackStaysWithinTheBuffer() {
        QFETCH(int, written);
        QFETCH(bool, withNul);
        QFETCH(int, nameOffset);
        QFETCH(int, extension);
        QFETCH(int, failure);
        QFETCH(int, needed);
        QFETCH(bool, accepted);
        QFETCH(int, neededSeen);
        constexpr int Room = 40;
        const QString folder = QStringLiteral("C:\\") + QString(Room, QChar(0x03B2));
        const int length = Room + written;
        const QString path = folder.left(length - 7) + QStringLiteral("\\ab.sfc");
        answer = {};
        answer.written = withNul ? path + QChar(0) : path;
        answer.nameOffset = length + nameOffset;
        answer.extension = length + extension;
        answer.failure = DWORD(failure);
        answer.needed = Room + needed;
        Win32DialogCalls standIn;
        standIn.open = answeringOpen;
        standIn.extendedError = answeredFailure;
        const Win32DialogCallsGuard guard(standIn);

        OpenSave dialog;
        dialog.setMaxFileSize(qint16(Room));
        const Properties before = Properties::of(dialog);
        dialog.ShowOpen();
        const DialogFailure seen = systemFileDialogs().CommDlgExtendedError();
        if (accepted) {
            QCOMPARE(dialog.Filename(), path);
            QCOMPARE(int(dialog.FileExt()), answer.extension);
            QCOMPARE(seen.code, quint32(0));
        } else {
            QVERIFY(Properties::of(dialog) == before);
            QVERIFY(seen.code != 0);
        }
        if (neededSeen != 0)
            QCOMPARE(seen.needed, Room + neededSeen);
    }

    // Runs last: nothing of the editor's, nor Qt's dialog history, reached the registry.
    void nothingWrittenToTheRegistry() {
        QCOMPARE(softwareKeys(), mKeysBefore);
        HKEY key = nullptr;
        QVERIFY(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QtProject", 0, KEY_READ, &key) !=
                ERROR_SUCCESS);
    }

private:
    QTemporaryDir mRoot;
    QString mFolder;
    QStringList mKeysBefore;
};

QTEST_MAIN(TestWin32FileDialogs)
#include "tst_win32filedialogs.moc"
