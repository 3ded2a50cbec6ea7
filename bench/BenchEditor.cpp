#include "BenchEditor.h"

#include "SampleRom.h"

#include <QCoreApplication>
#include <QFileInfo>

int AnsweringDialogs::GetOpenFileNameA(OpenFileNameRecord &record) {
    if (mOnAsked)
        mOnAsked();
    // The record's buffers are NUL-padded; the answer goes in front, the length stays.
    const QString name = QFileInfo(mAnswer).fileName();
    record.lpstrFile = mAnswer + QChar(0) + record.lpstrFile.mid(mAnswer.size() + 1);
    record.lpstrFileTitle = name + QChar(0) + record.lpstrFileTitle.mid(name.size() + 1);
    if (mOnAnswered)
        mOnAnswered();
    return 1;
}

int AnsweringDialogs::GetSaveFileNameA(OpenFileNameRecord &record) {
    return GetOpenFileNameA(record);
}

BenchRom::BenchRom()
    : mPath(mDir.filePath(QStringLiteral("bench.sfc"))) {
    mValid = mDir.isValid() && SampleRom::write(mPath);
}

void flushPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
