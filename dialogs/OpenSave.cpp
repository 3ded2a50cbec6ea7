#include "OpenSave.h"

#include "EditorError.h"

namespace {

const QChar Nul(0);
const QChar Bar(QLatin1Char('|'));
const QChar Space(QLatin1Char(' '));

bool endsInTwoNuls(const QString &text) {
    return text.size() >= 2 && text.at(text.size() - 1) == Nul && text.at(text.size() - 2) == Nul;
}

QString upToNul(const QString &text) {
    const qsizetype end = text.indexOf(Nul);
    return end < 0 ? text : text.left(end);
}

// Only the space character: NULs and tabs are part of the text.
QString trimSpaces(const QString &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == Space)
        ++begin;
    while (end > begin && text.at(end - 1) == Space)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

OpenSave::OpenSave(FileDialogApi &api)
    : mApi(api) {
    setCancelError(false);
    setDefaultExt(QString());
    setDialogTitle(QString());
    setFilename(QString());
    setFileTitle(QString());
    // Two spaces before the bar belong to the description.
    setFilter(QStringLiteral("Όλα τα αρχεία  |*.*"));
    setFilterIndex(1);
    setFlags(0);
    setInitDir(QStringLiteral("C:\\"));
    setMaxFileSize(260);
    sethWnd(0);
}

void OpenSave::setFilter(const QString &value) {
    QString stored = value;
    stored.replace(Bar, Nul);
    // Two tests, so a text that already ends in one or two NULs gets only what it lacks.
    if (!endsInTwoNuls(stored))
        stored.append(Nul);
    if (!endsInTwoNuls(stored))
        stored.append(Nul);
    mFilter = stored;
}

QString OpenSave::Filter() const {
    QString text = mFilter;
    text.replace(Nul, Bar);
    // At most the two closing NULs go; a third trailing bar was the caller's own.
    if (text.endsWith(Bar))
        text.chop(1);
    if (text.endsWith(Bar))
        text.chop(1);
    return text;
}

void OpenSave::ShowOpen() {
    show(&FileDialogApi::GetOpenFileNameA);
}

void OpenSave::ShowSave() {
    show(&FileDialogApi::GetSaveFileNameA);
}

void OpenSave::show(DialogFunction function) {
    OpenFileNameRecord record = buildRecord();
    mLastRecord = record;
    if ((mApi.*function)(record) > 0) {
        readBack(record);
        return;
    }
    if (mCancelError)
        throw EditorError::described(ErrorNumber::CancelSelected, QStringLiteral("Run-time error"),
                                     QStringLiteral("Cancel was selected"));
}

OpenFileNameRecord OpenSave::buildRecord() const {
    const qsizetype padding = qsizetype(mMaxFileSize) - mFilename.size() + 1;
    if (padding < 0)
        throw EditorError(ErrorNumber::InvalidArgument, QStringLiteral("OpenSave"),
                          EditorError::FileNameTooLong, mFilename, int(mMaxFileSize) + 1);

    OpenFileNameRecord record;
    record.lStructSize = 76;
    record.hwndOwner = mhWnd;
    record.hInstance = 0;
    record.lpstrFilter = mFilter;
    record.lpstrCustomFilter = QString();
    record.nMaxCustFilter = 0;
    record.nFilterIndex = mFilterIndex;
    record.lpstrFile = mFilename + QString(padding, Nul);
    record.nMaxFile = mMaxFileSize;
    // 256 spaces after the title, but never fewer than the 260 characters announced below: a
    // short title would otherwise leave the dialog a buffer smaller than it was promised. The
    // spaces are trimmed on return, so the extra ones change no result.
    record.lpstrFileTitle =
        mFileTitle + QString(qMax<qsizetype>(256, 260 - mFileTitle.size()), Space);
    record.nMaxFileTitle = 260;
    record.lpstrInitialDir = mInitDir;
    record.lpstrTitle = mDialogTitle;
    record.Flags = mFlags;
    record.nFileOffset = 0;
    record.nFileExtension = 0;
    record.lpstrDefExt = mDefaultExt;
    record.lCustData = 0;
    record.lpfnHook = 0;
    // The decimal text of 0; the dialog reads it only when Flags ask for a template.
    record.lpTemplateName = QStringLiteral("0");
    return record;
}

void OpenSave::readBack(const OpenFileNameRecord &record) {
    setFlags(record.Flags);
    setDefaultExt(record.lpstrDefExt);
    setFilename(trimSpaces(upToNul(record.lpstrFile)));
    setFileTitle(trimSpaces(upToNul(record.lpstrFileTitle)));
    setFileExt(qint16(record.nFileExtension));
    // Stays in its NUL form: it does not pass through setFilter again.
    mFilter = trimSpaces(record.lpstrFilter);
    setInitDir(trimSpaces(record.lpstrInitialDir));

    // Last, so an index that does not fit leaves the values above in place.
    bool ok = false;
    const qint16 index = trimSpaces(QString::number(record.nFilterIndex)).toShort(&ok);
    if (!ok)
        throw EditorError(ErrorNumber::Overflow, QStringLiteral("OpenSave"),
                          EditorError::FilterIndexTooBig, QString(), record.nFilterIndex);
    setFilterIndex(index);
}
