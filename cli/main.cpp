// tarvelo-cli: the console companion of the editor.
#include "Commands.h"
#include "Console.h"
#include "Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char *argv[]) {
#ifdef Q_OS_UNIX
    // A write past the file-size limit fails with EFBIG, worded like any other failure, instead
    // of killing the program half way.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // No plugin is ever needed (PNG is built into Qt), so no plugin folder is looked into.
    QCoreApplication::setLibraryPaths({});
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvelo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVELO_VERSION));
    QTranslator translator;
    if (Text::greek() && translator.load(QStringLiteral(":/i18n/tarvelo-cli_el.qm")))
        QCoreApplication::installTranslator(&translator);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (Console::startedAlone(Console::consoleProcesses(), arguments.size(),
                              Console::streamsAreConsole()))
        return runStartedAlone(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    return runCommandLine(arguments);
}
