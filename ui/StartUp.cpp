#include "StartUp.h"

#include <QApplication>
#include <QWidget>

int StartUp() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarvelo"));
    window.show();
    return QApplication::exec();
}
