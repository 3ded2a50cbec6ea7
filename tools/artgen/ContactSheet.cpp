/*
 * Composes preview images from the picture files already written to a folder, not from freshly
 * drawn ones. sheet() uses ArtSet::pictures() only for the file names, loads each file, sorts it
 * into one of four rows, enlarges it, and puts the result of mainWindow() unscaled at the end of
 * the last row. load() is the single way in: it returns 32-bit images and fills *error, and a null
 * image from it ends either view with a null image.
 */
#include "ContactSheet.h"

#include "ArtSet.h"
#include "Bubbles.h"
#include "PixelArt.h"

#include <QDir>
#include <QPainter>

#include <array>

namespace {

constexpr int Zoom = 4;
constexpr int Gap = 8;
constexpr QRgb SheetColour = 0xFF808890;

QImage load(const QString &folder, const QString &name, QString *error) {
    QImage image(QDir(folder).filePath(name));
    if (image.isNull())
        *error = QDir(folder).filePath(name) + ": cannot read";
    // Converting a null image gives a null image, so callers can still test for failure. The
    // 32-bit format also lets keyed() write alpha 0, which an indexed image would take as a
    // palette index.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Key colour to alpha 0, as the editor shows the setting pictures.
QImage keyed(QImage image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == PixelArt::Key)
                image.setPixel(x, y, 0);
    return image;
}

QImage zoomed(const QImage &image) {
    return image.scaled(image.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

namespace ContactSheet {

QImage sheet(const QString &folder, QString *error) {
    QList<QList<QImage>> rows(4);
    for (const ArtSet::Picture &picture : ArtSet::pictures()) {
        QImage image = load(folder, picture.fileName, error);
        if (image.isNull())
            return {};
        // Row 3 is where a name that matches no test ends up, which is the About background.
        int row = 3;
        if (picture.fileName.startsWith("bubble_"))
            row = 0;
        else if (picture.fileName.startsWith("image1_") || picture.fileName == "icon.png")
            row = 1;
        else if (picture.fileName == "main_background.png")
            row = 2;
        if (picture.fileName.startsWith("image1_")) {
            QImage backed = PixelArt::canvas(image.width(), image.height(), PixelArt::Field)
                                .convertToFormat(QImage::Format_ARGB32);
            QPainter painter(&backed);
            painter.drawImage(0, 0, keyed(image));
            painter.end();
            image = backed;
        }
        rows[row].append(zoomed(image));
    }
    const QImage window = mainWindow(folder, error);
    if (window.isNull())
        return {};
    rows[3].append(window);
    // This pass measures and the next one paints, with the same steps of size plus Gap, so both
    // have to change together. Sixteen sprites of 48 px make a row of 8 + 16 * 56 = 904 px.
    int width = 0, height = Gap;
    for (const QList<QImage> &row : rows) {
        int rowWidth = Gap, rowHeight = 0;
        for (const QImage &image : row) {
            rowWidth += image.width() + Gap;
            rowHeight = std::max(rowHeight, image.height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight + Gap;
    }
    QImage out = PixelArt::canvas(width, height, SheetColour);
    QPainter painter(&out);
    int y = Gap;
    for (const QList<QImage> &row : rows) {
        int x = Gap, rowHeight = 0;
        for (const QImage &image : row) {
            painter.drawImage(x, y, image);
            x += image.width() + Gap;
            rowHeight = std::max(rowHeight, image.height());
        }
        y += rowHeight + Gap;
    }
    painter.end();
    return out;
}

QImage mainWindow(const QString &folder, QString *error) {
    // The client area is a pixel narrower and two taller than the background.
    QImage out = PixelArt::canvas(263, 225, 0xFFC0C0C0);
    QPainter painter(&out);
    const QImage background = load(folder, "main_background.png", error);
    if (background.isNull())
        return {};
    // The rightmost column falls outside the canvas, and the two lowest rows keep its grey.
    painter.drawImage(0, 0, background);
    std::array<QImage, Bubbles::Count> sprites;
    for (int code = 0; code < Bubbles::Count; ++code) {
        sprites[std::size_t(code)] =
            load(folder, QString("bubble_%1.png").arg(code, 2, 10, QChar('0')), error);
        if (sprites[std::size_t(code)].isNull())
            return {};
    }
    // A level that shows every code next to its neighbours, then a few empty rows.
    painter.fillRect(QRect(106, 10, 96, 126), QColor(0x1F, 0x3A, 0x4B));
    int cell = 0;
    for (int row = 0; row < 9; ++row) {
        // Odd rows start half a cell in and hold one cell less, so the fill shows 6 px at either
        // end.
        const int shift = row % 2 ? 6 : 0;
        for (int column = 0; column < (row % 2 ? 7 : 8); ++column, ++cell) {
            // cell runs on across rows. As 5 and 16 share no factor, the eight cells of row 0 get
            // different codes: 0, 5, 10, 15, 4, 9, 14, 3; by the end of row 2 all sixteen have
            // appeared.
            const int code = row < 6 ? (cell * 5 + row) % Bubbles::Count : 0;
            painter.drawImage(106 + shift + 12 * column, 10 + 14 * row, sprites[std::size_t(code)]);
        }
    }
    for (int i = 0; i < Bubbles::Count; ++i)
        painter.drawImage(i < 8 ? 224 : 240, 16 + 14 * (i % 8), sprites[std::size_t(i)]);
    painter.drawImage(QRect(224, 136, 24, 28), sprites[3]);
    static constexpr std::array<QPoint, 4> places = {{{134, 157}, {117, 195}, {0, 80}, {0, 128}}};
    for (int i = 0; i < 4; ++i) {
        const QImage picture = load(folder, QString("image1_%1.png").arg(i), error);
        if (picture.isNull())
            return {};
        painter.drawImage(places[std::size_t(i)], keyed(picture));
    }
    painter.end();
    return out;
}

} // namespace ContactSheet
