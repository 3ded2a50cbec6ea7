// tarvelo-cli: the console companion of the editor.
#include "Commands.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[]) {
    // No plugin is ever needed (PNG is built into Qt), so no plugin folder is looked into.
    QCoreApplication::setLibraryPaths({});
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvelo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVELO_VERSION));
    QTranslator translator;
    if (QLocale().language() == QLocale::Greek &&
        translator.load(QStringLiteral(":/i18n/tarvelo-cli_el.qm")))
        QCoreApplication::installTranslator(&translator);
    return runCli(QCoreApplication::arguments().mid(1));
}
