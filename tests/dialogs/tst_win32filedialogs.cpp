#include "DialogDriver.h"
#include "OpenSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

#include <commdlg.h>

namespace {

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
        if (!existing.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(folder + existing).path()));
            QFile file(folder + existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("ROM");
        }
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
        QCOMPARE(dialog.Flags() & (OFN_DONTADDTORECENT | OFN_NOCHANGEDIR), 0);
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
        QFile file(deep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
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
