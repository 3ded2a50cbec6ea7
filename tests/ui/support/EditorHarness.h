#pragma once

#include "BM1.h"
#include "DialogAnswer.h"
#include "ProgramFlow.h"
#include "RomFixture.h"
#include "SampleRom.h"
#include "StartUp.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLabel;
class QWidget;

// Runs handler on the next modal window or pop-up menu that opens (within a few seconds),
// other than the one given.
// The returned timer is the watch; deleting it stops the watch.
QTimer *onNextModal(const std::function<void(QWidget *)> &handler, QWidget *notThis = nullptr);

// Chooses entries of the pop-up that is about to open, one caption per menu level, with
// real clicks; an empty path presses Escape instead.
void chooseFromNextPopup(const QStringList &captions);

// The text and title of the next message box, which is then closed with its button. The
// watch ends with this record, so a message that never came cannot leak into a later test.
struct SeenMessage {
    SeenMessage() = default;
    SeenMessage(const SeenMessage &) = delete;
    ~SeenMessage() { delete watch; }

    QString text;
    // The text as the box draws it, and the format its label reads the text in: rich text
    // would show its markup as formatting, not as the letters typed.
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QString title;
    int buttons = 0;
    bool hasIcon = true;
    // Where the box and its first button lay, and the screen they were shown on.
    QRect frame;
    QRect button;
    QRect screen;
    QPointer<QTimer> watch;
};
void readNextMessage(SeenMessage &seen);

// The text of a label as it draws it: rich text without its markup, entities resolved.
QString renderedText(const QLabel &label);

// Whatever pop-up, message or window opens next (within a few seconds) is noted by its class
// name and closed. The watch ends with this record.
struct AnythingModal {
    AnythingModal();
    AnythingModal(const AnythingModal &) = delete;
    ~AnythingModal() { delete watch; }

    QString opened;
    QPointer<QTimer> watch;
};

// Every window shown while the record lives, a message or a pop-up menu too, by its class
// name; a window shown and hidden again in between is seen as well.
class ShownWindows : public QObject {
public:
    ShownWindows();
    ~ShownWindows() override;
    QStringList shown;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

// A mouse event with an exact position and button set, sent to the widget as Qt would.
void sendMouse(QWidget *widget, int type, QPointF position, int button, int buttons);

// What the screen shows of a widget: its area of the top-level window's backing store, which
// only a repaint changes (grab() would render the widget afresh).
QImage onScreen(QWidget *widget);

// A left click in the middle of palette box code.
void clickPalette(BM1 &w, int code);

// A cell's 12 x 14 block of the grid's image.
QImage cellBlock(const QImage &grid, int cell);

// The editor started on a fresh ROM file, its dialog answered with that file.
struct EditorSession {
    explicit EditorSession(const QByteArray &bytes = SampleRom::image())
        : rom(bytes) {}

    RomFixture rom;
    DialogAnswer dialogs{rom.path()};
    RunningEditor run = StartEditor(dialogs);
    BM1 &w = *run.window;
    const EditorState &state = run.flow->state();

    void fill(int code) {
        run.flow->editor().SelectBubble(code);
        run.flow->editor().FillLevel();
    }
};
