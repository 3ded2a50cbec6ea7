#pragma once

#include "FileDialogApi.h"
#include "OpenFileNameRecord.h"

#include <QString>

// Puts the Open and Save dialogs behind properties: set what the dialog needs, call ShowOpen or
// ShowSave, read the choice back from the same properties. A cancelled dialog changes none of
// them. Touches no file and shows no message of its own.
class OpenSave {
public:
    explicit OpenSave(FileDialogApi &api = systemFileDialogs());

    void setFileExt(qint16 value) { mFileExt = value; }
    qint16 FileExt() const { return mFileExt; }

    void sethWnd(qint32 value) { mhWnd = value; }
    qint32 hWnd() const { return mhWnd; }

    void ShowSave();
    void ShowOpen();

    void setMaxFileSize(qint16 value) { mMaxFileSize = value; }
    qint16 MaxFileSize() const { return mMaxFileSize; }

    void setInitDir(const QString &value) { mInitDir = value; }
    QString InitDir() const { return mInitDir; }

    void setFlags(qint32 value) { mFlags = value; }
    qint32 Flags() const { return mFlags; }

    // Kept with every "|" turned into a NUL and two NULs at the end, the dialog's own form.
    void setFilter(const QString &value);
    QString Filter() const;

    void setFilterIndex(qint16 value) { mFilterIndex = value; }
    qint16 FilterIndex() const { return mFilterIndex; }

    void setFileTitle(const QString &value) { mFileTitle = value; }
    QString FileTitle() const { return mFileTitle; }

    void setFilename(const QString &value) { mFilename = value; }
    QString Filename() const { return mFilename; }

    void setDialogTitle(const QString &value) { mDialogTitle = value; }
    QString DialogTitle() const { return mDialogTitle; }

    void setDefaultExt(const QString &value) { mDefaultExt = value; }
    QString DefaultExt() const { return mDefaultExt; }

    void setCancelError(bool value) { mCancelError = value; }
    bool CancelError() const { return mCancelError; }

    // For tests: the filter as held, and the record as the last call handed it to the dialog.
    QString filterStoredForm() const { return mFilter; }
    const OpenFileNameRecord &lastRecord() const { return mLastRecord; }

private:
    using DialogFunction = int (FileDialogApi::*)(OpenFileNameRecord &);

    void show(DialogFunction function);
    OpenFileNameRecord buildRecord() const;
    void readBack(const OpenFileNameRecord &record);

    FileDialogApi &mApi;
    qint16 mFileExt = 0;
    qint32 mhWnd = 0;
    qint16 mMaxFileSize = 0;
    QString mInitDir;
    qint32 mFlags = 0;
    QString mFilter;
    qint16 mFilterIndex = 0;
    QString mFileTitle;
    QString mFilename;
    QString mDialogTitle;
    QString mDefaultExt;
    bool mCancelError = false;
    OpenFileNameRecord mLastRecord;
};
