/*
 * Takes clock and memory readings in a starting Qt program and prints them as one line of
 * key=value pairs. Each paint watch is an event filter on the application object, so it sees a
 * widget's events before the widget does, and the application must exist before a watch is
 * installed. At the paint it waits for, a watch removes itself and leaves its callback to a zero
 * timer, which fires once control is back in the event loop.
 */
#include "StartProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace StartProbe {

qint64 now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 peakMemoryKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files under /proc state no size, so atEnd() would hold from the start: read it whole.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    return -1;
}

namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> shown)
        : mShown(std::move(shown)) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        auto *widget = qobject_cast<QWidget *>(object);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            // Removed before the timer is queued, so a further paint cannot queue a second
            // callback.
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { mShown(); });
        }
        // False lets the paint go on to its widget; true would swallow it.
        return false;
    }

private:
    std::function<void()> mShown;
};

// The file list is what the user waits for in a large folder: it counts as shown when its own
// view paints with the folder's entries in it.
class FileDialogWatch : public QObject {
public:
    FileDialogWatch(int rows, std::function<void()> shown)
        : mRows(rows)
        , mShown(std::move(shown)) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto *dialog = qobject_cast<QFileDialog *>(static_cast<QWidget *>(object)->window());
        // With mRows 0 the first paint passes even when no list is found, since that counts as 0
        // rows.
        if (!dialog || rowsShown(dialog) < mRows)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // The dialog is the timer's context: if it is destroyed first, the callback is dropped
        // instead of touching a dead pointer.
        QTimer::singleShot(0, dialog, [this, dialog] {
            mShown();
            dialog->reject();
        });
        return false;
    }

private:
    static int rowsShown(QFileDialog *dialog) {
        const auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        return list && list->model() ? list->model()->rowCount(list->rootIndex()) : 0;
    }

    int mRows;
    std::function<void()> mShown;
};

void install(QObject *watch) {
    // installEventFilter() takes no ownership, so the application becomes the parent and deletes
    // the watch.
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace

void whenFileDialogPainted(int rows, std::function<void()> shown) {
    install(new FileDialogWatch(rows, std::move(shown)));
}

void whenFirstWindowPainted(std::function<void()> shown) {
    install(new FirstPaintWatch(std::move(shown)));
}

namespace {

QtMessageHandler previousHandler = nullptr;

void dropSizeHintWarning(QtMsgType type, const QMessageLogContext &context,
                         const QString &message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void quietSizeHintWarning() {
    // Call this once: a second call would store dropSizeHintWarning as its own predecessor, and it
    // would then call itself without end.
    previousHandler = qInstallMessageHandler(dropSizeHintWarning);
}

void print(const Record &record) {
    const char *spawn = std::getenv(SpawnVariable);
    std::printf("spawn=%s main=%lld dialog=%lld answer=%lld shown=%lld peak_kib=%lld\n",
                spawn && *spawn ? spawn : "-1", static_cast<long long>(record.main),
                static_cast<long long>(record.dialog), static_cast<long long>(record.answer),
                static_cast<long long>(record.shown), static_cast<long long>(record.peakKiB));
    // Standard output into a pipe is buffered in full; flushing sends the line at once, however
    // the process ends later.
    std::fflush(stdout);
}

} // namespace StartProbe
