#include "Assets.h"
#include "BM1.h"
#include "EditorHarness.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"

#include <QtTest>

namespace {

// Every source pixel must come out as one flat 2 x 2 block of the same colour.
bool doubledByWholePixels(const QImage &shown, const QImage &source) {
    const QImage s = source.convertToFormat(QImage::Format_RGB32);
    const QImage d = shown.convertToFormat(QImage::Format_RGB32);
    if (d.size() != 2 * s.size())
        return false;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (d.pixel(x, y) != s.pixel(x / 2, y / 2))
                return false;
    return true;
}

} // namespace

// Runs with the desktop scaled to 200 %.
class TestScaled : public QObject {
    Q_OBJECT

private slots:
    void picturesGrowByWholePixels() {
        RomFixture rom;
        DialogAnswer dialogs(rom.path());
        RunningEditor run = StartEditor(dialogs);
        BM1 &w = *run.window;
        QCOMPARE(w.devicePixelRatio(), 2.0);
        QVERIFY(doubledByWholePixels(w.Picture1->grab().toImage(), w.Picture1->image()));
        QVERIFY(doubledByWholePixels(w.Picture2[9]->grab().toImage(), w.Picture2[9]->image()));
        QTest::mouseClick(w.Picture2[12], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(doubledByWholePixels(w.Picture3->grab().toImage(), w.Picture3->image()));
        const QImage window = w.grab().toImage();
        QVERIFY(doubledByWholePixels(window.copy(0, 2 * 180, 2 * 90, 2 * 40),
                                     Assets::mainBackground().copy(0, 180, 90, 40)));
    }
};

int main(int argc, char *argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaled test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scaled.moc"
