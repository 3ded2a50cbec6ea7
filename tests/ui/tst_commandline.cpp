// The editor started as main() starts it, with Qt's own options or a file name after the
// program's name: none of them may change what the editor shows. Each start runs in a child
// process of this program, through the real start-up and its real open dialog, answered with a
// ROM; the child notes what the dialog and the main window showed, closes the window and
// prints its notes, which must be those of a start with no arguments. The same child, given a
// file or none, ends as the editor ends: its exit status is the editor's.
#include "BM1.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"
#include "StartUp.h"
#include "TestWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {

// The child's marker: what follows it is the command line of one start of the editor.
constexpr char RunMarker[] = "--run-editor-with";
// The child's marker for a run that answers the open dialog with the path after it, or cancels
// it when none follows, and ends with the editor's exit status.
constexpr char StatusMarker[] = "--exit-status-choosing";

QStringList notes;
QString romPath;

// Inside the child: answers the dialog with the ROM, notes what the dialog and the main window
// show, then closes the window, which ends the run.
void watchTheRun() {
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            notes << QStringLiteral("dialog direction %1").arg(int(dialog->layoutDirection()));
            name->setText(romPath);
            QTest::keyClick(name, Qt::Key_Return);
            return;
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<BM1 *>(widget);
            if (!window || !window->isVisible())
                continue;
            timer->stop();
            notes << QStringLiteral("window direction %1").arg(int(window->layoutDirection()))
                  << QStringLiteral("style %1")
                         .arg(QString::fromLatin1(window->style()->metaObject()->className()))
                  << QStringLiteral("style sheet %1").arg(qApp->styleSheet())
                  << QStringLiteral("arguments %1").arg(QCoreApplication::arguments().size())
                  << QStringLiteral("title %1").arg(window->windowTitle());
            window->close();
        }
    });
    timer->start(10);
}

int runEditorInChild(int argc, char *argv[]) {
    QTemporaryDir folder;
    romPath = folder.filePath(QStringLiteral("πίστες.sfc"));
    if (!SampleRom::write(romPath))
        return 3;
    // The editor's command line: this program's name and what followed the marker.
    std::vector<char *> arguments{argv[0]};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    qAddPreRoutine(watchTheRun);
    const int status = RunEditor(int(arguments.size() - 1), arguments.data());
    notes << QStringLiteral("status %1").arg(status);
    std::printf("%s\n", qPrintable(notes.join(QLatin1Char('\n'))));
    return 0;
}

// Inside the child: answers the open dialog with romPath, or cancels it when that is empty;
// prints the text of every message and closes it with its button; closes the main window once
// it shows.
void answerAndClose() {
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (romPath.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (name) {
                name->setText(romPath);
                QTest::keyClick(name, Qt::Key_Return);
            }
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            std::printf("message %s\n", qPrintable(box->text()));
            std::fflush(stdout);
            if (!box->buttons().isEmpty())
                QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
            return;
        }
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<BM1 *>(widget) && widget->isVisible())
                widget->close();
    });
    timer->start(10);
}

// The editor's run as main() runs it, its exit status this process's.
int runForStatusInChild(int argc, char *argv[]) {
    romPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    qAddPreRoutine(answerAndClose);
    char *arguments[] = {argv[0], nullptr};
    return RunEditor(1, arguments);
}

struct Ending {
    int status = -1;
    QStringList messages;
};

// How a run that chose this file (none: cancelled the dialog) ended.
Ending endingChoosing(const QString &path) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QString::fromLatin1(StatusMarker)};
    if (!path.isEmpty())
        arguments << path;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Ending ending;
    if (!child.waitForFinished(TestWaitMs) || child.exitStatus() != QProcess::NormalExit)
        return ending;
    ending.status = child.exitCode();
    for (const QString &line :
         QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        if (line.startsWith(QStringLiteral("message ")))
            ending.messages << line.mid(8);
    return ending;
}

// What a start with these arguments showed, as the child printed it.
QStringList startWith(const QStringList &arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(RunMarker)} + arguments);
    if (!child.waitForFinished(TestWaitMs) || child.exitCode() != 0)
        return {QStringLiteral("the child failed: %1").arg(child.exitCode())};
    return QString::fromUtf8(child.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        plain = startWith({});
        QVERIFY2(plain.contains(QStringLiteral("status 0")), qPrintable(plain.join('\n')));
        QVERIFY2(plain.contains(QStringLiteral("title Tarvelo")), qPrintable(plain.join('\n')));
    }

    void optionsChangeNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("-style windows") << QStringList{"-style", "windows"};
        QTest::newRow("-style=windows") << QStringList{"-style=windows"};
        QTest::newRow("-stylesheet") << QStringList{"-stylesheet", sheet()};
        QTest::newRow("a ROM's name") << QStringList{"πίστες.sfc"};
        QTest::newRow("all of them")
            << QStringList{"-reverse", "-style", "windows", "-stylesheet", sheet(), "πίστες.sfc"};
    }
    void optionsChangeNothing() {
        QFETCH(QStringList, arguments);
        QCOMPARE(startWith(arguments), plain);
    }

    // A refused file ends the editor with a failure's status, after its message; a cancel
    // and a closed window end it with 0, without one.
    void exitStatus_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the window closed") << SampleRom::image() << true << 0 << QString();
        QTest::newRow("the dialog cancelled") << QByteArray() << false << 0 << QString();
        QTest::newRow("a 1-byte file refused")
            << QByteArray(1, '\1') << true << 1
            << QStringLiteral("είναι πολύ μικρό για εικόνα ROM: έχει 1 byte, χρειάζονται "
                              "τουλάχιστον %1")
                   .arg(MinimumImageSize);
        QTest::newRow("a file one byte short of the image refused")
            << QByteArray(int(MinimumImageSize - 1), '\0') << true << 1
            << QStringLiteral("είναι πολύ μικρό για εικόνα ROM: έχει %1 byte, χρειάζονται "
                              "τουλάχιστον %2")
                   .arg(MinimumImageSize - 1)
                   .arg(MinimumImageSize);
    }
    void exitStatus() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, chosen);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const RomFixture rom(bytes, QStringLiteral("πίστες.sfc"));
        const Ending ending = endingChoosing(chosen ? rom.path() : QString());
        QCOMPARE(ending.status, status);
        const QStringList messages =
            reason.isEmpty() ? QStringList()
                             : QStringList{QStringLiteral("Αρχείο «%1»: %2.")
                                               .arg(QDir::toNativeSeparators(rom.path()), reason)};
        QCOMPARE(ending.messages, messages);
        QCOMPARE(rom.bytes(), bytes);
    }

private:
    QString sheet() {
        const QString path = sheetFolder.filePath(QStringLiteral("red.qss"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("QWidget { background: red; }");
        return path;
    }

    QStringList plain;
    QTemporaryDir sheetFolder;
};

int main(int argc, char *argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], RunMarker) == 0)
        return runEditorInChild(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], StatusMarker) == 0)
        return runForStatusInChild(argc, argv);
    QApplication app(argc, argv);
    TestCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
