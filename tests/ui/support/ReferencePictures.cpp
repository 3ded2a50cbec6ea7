/*
 * Holds renderings against stored PNGs in one of two modes; start() picks the mode from the
 * environment, so it must run before the first check(). Normally check() compares and fails on a
 * difference, saving a picture of both. When updating, it overwrites differing references and
 * collects old and new images in mSeen, from which finish() lays out one sheet after the last
 * check. QVERIFY2 and QFAIL leave only check() or finish() itself, so the calling test function
 * goes on after a failure.
 */
#include "ReferencePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int Gap = 8;
constexpr int Caption = 18;

// Where failure pictures go: a folder of this run's own under the temporary folder, which the
// unprivileged user can write as well.
QString failureFolder() {
    // Made once, on the first call, and kept after the run so that the pictures can be looked at;
    // if it cannot be made, the temporary folder itself is used.
    static const QString folder = [] {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tarvelo-references-XXXXXX"));
        dir.setAutoRemove(false);
        return dir.isValid() ? dir.path() : QDir::tempPath();
    }();
    return folder;
}

void drawCaption(QPainter &painter, QPoint at, const QString &text) {
    painter.setPen(Qt::black);
    painter.drawText(QRect(at, QSize(1000, Caption)), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

ReferencePictures::ReferencePictures()
    : mFolder(QStringLiteral(TARVELO_REFERENCE_DIR)) {}

void ReferencePictures::start() {
    mUpdating = qEnvironmentVariable("TARVELO_UPDATE_REFERENCES") == QLatin1String("1");
    if (mUpdating)
        QDir().mkpath(mFolder);
}

void ReferencePictures::check(const QString &name, const QImage &rendering) {
    const QString path = mFolder + QLatin1Char('/') + name + QStringLiteral(".png");
    // Both sides are brought to the same format, so that only size and color count in the
    // comparison.
    const QImage shown = rendering.convertToFormat(QImage::Format_RGB32);
    QImage reference;
    if (QFileInfo::exists(path))
        reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (mUpdating) {
        // The entry is noted before saving, as QVERIFY2 returns on failure; a file that already
        // matches is not written again.
        mSeen.append({name, reference, shown});
        if (reference != shown)
            QVERIFY2(shown.save(path), qPrintable(path));
        return;
    }
    if (reference == shown)
        return;
    const QString picture = failureFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    sideBySide(reference, shown).save(picture);
    const QString why = reference.isNull() ? QStringLiteral("no reference %1").arg(path)
                                           : QStringLiteral("differs from %1").arg(path);
    QFAIL(qPrintable(
        QStringLiteral("%1 %2; reference | rendering | difference: %3").arg(name, why, picture)));
}

QImage ReferencePictures::sideBySide(const QImage &reference, const QImage &rendering) {
    // Covers both pictures when their sizes differ: 10 x 20 and 12 x 15 give 12 x 20.
    const QSize size = reference.size().expandedTo(rendering.size());
    QImage difference(size, QImage::Format_RGB32);
    difference.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool inOld = reference.rect().contains(x, y);
            const bool inNew = rendering.rect().contains(x, y);
            const QRgb old = inOld ? reference.pixel(x, y) : 0;
            // A point covered by one picture alone counts as changed; one covered by neither stays
            // white. Unchanged points fade into the range 160 to 255: gray 0 becomes 160, 128
            // becomes 207 and 255 stays.
            if (inOld != inNew || (inOld && old != rendering.pixel(x, y)))
                difference.setPixel(x, y, qRgb(255, 0, 255));
            else if (inOld)
                difference.setPixel(x, y,
                                    qRgb(160 + qGray(old) * 95 / 255, 160 + qGray(old) * 95 / 255,
                                         160 + qGray(old) * 95 / 255));
        }
    // Three pictures and four gaps: at 100 pixels wide each, they start at 8, 116 and 224 on a
    // sheet of 332.
    QImage sheet(3 * size.width() + 4 * Gap, size.height() + Caption + 2 * Gap,
                 QImage::Format_RGB32);
    sheet.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&sheet);
    const QStringList titles{QStringLiteral("reference"), QStringLiteral("rendering"),
                             QStringLiteral("difference")};
    const QList<QImage> pictures{reference, rendering, difference};
    for (int i = 0; i < 3; ++i) {
        const QPoint at(Gap + i * (size.width() + Gap), Gap);
        drawCaption(painter, at, titles.at(i));
        painter.drawImage(at + QPoint(0, Caption), pictures.at(i));
    }
    return sheet;
}

void ReferencePictures::finish() {
    if (!mUpdating || mSeen.isEmpty())
        return;
    // Each picture's name and whether it changed over its old and new pictures, side by side;
    // the entries run down in columns as tall as the tallest entry, or 2400 pixels.
    const auto sizeOf = [](const Entry &entry) {
        const QSize size = entry.before.size().expandedTo(entry.after.size());
        return QSize(2 * size.width() + 3 * Gap, Caption + size.height() + Gap);
    };
    int columnHeight = 2400;
    // A column's first entry starts one gap below the top, so the gap is added to make the tallest
    // entry fit.
    for (const Entry &entry : std::as_const(mSeen))
        columnHeight = qMax(columnHeight, sizeOf(entry).height() + Gap);
    QList<QPoint> places;
    QPoint at(0, Gap);
    int columnWidth = 0;
    int width = 0;
    for (const Entry &entry : std::as_const(mSeen)) {
        const QSize size = sizeOf(entry);
        // With a column of 2400, entries 700 high start at 8, 708 and 1408; a fourth at 2108 would
        // reach 2808 and so opens a new column, to the right of the widest entry in this one.
        if (at.y() + size.height() > columnHeight) {
            at = QPoint(at.x() + columnWidth, Gap);
            columnWidth = 0;
        }
        places.append(at);
        columnWidth = qMax(columnWidth, size.width());
        width = qMax(width, at.x() + size.width());
        at.ry() += size.height();
    }
    QImage sheet(width, columnHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&sheet);
    int changed = 0;
    for (qsizetype i = 0; i < mSeen.size(); ++i) {
        const Entry &entry = mSeen.at(i);
        const QPoint place = places.at(i);
        // Undoes sizeOf to get the width of one picture: an entry 224 wide less 24 for gaps leaves
        // 200, so 100 each, and the new picture starts 116 from the entry's left.
        const int half = (sizeOf(entry).width() - 3 * Gap) / 2;
        const QString state = entry.before.isNull()         ? QStringLiteral("new")
                              : entry.before == entry.after ? QStringLiteral("unchanged")
                                                            : QStringLiteral("CHANGED");
        // A picture without a reference counts as changed too, since its null image is unlike the
        // rendering.
        if (entry.before != entry.after)
            ++changed;
        drawCaption(painter, place + QPoint(Gap, 0),
                    QStringLiteral("%1: %2 (old left, new right)").arg(entry.name, state));
        painter.drawImage(place + QPoint(Gap, Caption), entry.before);
        painter.drawImage(place + QPoint(2 * Gap + half, Caption), entry.after);
    }
    painter.end();
    QString path = qEnvironmentVariable("TARVELO_CONTACT_SHEET");
    if (path.isEmpty())
        path = failureFolder() + QStringLiteral("/contact-sheet.png");
    QVERIFY2(sheet.save(path), qPrintable(path));
    qInfo("%d of %d references changed; contact sheet: %s", changed, int(mSeen.size()),
          qPrintable(path));
}
