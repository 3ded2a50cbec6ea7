#include "StartProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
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
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { mShown(); });
        }
        return false;
    }

private:
    std::function<void()> mShown;
};

} // namespace

void whenFirstWindowPainted(std::function<void()> shown) {
    auto *watch = new FirstPaintWatch(std::move(shown));
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

void print(const Record &record) {
    const char *spawn = std::getenv(SpawnVariable);
    std::printf("spawn=%s main=%lld dialog=%lld answer=%lld shown=%lld peak_kib=%lld\n",
                spawn && *spawn ? spawn : "-1", static_cast<long long>(record.main),
                static_cast<long long>(record.dialog), static_cast<long long>(record.answer),
                static_cast<long long>(record.shown), static_cast<long long>(record.peakKiB));
    std::fflush(stdout);
}

} // namespace StartProbe
