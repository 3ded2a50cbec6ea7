// The editor started as main() starts it, with Qt's own options or a file name after the
// program's name: none of them may change what the editor shows. Each start runs in a child
// process of this program, through the real start-up and its real open dialog, answered with a
// ROM; the child notes what the dialog and the main window showed, closes the window and
// prints its notes, which must be those of a start with no arguments.
#include "BM1.h"
#include "SampleRom.h"
#include "StartUp.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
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

// What a start with these arguments showed, as the child printed it.
QStringList startWith(const QStringList &arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(RunMarker)} + arguments);
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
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
    QApplication app(argc, argv);
    TestCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
