#include "DialogAnswer.h"

#include <QFileInfo>

int DialogAnswer::GetOpenFileNameA(OpenFileNameRecord &record) {
    if (onAsked)
        onAsked();
    const QString answer = mInTurn ? mAnswers.value(calls) : mAnswer;
    ++calls;
    lastRecord = record;
    mFailure = {};
    int result = 0;
    if (answer.isEmpty()) {
        // A cancel: the record stays as it was.
    } else if (answer.size() + 1 > record.nMaxFile || answer.size() + 1 > record.lpstrFile.size()) {
        mFailure = {DialogError::BufferTooSmall, qint32(answer.size() + 1), answer};
    } else {
        // The buffers are NUL-padded; the answer goes in front, their length stays.
        const QString name = QFileInfo(answer).fileName();
        record.lpstrFile = answer + QChar(0) + record.lpstrFile.mid(answer.size() + 1);
        record.lpstrFileTitle = name + QChar(0) + record.lpstrFileTitle.mid(name.size() + 1);
        result = 1;
    }
    if (onAnswered)
        onAnswered();
    return result;
}

int DialogAnswer::GetSaveFileNameA(OpenFileNameRecord &record) {
    return GetOpenFileNameA(record);
}
