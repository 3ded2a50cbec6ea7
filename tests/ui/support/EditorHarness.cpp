/*
 * Lets a test answer windows that block it and look at what the editor shows. A menu or message
 * run with exec() returns only once it is closed, so a watch from onNextModal must be set before
 * the action that opens the window; its timer then fires inside that window's event loop.
 * chooseFromNextPopup, readNextMessage and AnythingModal build on such a watch. Other helpers send
 * mouse events and copy pixels.
 */
#include "EditorHarness.h"

#include "GridGeometry.h"
#include "toolkit/PictureBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <memory>

QTimer *onNextModal(const std::function<void(QWidget *)> &handler, QWidget *notThis) {
    auto *timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Looks every 5 ms, for a pop-up before a modal window. After 5 seconds without one the watch
    // ends and the handler is not called. The timer deletes itself either way, so a caller that
    // keeps the pointer needs a QPointer.
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (modal == notThis)
            modal = nullptr;
        if (!modal && clock->elapsed() < 5000)
            return;
        // Stopped before the handler runs: a handler that clicks may start another event loop,
        // where the timer would fire again.
        timer->stop();
        timer->deleteLater();
        if (modal)
            handler(modal);
    });
    timer->start(5);
    return timer;
}

static void chooseLevel(QWidget *popup, QStringList captions) {
    auto *menu = qobject_cast<QMenu *>(popup);
    if (!menu)
        return;
    if (captions.isEmpty()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    const QString caption = captions.takeFirst();
    for (QAction *action : menu->actions()) {
        if (action->text() != caption || !action->isVisible())
            continue;
        // The next level's watch is set before the click that opens it, and skips this menu, which
        // is still the active pop-up until then. With captions A and B, A is clicked here and B is
        // left for the next call.
        if (!captions.isEmpty())
            onNextModal([captions](QWidget *next) { chooseLevel(next, captions); }, menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
    }
    QTest::keyClick(menu, Qt::Key_Escape);
}

void chooseFromNextPopup(const QStringList &captions) {
    onNextModal([captions](QWidget *popup) { chooseLevel(popup, captions); });
}

void readNextMessage(SeenMessage &seen) {
    // The record is held by reference and must outlive the watch, which its destructor ends.
    seen.watch = onNextModal([&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        seen.text = box->text();
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            seen.shown = renderedText(*label);
            seen.format = label->textFormat();
        }
        seen.title = box->windowTitle();
        seen.buttons = int(box->buttons().size());
        seen.hasIcon = box->icon() != QMessageBox::NoIcon;
        seen.frame = box->frameGeometry();
        if (box->screen())
            seen.screen = box->screen()->geometry();
        if (!box->buttons().isEmpty()) {
            QAbstractButton *button = box->buttons().constFirst();
            seen.button = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        }
        // The click comes last, since it closes the box whose text and geometry are read above.
        if (!box->buttons().isEmpty())
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    });
}

QString renderedText(const QLabel &label) {
    // As QLabel decides: automatic text is rich when it looks so.
    const Qt::TextFormat format =
        label.textFormat() == Qt::AutoText
            ? (Qt::mightBeRichText(label.text()) ? Qt::RichText : Qt::PlainText)
            : label.textFormat();
    if (format == Qt::PlainText)
        return label.text();
    QTextDocument document;
    if (format == Qt::MarkdownText)
        document.setMarkdown(label.text());
    else
        document.setHtml(label.text());
    return document.toPlainText();
}

AnythingModal::AnythingModal() {
    watch = onNextModal([this](QWidget *modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
}

ShownWindows::ShownWindows() {
    QCoreApplication::instance()->installEventFilter(this);
}

ShownWindows::~ShownWindows() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ShownWindows::eventFilter(QObject *object, QEvent *event) {
    // The filter sits on the application, so Show events of child widgets arrive as well and are
    // left out; returning false lets the event go on to its receiver.
    if (event->type() == QEvent::Show && object->isWidgetType() &&
        static_cast<QWidget *>(object)->isWindow())
        shown << QString::fromLatin1(object->metaObject()->className());
    return false;
}

void sendMouse(QWidget *widget, int type, QPointF position, int button, int buttons) {
    QMouseEvent event(QEvent::Type(type), position, widget->mapToGlobal(position),
                      Qt::MouseButton(button), Qt::MouseButtons(buttons), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QImage onScreen(QWidget *widget) {
    QWidget *window = widget->window();
    // grabWindow counts from the window's corner, so the widget's offset within the window is
    // needed.
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void clickPalette(BM1 &w, int code) {
    QTest::mouseClick(w.Picture2[std::size_t(code)], Qt::LeftButton, {}, QPoint(6, 7));
}

QImage cellBlock(const QImage &grid, int cell) {
    return grid.copy(QRect(cellOrigin(cell), QSize(Grid::CellWidth, Grid::CellHeight)));
}
