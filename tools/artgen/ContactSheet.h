#pragma once

#include <QImage>
#include <QString>

// Views of the pictures in a folder for a person to judge them.
namespace ContactSheet {

// Every picture at four times its size, nearest neighbour, the sprites first in code order;
// setting pictures are shown over the field colour with their key colour cleared. A null image
// when a picture cannot be read; *error then names it.
QImage sheet(const QString &folder, QString *error);

// The main window's client area at 1x as the editor shows it: the background, a level with
// every code in the grid, the palette, the preview and the setting pictures in their places.
QImage mainWindow(const QString &folder, QString *error);

} // namespace ContactSheet
