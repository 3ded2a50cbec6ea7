/*
 * Drives the QFileDialog behind qtFileDialogs() with mouse and key events and checks what it
 * writes into the record. A test makes a temporary folder, fills a record with recordFor and
 * passes the call to runDialog, whose timer runs the test's step while the call blocks. Once the
 * call returns, the test compares result, buffers, positions, flags and filter index. A result of
 * 0 alone does not tell a cancel from a failure, so some tests also ask CommDlgExtendedError,
 * which reports on the latest call. Checks inside a step end only that step, not the test.
 */
#include "FileDialogApi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const QChar Nul(0);
// Greek letters, a space and an extension from the SNES filter: 11 characters, which the buffer
// sums below rely on through size().
const QString RomName = QStringLiteral("πίστα 1.sfc");

QString nuls(qsizetype count) {
    return QString(count, Nul);
}

QString spaces(qsizetype count) {
    return QString(count, QLatin1Char(' '));
}

// A folder whose name has Greek letters and spaces, holding one ROM-named file and one other.
class DialogFolder {
public:
    // The folder must exist before its canonical path is asked for, as Qt returns an empty string
    // for a missing one. Resolving links here lets the tests compare paths as plain text with
    // those the dialog reports, even where the temporary folder is reached through a link.
    DialogFolder() {
        QDir(mRoot.path()).mkdir(QStringLiteral("Φάκελος με κενά"));
        mPath = QFileInfo(mRoot.path() + QStringLiteral("/Φάκελος με κενά")).canonicalFilePath();
        for (const QString &name : {RomName, QStringLiteral("σημειώσεις.txt")}) {
            QFile file(mPath + QLatin1Char('/') + name);
            if (file.open(QIODevice::WriteOnly))
                file.write("x");
        }
    }
    const QString &path() const { return mPath; }
    QString file(const QString &name) const { return mPath + QLatin1Char('/') + name; }

private:
    // Removes the folder and its files when destroyed, so a DialogFolder has to live until the
    // dialog call is over.
    QTemporaryDir mRoot;
    QString mPath;
};

// A record ready for a first call: no owner, no title, no default extension and no file name. The
// index counts from 1, so 2 means SNES. The file buffer has 261 characters for an announced 260,
// and the title buffer exactly its 260.
OpenFileNameRecord recordFor(const QString &folder) {
    OpenFileNameRecord r;
    r.lStructSize = 76;
    r.lpstrFilter = QStringLiteral("Κείμενα\0*.txt\0SNES\0*.smc;*.sfc;*.fig\0\0");
    r.nFilterIndex = 2;
    r.lpstrFile = nuls(261);
    r.nMaxFile = 260;
    r.lpstrFileTitle = spaces(260);
    r.nMaxFileTitle = 260;
    r.lpstrInitialDir = folder;
    r.lpstrTitle = QString();
    r.lpstrDefExt = QString();
    r.lpTemplateName = QStringLiteral("0");
    return r;
}

QPushButton *button(QFileDialog *dialog, const QString &text) {
    // Looks for the text as shown, so a wrong label makes the search fail as surely as a missing
    // button. Hidden buttons are passed over. The null result is caught by the check in click.
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

// The filter list as the dialog shows it, and the filter it shows as chosen.
QComboBox *filterList(QFileDialog *dialog) {
    // The object name belongs to Qt's own widget dialog, so this finds nothing in a platform's
    // native one. The same holds for "listView" and "fileNameEdit".
    return dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
}
QStringList shownFilters(QFileDialog *dialog) {
    QStringList shown;
    if (QComboBox *box = filterList(dialog))
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
    return shown;
}
QString shownFilter(QFileDialog *dialog) {
    QComboBox *box = filterList(dialog);
    // An empty text when there is no list lets the caller's comparison fail instead of crashing.
    return box ? box->currentText() : QString();
}

// Key by key, as a keyboard layout with these letters sends them: keyClicks takes ASCII only.
void typeText(QWidget *widget, const QString &text) {
    // The key code is unknown and the character travels as the event's text, which is what a line
    // edit inserts.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void click(QWidget *widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Clicks the file's entry in the dialog's list, once the folder has been read.
void clickFile(QFileDialog *dialog, const QString &name) {
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QVERIFY(view);
    QModelIndex entry;
    // The dialog reads the folder in the background, so the entry may not be there at first. The
    // macro evaluates the lambda again and again, processing events in between, until a match
    // turns up or the time runs out. On an empty result value(0) gives an invalid index.
    QTRY_VERIFY([&] {
        const QModelIndexList found =
            view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                 name, 1, Qt::MatchExactly);
        entry = found.value(0);
        return entry.isValid();
    }());
    // The entry has to be scrolled into view first, since a click at a position outside the
    // viewport would miss it.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    // Confirms that the click landed on the wanted entry, so a miss is reported here and not as a
    // wrong path later.
    QCOMPARE(view->selectionModel()->selectedIndexes().value(0).data().toString(), name);
}

// Runs the dialog call while `step` drives the dialog that comes up, as a user would. A step
// that fails leaves the dialog open, so it is cancelled afterwards to end the call.
int runDialog(const std::function<int()> &call, const std::function<void(QFileDialog *)> &step) {
    // The call blocks in the dialog's own event loop, so the timer has to be running beforehand;
    // its timeouts are then delivered from inside that loop. The locals captured by reference live
    // until the call has returned.
    bool stepped = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Null until the dialog is up, and the cast is null for any other modal window; the timer
        // then simply tries again 10 ms later.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || stepped)
            return;
        // Set before the step runs, because a step may process events while it waits, as clickFile
        // does, and a further timeout would otherwise start the step a second time.
        stepped = true;
        timer.stop();
        step(dialog);
        // A step that accepted or cancelled the dialog has already hidden it. Without this a step
        // that stopped early would leave the call blocked for good.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer.start();
    const int result = call();
    // Without a dialog the step and its checks never ran, so the test must not pass on the result
    // alone.
    if (!stepped)
        QTest::qFail("no file dialog came up", __FILE__, __LINE__);
    return result;
}

} // namespace

class TestQtFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt's dialog keeps its history in the user's settings; keep that out of the real ones.
        QStandardPaths::setTestModeEnabled(true);
    }

    // The list alternates description and pattern, separated by NULs. Each pair becomes
    // "description (patterns)", with outer spaces trimmed and the semicolons between patterns
    // turned into single spaces: "*.b; *.c" gives "(*.b *.c)".
    void qtNameFiltersFromTheFilterList_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("one SNES pair") << QStringLiteral("SNES\0*.smc;*.sfc;*.fig\0\0")
                                       << QStringList{QStringLiteral("SNES (*.smc *.sfc *.fig)")};
        QTest::newRow("all files, spaces around the description")
            << QStringLiteral("Όλα τα αρχεία  \0*.*\0\0")
            << QStringList{QStringLiteral("Όλα τα αρχεία (*.*)")};
        QTest::newRow("two pairs")
            << QStringLiteral("A\0*.a\0B\0*.b; *.c\0\0")
            << QStringList{QStringLiteral("A (*.a)"), QStringLiteral("B (*.b *.c)")};
        // The second of the two NULs after "*.a" reads as an empty description, so the pair B
        // behind it is not reached.
        QTest::newRow("the list ends at the empty description")
            << QStringLiteral("A\0*.a\0\0B\0*.b\0\0") << QStringList{QStringLiteral("A (*.a)")};
        // "A" is followed by an empty pattern, which becomes "*" so that the filter still matches
        // files.
        QTest::newRow("a pair without a pattern shows all")
            << QStringLiteral("A\0\0") << QStringList{QStringLiteral("A (*)")};
        QTest::newRow("no closing NULs")
            << QStringLiteral("A\0*.a") << QStringList{QStringLiteral("A (*.a)")};
        // The very first description is empty, so the list ends before it has a pair.
        QTest::newRow("two NULs only") << QStringLiteral("\0\0") << QStringList();
        QTest::newRow("null list") << QString() << QStringList();
    }
    void qtNameFiltersFromTheFilterList() {
        QFETCH(QString, list);
        QFETCH(QStringList, filters);
        QCOMPARE(qtNameFilters(list), filters);
    }

    void openPicksAFileWithTheMouse() {
        DialogFolder folder;
        QWidget owner;
        owner.show();
        OpenFileNameRecord r = recordFor(folder.path());
        // The record carries the owner as a 32-bit window id. The dialog has to find the widget
        // again from it, which the parent check in the step confirms.
        r.hwndOwner = qint32(owner.winId());
        const int result = runDialog(
            [&] { return qtFileDialogs().GetOpenFileNameA(r); },
            [&](QFileDialog *dialog) {
                QCOMPARE(dialog->parentWidget(), &owner);
                // The steps reach into the dialog's child widgets, which exist only in Qt's own
                // dialog.
                QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
                QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
                QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Άνοιγμα"));
                QCOMPARE(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Αναζήτηση σε:"));
                QCOMPARE(dialog->labelText(QFileDialog::FileName),
                         QStringLiteral("Όνομα αρχείου:"));
                QCOMPARE(dialog->labelText(QFileDialog::FileType), QStringLiteral("Αρχεία τύπου:"));
                QCOMPARE(dialog->nameFilters(),
                         QStringList({"Κείμενα (*.txt)", "SNES (*.smc *.sfc *.fig)"}));
                // The dialog keeps the patterns in its name filters but shows the user the bare
                // descriptions.
                QCOMPARE(shownFilters(dialog), QStringList({"Κείμενα", "SNES"}));
                QCOMPARE(shownFilter(dialog), QStringLiteral("SNES"));
                QCOMPARE(dialog->directory().absolutePath(), folder.path());
                QVERIFY(button(dialog, QStringLiteral("Άκυρο")));
                clickFile(dialog, RomName);
                click(button(dialog, QStringLiteral("Άνοιγμα")));
            });
        QVERIFY(result > 0);

        const QString path = folder.file(RomName);
        // The path and its NUL go in at the front and the buffer keeps its 261 characters; the
        // rest was NUL already.
        QCOMPARE(r.lpstrFile, path + nuls(261 - path.size()));
        // Behind the NUL the old spaces stay: 11 characters, one NUL and 248 spaces make 260.
        QCOMPARE(r.lpstrFileTitle, RomName + Nul + spaces(260 - RomName.size() - 1));
        // Positions count from 0, so the name starts one past the slash that follows the folder.
        // The extension's position is that of the "s" in "sfc", not of the dot.
        QCOMPARE(r.nFileOffset, quint16(folder.path().size() + 1));
        QCOMPARE(r.nFileExtension, quint16(path.size() - 3));
        QCOMPARE(r.lpstrFile.mid(r.nFileExtension, 3), QStringLiteral("sfc"));
        QCOMPARE(r.nFilterIndex, 2);
        QCOMPARE(r.Flags, 0);
    }

    // The filter the user switches to is the one the record reports, though the list shows
    // only its description.
    void openReportsTheFilterChosen() {
        DialogFolder folder;
        OpenFileNameRecord r = recordFor(folder.path());
        const int result = runDialog([&] { return qtFileDialogs().GetOpenFileNameA(r); },
                                     [&](QFileDialog *dialog) {
                                         // The filter has to change before the file is clicked,
                                         // since "σημειώσεις.txt" does not match the SNES
                                         // patterns. One step up from the second entry reaches the
                                         // first, so the record must then report 1.
                                         QComboBox *box = filterList(dialog);
                                         QVERIFY(box);
                                         box->setFocus();
                                         QTest::keyClick(box, Qt::Key_Up);
                                         QCOMPARE(shownFilter(dialog), QStringLiteral("Κείμενα"));
                                         clickFile(dialog, QStringLiteral("σημειώσεις.txt"));
                                         click(button(dialog, QStringLiteral("Άνοιγμα")));
                                     });
        QVERIFY(result > 0);
        QCOMPARE(r.nFilterIndex, 1);
    }

    // A default extension is added only to a name without one, and a leading dot in it is dropped:
    // ".sfc" makes "νέα πίστα.sfc", not two dots. The flag 0x400 is set when the name's own
    // extension differs from the default, as in "νέα.txt" against "sfc".
    void saveTakesATypedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("defaultExt");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("flags");
        QTest::newRow("default extension added, without its dot") << "νέα πίστα"
                                                                  << ".sfc"
                                                                  << "νέα πίστα.sfc" << 0x00080000;
        QTest::newRow("own extension kept and marked different") << "νέα.txt"
                                                                 << "sfc"
                                                                 << "νέα.txt" << 0x00080400;
        QTest::newRow("no default, no extension: position 0") << "χωρίς"
                                                              << ""
                                                              << "χωρίς" << 0x00080000;
        QTest::newRow("name ending in a dot has no extension") << "τελεία."
                                                               << ""
                                                               << "τελεία." << 0x00080000;
    }
    void saveTakesATypedName() {
        QFETCH(QString, typed);
        QFETCH(QString, defaultExt);
        QFETCH(QString, chosen);
        QFETCH(int, flags);
        DialogFolder folder;
        OpenFileNameRecord r = recordFor(folder.path());
        // The first filter is *.txt, yet the first row expects ".sfc": the added extension comes
        // from lpstrDefExt and not from the chosen filter.
        r.nFilterIndex = 1;
        r.lpstrTitle = QStringLiteral("Αποθήκευση πίστας");
        r.lpstrDefExt = defaultExt;
        // The bit for a differing extension is the dialog's to set or clear; others pass.
        r.Flags = 0x00080400;
        const int result =
            runDialog([&] { return qtFileDialogs().GetSaveFileNameA(r); },
                      [&](QFileDialog *dialog) {
                          QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
                          QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
                          QCOMPARE(dialog->windowTitle(), QStringLiteral("Αποθήκευση πίστας"));
                          QCOMPARE(shownFilter(dialog), QStringLiteral("Κείμενα"));
                          auto *edit =
                              dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                          QVERIFY(edit);
                          typeText(edit, typed);
                          // Catches lost or altered letters before the name is accepted.
                          QCOMPARE(edit->text(), typed);
                          click(button(dialog, QStringLiteral("Αποθήκευση")));
                      });
        QVERIFY(result > 0);

        const QString path = folder.file(chosen);
        QCOMPARE(r.lpstrFile.left(path.size() + 1), path + Nul);
        // Writing a short path must not shrink the buffer to the length of the text.
        QCOMPARE(r.lpstrFile.size(), 261);
        QCOMPARE(r.lpstrFileTitle.left(chosen.size() + 1), chosen + Nul);
        QCOMPARE(r.lpstrFileTitle.size(), 260);
        QCOMPARE(r.nFileOffset, quint16(path.size() - chosen.size()));
        const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
        // A dot counts only with something on both sides. For "τελεία." the dot is at 6 and 6 + 1
        // equals the length 7, so there is no extension; without a dot lastIndexOf gives -1.
        const bool hasExtension = dot > 0 && dot + 1 < chosen.size();
        // The position is counted from the start of the whole path: for "νέα.txt" the dot is at 3,
        // so it is nFileOffset + 4.
        QCOMPARE(r.nFileExtension, hasExtension ? quint16(r.nFileOffset + dot + 1) : quint16(0));
        QCOMPARE(r.Flags, flags);
        QCOMPARE(r.nFilterIndex, 1);
    }

    void cancelLeavesTheRecordAsItWas() {
        DialogFolder folder;
        for (bool save : {false, true}) {
            OpenFileNameRecord r = recordFor(folder.path());
            // A bare name without a folder; the dialog shows it in its edit field and looks for it
            // in lpstrInitialDir.
            r.lpstrFile = RomName + nuls(261 - RomName.size());
            const OpenFileNameRecord before = r;
            const int result = runDialog(
                [&] {
                    return save ? qtFileDialogs().GetSaveFileNameA(r)
                                : qtFileDialogs().GetOpenFileNameA(r);
                },
                [&](QFileDialog *dialog) {
                    const QString verb =
                        save ? QStringLiteral("Αποθήκευση") : QStringLiteral("Άνοιγμα");
                    QCOMPARE(dialog->windowTitle(), verb);
                    QVERIFY(button(dialog, verb));
                    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    QVERIFY(edit);
                    QCOMPARE(edit->text(), RomName);
                    // The file is selected and the filter switched before the cancel, so that
                    // there are changes which could wrongly reach the record. The click comes
                    // first, as the ROM does not match the *.txt filter.
                    clickFile(dialog, RomName);
                    // Takes the full filter text with its pattern, although the list shows only
                    // the description.
                    dialog->selectNameFilter(QStringLiteral("Κείμενα (*.txt)"));
                    click(button(dialog, QStringLiteral("Άκυρο")));
                    QVERIFY(!dialog->isVisible());
                });
            QCOMPARE(result, 0);
            QVERIFY(r == before);
            // Code 0 together with result 0 is what marks a plain cancel.
            QCOMPARE(qtFileDialogs().CommDlgExtendedError().code, 0u);
        }
    }

    void dialogLeavesNoSettingsBehind() {
        const QString settingsFile =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/QtProject.conf");
        // Earlier tests or runs may have left the file, which would make the check below fail for
        // no reason. It lies in the test location because initTestCase has switched to it.
        QFile::remove(settingsFile);
        DialogFolder folder;
        OpenFileNameRecord r = recordFor(folder.path());
        const int result = runDialog([&] { return qtFileDialogs().GetOpenFileNameA(r); },
                                     [&](QFileDialog *dialog) {
                                         clickFile(dialog, RomName);
                                         click(button(dialog, QStringLiteral("Άνοιγμα")));
                                     });
        QVERIFY(result > 0);
        QVERIFY2(!QFile::exists(settingsFile), "the dialog's history was written for next time");
        // Settings made after the dialog find their usual place again.
        QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(),
                 settingsFile);
    }

    // The rows move one limit at a time. RomName with its NUL needs 12 characters, so an announced
    // title capacity of 11 is refused, and so is a buffer of 11 that is announced as 12.
    void acceptKeepsWithinTheAnnouncedCapacities_data() {
        QTest::addColumn<int>("fileSpare");
        QTest::addColumn<int>("titleSpare");
        QTest::addColumn<int>("titleBufferSpare");
        QTest::addColumn<bool>("accepted");
        // Spare: characters beyond the text itself; 1 leaves just the room for the NUL.
        QTest::newRow("both fit with their NUL") << 1 << 1 << 1 << true;
        QTest::newRow("path one over the file capacity") << 0 << 1 << 1 << false;
        QTest::newRow("name one over the title capacity") << 1 << 0 << 1 << false;
        QTest::newRow("title buffer shorter than announced") << 1 << 1 << 0 << false;
    }
    void acceptKeepsWithinTheAnnouncedCapacities() {
        QFETCH(int, fileSpare);
        QFETCH(int, titleSpare);
        QFETCH(int, titleBufferSpare);
        QFETCH(bool, accepted);
        DialogFolder folder;
        const QString path = folder.file(RomName);
        OpenFileNameRecord r = recordFor(folder.path());
        // This buffer always has room for the path and its NUL; only the announced nMaxFile
        // varies. The file named here comes up already selected, so the step needs no click in the
        // list.
        r.lpstrFile = path + Nul;
        r.nMaxFile = qint32(path.size() + fileSpare);
        r.lpstrFileTitle = spaces(RomName.size() + titleBufferSpare);
        r.nMaxFileTitle = qint32(RomName.size() + titleSpare);
        const OpenFileNameRecord before = r;
        const int result = runDialog([&] { return qtFileDialogs().GetOpenFileNameA(r); },
                                     [&](QFileDialog *dialog) {
                                         QCOMPARE(dialog->selectedFiles(), QStringList{path});
                                         click(button(dialog, QStringLiteral("Άνοιγμα")));
                                     });
        QCOMPARE(result > 0, accepted);
        const DialogFailure failure = qtFileDialogs().CommDlgExtendedError();
        if (accepted) {
            QCOMPARE(r.lpstrFile, path + Nul);
            QCOMPARE(r.lpstrFileTitle, RomName + Nul);
            QCOMPARE(failure.code, 0u);
        } else {
            // Nothing may be written in part: even when the path fits and only the title does not,
            // the positions and the title stay as they were.
            QVERIFY(r == before);
            // Not a cancel: the caller learns that the buffer was too small, and for what.
            QCOMPARE(failure.code, DialogError::BufferTooSmall);
            QCOMPARE(failure.path, path);
            // The size to provide counts the NUL: 12 when the title is what failed, path.size() +
            // 1 when the path did. The failure names the full path in either case.
            QCOMPARE(failure.needed, qint32((fileSpare > 0 ? RomName : path).size() + 1));
        }
    }
};

// Creates a QApplication, which the widgets and the event handling in these tests need.
QTEST_MAIN(TestQtFileDialogs)
#include "tst_qtfiledialogs.moc"
