/*
 * Small helpers over Qt: a menu and a message box that block in exec() until closed, the program's
 * folder, and window centring.
 */
#include "Toolkit.h"

#include "UserTexts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void popUpMenu(QMenu *menu) {
    // exec() runs the entry's triggered handlers before it returns.
    menu->exec(QCursor::pos());
}

void showMessage(QWidget *parent, const QString &text, const QString &title) {
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(title);
    box.setText(text);
    // Keeps Qt from reading markup into the text.
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(UserTexts::ok(), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

void centreOnScreen(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Includes the title bar and borders once the window system has supplied them. An 800x600
    // frame on a 1920x1040 area at the origin lands at (560, 220).
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
