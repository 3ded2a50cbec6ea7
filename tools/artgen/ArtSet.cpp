/*
 * Builds the full list of generated pictures in memory and turns one of them at a time into a
 * file. Entries of pictures() can be handed to write(), which picks the encoder from the file
 * name: names ending in .gif go through GifWriter, the rest are saved as PNG in the form that
 * stored() gives. The file name therefore decides the format, and renaming an entry can change how
 * it is stored.
 */
#include "ArtSet.h"

#include "AboutBackground.h"
#include "Bubbles.h"
#include "Creature.h"
#include "GifWriter.h"
#include "MainBackground.h"
#include "PixelArt.h"
#include "SettingPictures.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

// An exact conversion to 8-bit indexed colour; the picture has at most 256 colours.
QImage indexed(const QImage &image) {
    QList<QRgb> table;
    QHash<QRgb, int> indexOf;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            if (!indexOf.contains(colour)) {
                // The size before the append is the index the new colour is about to get, so table
                // and map stay in step.
                indexOf.insert(colour, int(table.size()));
                table.append(colour);
            }
        }
    }
    // An index has eight bits, so a 257th colour yields a null image, which write() reports as a
    // failed PNG.
    if (table.size() > 256)
        return {};
    // The colour table has to be in place before any pixel is set.
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(x, y, uint(indexOf.value(image.pixel(x, y))));
    return out;
}

} // namespace

namespace ArtSet {

QList<Picture> pictures() {
    QList<Picture> all;
    for (int code = 0; code < Bubbles::Count; ++code)
        all.append({QString("bubble_%1.png").arg(code, 2, 10, QChar('0')), Bubbles::sprite(code)});
    all.append({"main_background.png", MainBackground::picture()});
    for (int i = 0; i < SettingPictures::Count; ++i)
        all.append({QString("image1_%1.png").arg(i), SettingPictures::picture(i)});
    all.append({"icon.png", Creature::picture(32, Creature::Colour::Green, Creature::Pose::Standing,
                                              PixelArt::Field)});
    all.append({"about_background.gif", AboutBackground::picture()});
    return all;
}

QImage stored(const Picture &picture) {
    if (picture.fileName == "icon.png")
        return indexed(picture.image);
    return picture.image;
}

bool write(const Picture &picture, const QString &folder, QString *error) {
    const QString path = QDir(folder).filePath(picture.fileName);
    if (picture.fileName.endsWith(".gif")) {
        const QByteArray bytes = GifWriter::encode(picture.image);
        QFile file(path);
        // Checked before the file is opened, so a picture that cannot be encoded leaves a file
        // already there untouched.
        if (bytes.isEmpty()) {
            *error = picture.fileName + ": more than 256 colours";
            return false;
        }
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            *error = path + ": " + file.errorString();
            return false;
        }
        return true;
    }
    const QImage image = stored(picture);
    if (image.isNull() || !image.save(path, "PNG")) {
        *error = path + ": cannot write the PNG";
        return false;
    }
    return true;
}

} // namespace ArtSet
