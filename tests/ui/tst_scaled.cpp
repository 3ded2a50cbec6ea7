#include "AboutForm.h"
#include "Assets.h"
#include "BM1.h"
#include "EditorHarness.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>

namespace {

// Where a window's area differs from its picture doubled, each source pixel being one flat
// 2 x 2 block of the same colour, within `area` (window pixels) and outside `skipped`; empty
// when they agree. `shown` is the window grabbed at twice its size, `picture` the window's
// pictures at their own size.
QString firstMismatch(const QImage &shown, const QImage &picture, QRect area,
                      const QList<QRect> &skipped = {}) {
    const QImage s = picture.convertToFormat(QImage::Format_RGB32);
    const QImage d = shown.convertToFormat(QImage::Format_RGB32);
    if (d.size() != 2 * s.size())
        return QStringLiteral("grabbed %1 x %2").arg(d.width()).arg(d.height());
    for (int y = 2 * area.top(); y <= 2 * area.bottom() + 1; ++y)
        for (int x = 2 * area.left(); x <= 2 * area.right() + 1; ++x) {
            const QPoint source(x / 2, y / 2);
            if (std::any_of(skipped.begin(), skipped.end(),
                            [&](const QRect &r) { return r.contains(source); }))
                continue;
            if (d.pixel(x, y) != s.pixel(source))
                return QStringLiteral("at %1,%2: %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(d.pixel(x, y), 8, 16)
                    .arg(s.pixel(source), 8, 16);
        }
    return {};
}

// What the main window's pictures show at their own size: the background colour, the
// background picture, and every picture control over it, the setting pictures showing the
// background through their transparent parts.
QImage mainWindowPictures(const BM1 &w) {
    QImage image(BM1::ClientSize, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), Assets::mainBackground());
    for (int i = 0; i < 4; ++i)
        painter.drawImage(w.Image1[std::size_t(i)]->pos(), Assets::settingPicture(i));
    for (const PictureBox *box : w.Picture2)
        painter.drawImage(box->pos(), box->image());
    painter.drawImage(w.Picture1->pos(), w.Picture1->image());
    painter.drawImage(w.Picture3->pos(), w.Picture3->image());
    return image;
}

// The places of a window's visible children that are not among `pictures`: text and
// controls drawn by the style, which need not double pixel for pixel.
QList<QRect> otherControls(const QWidget &window, const QList<const QWidget *> &pictures) {
    QList<QRect> places;
    for (const QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&window) && !pictures.contains(child))
            places.append(child->geometry());
    return places;
}

} // namespace

// Runs with the desktop scaled to 200 %: every picture the editor shows grows by whole pixels,
// with no smoothing.
class TestScaled : public QObject {
    Q_OBJECT

private slots:
    void mainWindowPicturesGrowByWholePixels() {
        RomFixture rom;
        DialogAnswer dialogs(rom.path());
        RunningEditor run = StartEditor(dialogs);
        BM1 &w = *run.window;
        QCOMPARE(w.devicePixelRatio(), 2.0);
        // A bubble with an edge and a highlight in the preview, not its empty background.
        QTest::mouseClick(w.Picture2[12], Qt::LeftButton, {}, QPoint(5, 5));

        QList<std::pair<QString, const QWidget *>> pictures{{"Picture1", w.Picture1},
                                                            {"Picture3", w.Picture3}};
        for (int i = 0; i < 16; ++i)
            pictures.append({QStringLiteral("Picture2(%1)").arg(i), w.Picture2[std::size_t(i)]});
        for (int i = 0; i < 4; ++i)
            pictures.append({QStringLiteral("Image1(%1)").arg(i), w.Image1[std::size_t(i)]});
        QList<const QWidget *> widgets;
        for (const auto &picture : pictures)
            widgets.append(picture.second);

        const QImage shown = w.grab().toImage();
        const QImage expected = mainWindowPictures(w);
        // Controls drawn by the style lie over parts of the pictures: the scroll bar over the
        // last row of the small bubble Image1(1), labels over the background.
        const QList<QRect> others = otherControls(w, widgets);
        QStringList wrong;
        for (const auto &[name, widget] : pictures) {
            const QString mismatch = firstMismatch(shown, expected, widget->geometry(), others);
            if (!mismatch.isEmpty())
                wrong << name + QStringLiteral(" ") + mismatch;
        }
        const QString background =
            firstMismatch(shown, expected, QRect(QPoint(0, 0), BM1::ClientSize), others);
        if (!background.isEmpty())
            wrong << QStringLiteral("background ") + background;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void aboutPictureGrowsByWholePixels() {
        AboutForm form;
        form.adjustSize();
        QCOMPARE(form.devicePixelRatio(), 2.0);
        // The picture inside a one-pixel black border.
        QImage expected(form.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter(&expected).drawImage(QPoint(1, 1), Assets::aboutBackground());
        const QString mismatch =
            firstMismatch(form.grab().toImage(), expected, form.rect(), otherControls(form, {}));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

int main(int argc, char *argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaled test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scaled.moc"
