#pragma once

#include "DialogAnswer.h"
#include "StartUp.h"

#include <QEvent>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <QWidget>

#include <functional>

// The sample ROM image in a fresh temporary folder, removed with the object.
class BenchRom {
public:
    BenchRom();
    const QString &path() const { return mPath; }
    bool isValid() const { return mValid; }

private:
    QTemporaryDir mDir;
    QString mPath;
    bool mValid = false;
};

// An editor started on the sample ROM and shown, as a user finds it after choosing the file;
// its first paint comes with the next flushPostedEvents().
struct StartedEditor {
    BenchRom rom;
    DialogAnswer dialogs{rom.path()};
    RunningEditor run = StartEditor(dialogs);
};

// Delivers everything posted so far, the pending repaints included.
void flushPostedEvents();

// Counts the paint events a widget receives, to prove that a measured step repainted it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    long paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
