#include "DialogLayer.h"

namespace {

const QChar Nul(0);

// A text fits when it and its closing NUL stay within both the announced capacity and the
// buffer itself, so that writing it never changes the buffer's length.
bool fits(const QString &text, const QString &buffer, qint32 capacity) {
    return text.size() + 1 <= capacity && text.size() + 1 <= buffer.size();
}

// What lies past the NUL stays as it was.
void writeTerminated(QString &buffer, const QString &text) {
    buffer.replace(0, text.size() + 1, text + Nul);
}

} // namespace

int DialogLayer::GetOpenFileNameA(OpenFileNameRecord &record) {
    mFailure = {};
    return show(record, false);
}

int DialogLayer::GetSaveFileNameA(OpenFileNameRecord &record) {
    mFailure = {};
    return show(record, true);
}

bool DialogLayer::writeChoice(OpenFileNameRecord &record, const QString &path,
                              const QString &name) {
    if (path.size() > 0xFFFF || !fits(path, record.lpstrFile, record.nMaxFile)) {
        mFailure = {DialogError::BufferTooSmall, qint32(path.size() + 1), path};
        return false;
    }
    const bool wantsTitle = !record.lpstrFileTitle.isNull();
    if (wantsTitle && !fits(name, record.lpstrFileTitle, record.nMaxFileTitle)) {
        mFailure = {DialogError::BufferTooSmall, qint32(name.size() + 1), path};
        return false;
    }
    writeTerminated(record.lpstrFile, path);
    if (wantsTitle)
        writeTerminated(record.lpstrFileTitle, name);
    return true;
}

QString upToNul(const QString &text) {
    const qsizetype end = text.indexOf(Nul);
    return end < 0 ? text : text.left(end);
}

QString dialogVerb(bool save) {
    return save ? QStringLiteral("Αποθήκευση") : QStringLiteral("Άνοιγμα");
}
