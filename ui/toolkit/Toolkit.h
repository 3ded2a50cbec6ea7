#pragma once

#include <QString>

class QMenu;
class QWidget;

// Opens a pop-up menu at the pointer, its left edge there. Returns once the menu has closed;
// the chosen entry's handler has run by then.
void popUpMenu(QMenu *menu);

// A modal message box with a text, a title, a single OK button and no icon.
void showMessage(QWidget *parent, const QString &text, const QString &title);

// The folder that holds the editor's own program file.
QString programFolder();

// Centres a top-level window on the screen it is on.
void centreOnScreen(QWidget *window);
