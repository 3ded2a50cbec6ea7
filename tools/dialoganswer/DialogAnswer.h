#pragma once

#include "FileDialogApi.h"

#include <QString>
#include <QStringList>

#include <functional>

// Answers the file dialogs at once in the user's place: with a path, or as a cancel (an empty
// one). The answer lands in the record's buffers as a real dialog writes it, NUL-terminated in
// front of what was there; a path that does not fit the buffer fails the call as the real
// dialogs do, and CommDlgExtendedError then says so.
class DialogAnswer : public FileDialogApi {
public:
    // The same answer to every call.
    explicit DialogAnswer(QString answer = {})
        : mAnswer(std::move(answer)) {}
    // One answer per call, in turn; a cancel once they are used up.
    explicit DialogAnswer(QStringList answers)
        : mAnswers(std::move(answers))
        , mInTurn(true) {}

    int GetOpenFileNameA(OpenFileNameRecord &record) override;
    int GetSaveFileNameA(OpenFileNameRecord &record) override;
    DialogFailure CommDlgExtendedError() const override { return mFailure; }

    // The calls so far and the record the last one was given.
    int calls = 0;
    OpenFileNameRecord lastRecord;
    // Called when a dialog is asked for, and when it has handed back its answer.
    std::function<void()> onAsked;
    std::function<void()> onAnswered;

private:
    QString mAnswer;
    QStringList mAnswers;
    bool mInTurn = false;
    DialogFailure mFailure;
};
