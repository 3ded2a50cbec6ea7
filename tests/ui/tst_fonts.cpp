/*
 * Builds the real main window and About window and checks their fonts on the system the test runs
 * on. One test measures captions in the font each widget ends up with and compares the result with
 * the widget's box. The other resolves each widget's font to a physical face and asks that face
 * for Greek letters, so a fallback font cannot hide a gap. Both read live widgets, so a changed
 * font, caption or box size is picked up without editing the test.
 */
#include "AboutForm.h"
#include "BM1.h"
#include "EditorHarness.h"
#include "toolkit/ClickLabel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QtTest>

namespace {

// The face that draws a widget's text, without the fallbacks Qt would put behind it.
QRawFont faceOf(const QWidget *widget) {
    // The result is the face Qt prefers for Greek, so its family can differ from the one the
    // widget asks for.
    return QRawFont::fromFont(widget->font(), QFontDatabase::Greek);
}

} // namespace

// The window fonts as the system has them: faces it really has, that draw Greek themselves,
// narrow enough for the captions laid out for the original faces.
class TestFonts : public QObject {
    Q_OBJECT

private slots:
    // The strings are keys that the test branches on, not captions. A key without a branch of its
    // own ends up at about.Label1[1], as "author" does.
    void captionsKeepToTheirBoxes_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("level label at level 100") << "level";
        QTest::newRow("save button") << "save";
        QTest::newRow("About: maker's line") << "maker";
        QTest::newRow("About: web address") << "address";
        QTest::newRow("About: program name") << "name";
        QTest::newRow("About: author") << "author";
    }
    void captionsKeepToTheirBoxes() {
        QFETCH(QString, which);
        EditorSession s;
        AboutForm about;
        QWidget *widget = nullptr;
        QString text;
        QRect box;
        if (which == "level") {
            // Three digits make the caption widest, and going through the bar lets the window
            // write the caption itself.
            s.w.HScroll1->setValue(100);
            widget = s.w.Label1;
            text = s.w.Label1->text();
            box = s.w.Label1->contentsRect();
        } else if (which == "save") {
            widget = s.w.Command1;
            text = s.w.Command1->text();
            // The button's frame takes two pixels on each side.
            box = s.w.Command1->rect().adjusted(2, 2, -2, -2);
        } else {
            const int index = which == "maker" ? 0 : which == "name" ? 2 : 1;
            QLabel *label = which == "address" ? static_cast<QLabel *>(about.Label2)
                                               : about.Label1[std::size_t(index)];
            widget = label;
            text = label->text();
            // Labels sized to their text must still lie inside the window.
            box = which == "name" || which == "author"
                      ? QRect(QPoint(0, 0), AboutForm::ClientSize + QSize(2, 2))
                            .translated(-label->pos())
                      : label->contentsRect();
        }
        // A blank caption would fit any box and pass without testing anything.
        QVERIFY(!text.trimmed().isEmpty());
        const QFontMetrics metrics(widget->font());
        // Without a word-wrap flag the text breaks only at its own line ends, so a long line shows
        // up as too much width.
        const QRect needed = metrics.boundingRect(box, Qt::AlignCenter, text);
        QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5 (%6)")
                                .arg(text)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(QFontInfo(widget->font()).family())));
    }

    void everyFaceIsInstalledAndDrawsGreekItself() {
        EditorSession s;
        AboutForm about;
        const QStringList installed = QFontDatabase::families();
        for (const QWidget *widget : std::initializer_list<const QWidget *>{
                 &s.w, s.w.Label1, s.w.Label2, s.w.Command1, about.Label1[0], about.Label1[1],
                 about.Label1[2], about.Label2}) {
            // Validity comes first, because an invalid face has no family name to look up or
            // report.
            const QRawFont face = faceOf(widget);
            QVERIFY2(face.isValid(), qPrintable(widget->font().family()));
            QVERIFY2(installed.contains(face.familyName(), Qt::CaseInsensitive),
                     qPrintable(face.familyName()));
            // The letters include accented vowels and the final sigma, which a face with only
            // basic Greek may lack.
            for (const QChar letter : QStringLiteral("ΠίσταΣώεΑΩαωςάή"))
                QVERIFY2(face.supportsCharacter(letter),
                         qPrintable(widget->font().family() + QStringLiteral(" as ") +
                                    face.familyName()));
        }
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
