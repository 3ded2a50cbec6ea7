#include "BM1.h"
#include "EditorHarness.h"
#include "FileDialogApi.h"
#include "GreekTexts.h"
#include "GridGeometry.h"
#include "OpenFileNameRecord.h"
#include "ProgramFlow.h"
#include "ReferencePictures.h"
#include "SampleRom.h"
#include "TestWait.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Where the pointer rests while nothing is being clicked: outside every window, so that no
// entry or row is drawn as hovered.
const QPoint RestingPointer(790, 590);

QPoint centreOf(int cell) {
    return cellOrigin(cell) + QPoint(Grid::CellWidth / 2, Grid::CellHeight / 2);
}

// What the screen holds of one window: its backing store, as the last repaint left it.
QImage shownOf(QWidget *window) {
    return window->screen()
        ->grabWindow(window->winId(), 0, 0, window->width(), window->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The windows in the order they lie on one another, drawn where they lie, on a canvas that
// just holds them all.
QImage composed(const QList<QWidget *> &windows) {
    QRect area;
    for (QWidget *window : windows)
        area |= window->geometry();
    QImage canvas(area.size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    for (QWidget *window : windows)
        painter.drawImage(window->geometry().topLeft() - area.topLeft(), shownOf(window));
    return canvas;
}

// Lets every pending repaint reach the screen.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A picture that two looks in a row agree on, so that no repaint still on its way is missed.
QImage steady(const std::function<QImage()> &look) {
    settle();
    QImage last = look();
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(10);
        settle();
        QImage now = look();
        if (now == last)
            return now;
        last = std::move(now);
    }
    return {};
}

// Runs open(), which enters the event loop of a pop-up, message or dialog, and grabs what
// the screen shows once that window is up (grab() may first open a submenu); the window is
// then closed. Empty when no window opened.
QImage grabWhileOpen(const std::function<void()> &open,
                     const std::function<QImage(QWidget *)> &grab) {
    QImage seen;
    QPointer<QTimer> watch = onNextModal([&](QWidget *modal) {
        if (QTest::qWaitForWindowExposed(modal, TestWaitMs))
            seen = steady([&] { return grab(modal); });
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (!box->buttons().isEmpty())
                box->buttons().constFirst()->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    open();
    // A window that never came must not be taken for a later one.
    delete watch;
    return seen;
}

QImage grabAlone(QWidget *modal) {
    return shownOf(modal);
}

// A right press and release on a palette box, with the pointer where the press is.
void rightPressPalette(BM1 &w, int code) {
    PictureBox *box = w.Picture2[std::size_t(code)];
    QCursor::setPos(box->mapToGlobal(QPoint(6, 7)));
    QTest::mousePress(box, Qt::RightButton, {}, QPoint(6, 7));
    QTest::mouseRelease(box, Qt::RightButton, {}, QPoint(6, 7));
}

void leftClickAt(QWidget *widget, QPoint at) {
    QCursor::setPos(widget->mapToGlobal(at));
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// The pop-up open over the main window, with the submenu of the entry captioned entry open
// too when one is named; the pointer rests on that entry.
std::function<QImage(QWidget *)> menuOver(BM1 &w, const QString &entry = {}) {
    return [&w, entry](QWidget *popup) -> QImage {
        auto *menu = qobject_cast<QMenu *>(popup);
        if (!menu)
            return {};
        QList<QWidget *> windows{&w, menu};
        if (!entry.isEmpty()) {
            QAction *parent = nullptr;
            for (QAction *action : menu->actions())
                if (action->text() == entry)
                    parent = action;
            if (!parent || !parent->menu())
                return {};
            if (!parent->menu()->isVisible()) {
                const QPoint at = menu->actionGeometry(parent).center();
                QCursor::setPos(menu->mapToGlobal(at));
                QTest::mouseMove(menu, at);
            }
            if (!QTest::qWaitFor([parent] { return parent->menu()->isVisible(); }, TestWaitMs) ||
                !QTest::qWaitForWindowExposed(parent->menu(), TestWaitMs))
                return {};
            windows.append(parent->menu());
        }
        return composed(windows);
    };
}

// The working folder moved to folder for a scene, and back when the scene ends, pass or fail.
struct WorkingFolder {
    explicit WorkingFolder(const QString &folder)
        : entered(QDir::setCurrent(folder)) {}
    ~WorkingFolder() { QDir::setCurrent(before); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    const QString before = QDir::currentPath();
    const bool entered;
};

// A file of the open dialog's folder: its name, size and time of last change.
struct ListedFile {
    QString name;
    qint64 size;
    QDateTime changed;
};

// Paints over the part of the open dialog that shows the folder's own path, which lies in a
// fresh temporary folder on every run.
QImage withFolderPathHidden(QImage picture, QWidget *dialog) {
    auto *lookIn = dialog->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
    if (!lookIn)
        return {};
    QStyleOptionComboBox option;
    option.initFrom(lookIn);
    option.editable = lookIn->isEditable();
    const QRect field = lookIn->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, lookIn);
    QPainter painter(&picture);
    painter.fillRect(QRect(lookIn->mapTo(dialog, field.topLeft()), field.size()), Qt::darkGray);
    return picture;
}

} // namespace

// Every window as the user sees it, compared pixel for pixel with its reference picture in
// tests/references/. With TARVELO_UPDATE_REFERENCES=1 the renderings replace the references
// and a contact sheet of old beside new is written (see scripts/update-references).
class TestReferences : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        installGreekTexts(*QCoreApplication::instance());
        // A focused text field's caret is then drawn steadily, never half way through a blink.
        QApplication::setCursorFlashTime(0);
        QCursor::setPos(RestingPointer);
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
        QVERIFY(mHome.isValid());
        // The dialog's side bar names the home folder: the same name on every run.
        const QString home = mHome.path() + QStringLiteral("/χρήστης");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Πίστες")));
        qputenv("HOME", QFile::encodeName(home));
        mPictures.start();
    }
    void init() { QCursor::setPos(RestingPointer); }
    void cleanupTestCase() { mPictures.finish(); }

    void mainWindow_data() {
        QTest::addColumn<QString>("scene");
        QTest::newRow("main-level-1") << "level 1";
        QTest::newRow("main-painted") << "paint";
        QTest::newRow("main-picked") << "pick";
        QTest::newRow("main-filled") << "fill";
        QTest::newRow("main-copied-level-3") << "copied";
    }
    void mainWindow() {
        QFETCH(QString, scene);
        EditorSession s;
        BM1 &w = s.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWaitMs));
        if (scene == "paint") {
            leftClickAt(w.Picture2[5], QPoint(6, 7));
            for (int cell : {1, 9, 34, 60, LevelCellCount})
                leftClickAt(w.Picture1, centreOf(cell));
        } else if (scene == "pick") {
            // A right press on a cell of the blue row makes blue the current bubble.
            QCursor::setPos(w.Picture1->mapToGlobal(centreOf(40)));
            QTest::mouseClick(w.Picture1, Qt::RightButton, {}, centreOf(40));
        } else if (scene == "fill") {
            leftClickAt(w.Picture2[11], QPoint(6, 7));
            chooseFromNextPopup({QStringLiteral("Μενού"), QStringLiteral("Γέμισε    ")});
            rightPressPalette(w, 11);
        } else if (scene == "copied") {
            for (int i = 0; i < 2; ++i)
                leftClickAt(w.HScroll1, QPoint(w.HScroll1->width() - 4, 8));
            QCOMPARE(w.HScroll1->value(), 3);
            chooseFromNextPopup({w.mnuCopySkeleton->text()});
            leftClickAt(w.Label1, QPoint(5, 5));
        }
        QCursor::setPos(RestingPointer);
        mPictures.check(QString::fromLatin1(QTest::currentDataTag()),
                        steady([&w] { return shownOf(&w); }));
    }

    void popUpMenus_data() {
        QTest::addColumn<QString>("menu");
        QTest::newRow("menu-palette") << "palette";
        QTest::newRow("menu-group-size") << "group size";
        QTest::newRow("menu-guide-line") << "guide line";
        QTest::newRow("menu-level-caption") << "caption";
    }
    void popUpMenus() {
        QFETCH(QString, menu);
        EditorSession s;
        BM1 &w = s.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWaitMs));
        QImage seen;
        if (menu == "palette")
            seen = grabWhileOpen([&] { rightPressPalette(w, 4); }, menuOver(w, w.mnuMenu->title()));
        else if (menu == "group size")
            seen = grabWhileOpen([&] { leftClickAt(w.Label3, w.Label3->rect().center()); },
                                 menuOver(w, w.mnuBubbleNumbersList->title()));
        else if (menu == "guide line")
            seen = grabWhileOpen([&] { leftClickAt(w.Image1[0], w.Image1[0]->rect().center()); },
                                 menuOver(w, w.mnuTrackingList->title()));
        else
            seen = grabWhileOpen([&] { leftClickAt(w.Label1, QPoint(5, 5)); }, menuOver(w));
        QVERIFY(!seen.isNull());
        mPictures.check(QString::fromLatin1(QTest::currentDataTag()), seen);
    }

    void messages_data() {
        QTest::addColumn<QString>("scene");
        QTest::newRow("message-boss-hits") << "boss";
        QTest::newRow("message-credits") << "credits";
        QTest::newRow("message-save-failed") << "save";
    }
    void messages() {
        QFETCH(QString, scene);
        // The message names the ROM as the dialog handed it over: a path relative to the
        // working folder, so that it reads the same on every run.
        RomFixture rom(SampleRom::image(), QStringLiteral("Πίστες/δοκιμή.sfc"));
        QDir().mkpath(rom.folder() + QStringLiteral("/Πίστες"));
        RomFixture::writeFile(rom.path(), SampleRom::image());
        const WorkingFolder working(rom.folder());
        QVERIFY(working.entered);
        DialogAnswer dialogs(QStringLiteral("Πίστες/δοκιμή.sfc"));
        RunningEditor run = StartEditor(dialogs);
        QVERIFY(run.window);
        BM1 &w = *run.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWaitMs));
        QImage seen;
        if (scene == "boss")
            seen = grabWhileOpen([&] { leftClickAt(w.Image1[2], w.Image1[2]->rect().center()); },
                                 grabAlone);
        else if (scene == "credits")
            seen = grabWhileOpen([&] { leftClickAt(w.Image1[3], w.Image1[3]->rect().center()); },
                                 grabAlone);
        else {
            if (!setUnwritable(rom.path(), true))
                QSKIP("as root, this needs chattr +i, which this file system lacks");
            seen = grabWhileOpen([&] { leftClickAt(w.Command1, w.Command1->rect().center()); },
                                 grabAlone);
            setUnwritable(rom.path(), false);
        }
        QVERIFY(!seen.isNull());
        mPictures.check(QString::fromLatin1(QTest::currentDataTag()), seen);
    }

    void startUpMessages_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("start-missing") << "missing";
        QTest::newRow("start-too-short") << "short";
        QTest::newRow("start-not-a-file") << "directory";
        QTest::newRow("start-not-writable") << "unwritable";
        QTest::newRow("start-long-path") << "long";
    }
    void startUpMessages() {
        QFETCH(QString, kind);
        RomFixture rom(kind == "short" ? QByteArray(1000, '\0') : SampleRom::image(),
                       QStringLiteral("δοκιμή.sfc"));
        const WorkingFolder working(rom.folder());
        QVERIFY(working.entered);
        QString answer = QStringLiteral("δοκιμή.sfc");
        if (kind == "missing")
            answer = QStringLiteral("δεν υπάρχει.sfc");
        else if (kind == "directory") {
            answer = QStringLiteral("Πίστες");
            QVERIFY(QDir().mkdir(answer));
        } else if (kind == "unwritable" && !setUnwritable(rom.path(), true)) {
            QSKIP("as root, this needs chattr +i, which this file system lacks");
        } else if (kind == "long") {
            // A path longer than the 32767 characters the dialog's buffer holds.
            const QString folder = QStringLiteral("/Πίστες/φάκελος");
            answer =
                folder.repeated(32767 / folder.size() + 1).left(32767) + QStringLiteral(".sfc");
        }
        // One answer, then a cancel: after the long-path message the dialog opens again.
        DialogAnswer dialogs(QStringList{answer});
        QImage seen = grabWhileOpen(
            [&] {
                RunningEditor run = StartEditor(dialogs);
                QVERIFY(!run.window);
            },
            grabAlone);
        if (kind == "unwritable")
            setUnwritable(rom.path(), false);
        QVERIFY(!seen.isNull());
        mPictures.check(QString::fromLatin1(QTest::currentDataTag()), seen);
    }

    void aboutWindow() {
        EditorSession s;
        BM1 &w = s.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWaitMs));
        const QImage seen =
            grabWhileOpen([&] { leftClickAt(w.Label2, w.Label2->rect().center()); }, grabAlone);
        QVERIFY(!seen.isNull());
        mPictures.check(QStringLiteral("about"), seen);
    }

    void openDialog() {
        const QString folder = QDir::homePath() + QStringLiteral("/Πίστες");
        const QDateTime noon(QDate(2024, 3, 15), QTime(12, 30), Qt::UTC);
        const QList<ListedFile> files{
            {QStringLiteral("Επίπεδα 1-50.smc"), 512 * 1024, noon},
            {QStringLiteral("δοκιμή.sfc"), 512 * 1024 + 512, noon.addDays(-40)},
            {QStringLiteral("παλιό.fig"), 1024 * 1024, noon.addYears(-3)},
            {QStringLiteral("σημειώσεις.txt"), 1200, noon.addSecs(-3600)},
        };
        for (const ListedFile &file : files) {
            QFile out(folder + QLatin1Char('/') + file.name);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(out.resize(file.size));
            QVERIFY(out.setFileTime(file.changed, QFileDevice::FileModificationTime));
        }
        const QString backups = folder + QStringLiteral("/Αντίγραφα");
        QVERIFY(QDir().mkpath(backups));
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {time_t(noon.addDays(-2).toSecsSinceEpoch()), 0}};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(backups).constData(), times, 0) == 0);

        OpenFileNameRecord record;
        record.lpstrFilter = QStringLiteral("SNES%1*.smc;*.sfc;*.fig%1%1").arg(QChar(0));
        record.lpstrInitialDir = folder;
        record.lpstrFile = QString(260, QChar(0));
        record.nMaxFile = 260;
        QImage seen = grabWhileOpen(
            [&] { QCOMPARE(qtFileDialogs().GetOpenFileNameA(record), 0); },
            [](QWidget *dialog) {
                // The list fills in from a thread: the folder and the three ROMs, the notes
                // being filtered out.
                // With the pointer away from the list, no row is drawn as hovered.
                if (dialog->frameGeometry().contains(QCursor::pos()))
                    return QImage();
                auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
                if (!view || !QTest::qWaitFor(
                                 [view] { return view->model()->rowCount(view->rootIndex()) == 4; },
                                 TestWaitMs))
                    return QImage();
                return withFolderPathHidden(shownOf(dialog), dialog);
            });
        QVERIFY(!seen.isNull());
        mPictures.check(QStringLiteral("open-dialog"), seen);
    }

private:
    QTemporaryDir mHome;
    ReferencePictures mPictures;
};

int main(int argc, char *argv[]) {
    // The same picture on every machine: one pixel per point, Qt's own style and the dates
    // in one time zone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_STYLE_OVERRIDE",
                             "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(name);
    QApplication app(argc, argv);
    TestReferences test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_references.moc"
