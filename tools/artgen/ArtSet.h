#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Every picture the editor ships, under the file name it has in assets/images, and how it is
// written to disk.
namespace ArtSet {

struct Picture {
    QString fileName;
    QImage image;
};

// All pictures: the sixteen sprites in code order, the main background, the four setting
// pictures, the icon, the About background.
QList<Picture> pictures();

// The picture in the form its file holds: the icon as 8-bit indexed colour, the rest as drawn.
QImage stored(const Picture &picture);

// Writes one picture into folder; on failure returns false and says why in *error.
bool write(const Picture &picture, const QString &folder, QString *error);

} // namespace ArtSet
