#include "AboutForm.h"

#include "Assets.h"
#include "Fonts.h"
#include "UserTexts.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/Toolkit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#ifndef TARVELO_WEB_ADDRESS
#define TARVELO_WEB_ADDRESS "www.example.org"
#endif

namespace {

// The address label takes its clicks, so that they never reach the window and close it.
class InertLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

ClickLabel *makeCaption(QWidget *parent, const QString &text, const char *colour, qreal points,
                        bool bold, QPoint place) {
    auto *label = new ClickLabel(parent);
    label->setCaption(text);
    label->setFont(windowFont(QStringLiteral("Comic Sans MS"), points, bold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->move(place);
    return label;
}

} // namespace

AboutForm::AboutForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , mBackground(Assets::aboutBackground()) {
    // One pixel of border on every side around the picture.
    setFixedSize(ClientSize + QSize(2, 2));
    setContentsMargins(1, 1, 1, 1);
    setModal(true);

    Label1[0] = makeCaption(this, QStringLiteral("KRT - Vostrella   "), "#00FF00", 14.25, false,
                            QPoint(1, 1));
    Label1[0]->resize(217, 33);

    Label2 = new InertLabel(QStringLiteral(TARVELO_WEB_ADDRESS), this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(windowFont(QStringLiteral("MS Sans Serif"), 9.75, false));
    Label2->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(1, 1 + 24, 217, 17);

    // These two keep their place and take the size of their text.
    Label1[2] =
        makeCaption(this, UserTexts::editorName(), "#FFFF00", 24, true, QPoint(1 + 56, 1 + 40));
    Label1[2]->adjustSize();
    Label1[1] = makeCaption(this, QStringLiteral("by Morkin"), "#FF0000", 12, false,
                            QPoint(1 + 142, 1 + 119));
    Label1[1]->adjustSize();

    for (ClickLabel *label : Label1)
        connect(label, &ClickLabel::clicked, this, &QDialog::accept);
}

void AboutForm::showModal() {
    AboutForm form;
    form.adjustSize();
    centreOnScreen(&form);
    form.exec();
}

void AboutForm::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPoint(1, 1), mBackground);
}

// The window answers no key: a dialog would close on Escape and on Enter.
void AboutForm::keyPressEvent(QKeyEvent *event) {
    event->accept();
}

void AboutForm::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        accept();
}
