#pragma once

#include "RomFailure.h"

#include <QString>

#include <exception>
#include <optional>

// The one error type of the editor: a number, the operation that raised it (its source) and
// what happened, as data. The layer that shows it words the description (ui/ErrorTexts.cpp);
// an error whose words are fixed by its raiser's contract (OpenSave's cancel error) carries
// them itself.
class EditorError : public std::exception {
public:
    enum Kind {
        RomAccess,         // the file layer: romFailure() says what
        BadListText,       // a value list's text is no number from 0 to 255: text()
        BadLevelAddress,   // the level list's text is no level address: text()
        FileNameTooLong,   // a dialog's file name is longer than limit() characters: text()
        FilterIndexTooBig, // a dialog handed back the filter number limit()
        Described,         // description() says it all
    };

    EditorError(int number, QString source, RomFailure failure)
        : mNumber(number)
        , mSource(std::move(source))
        , mKind(RomAccess)
        , mFailure(std::move(failure)) {}
    EditorError(int number, QString source, Kind kind, QString text = {}, qint64 limit = 0)
        : mNumber(number)
        , mSource(std::move(source))
        , mKind(kind)
        , mText(std::move(text))
        , mLimit(limit) {}
    // An error whose words are part of its raiser's contract.
    static EditorError described(int number, QString source, QString description) {
        EditorError error(number, std::move(source), Described);
        error.mDescription = std::move(description);
        return error;
    }

    int number() const { return mNumber; }
    const QString &source() const { return mSource; }
    Kind kind() const { return mKind; }
    // The file layer's account, for RomAccess errors; null for any other kind.
    const RomFailure *romFailure() const { return mFailure ? &*mFailure : nullptr; }
    const QString &text() const { return mText; }
    qint64 limit() const { return mLimit; }
    // The raiser's own words, for Described errors; empty for every other kind.
    const QString &description() const { return mDescription; }
    // The operation's name, for logs; the user's words come from the window layer.
    const char *what() const noexcept override { return "EditorError"; }

private:
    int mNumber;
    QString mSource;
    Kind mKind;
    std::optional<RomFailure> mFailure;
    QString mText;
    qint64 mLimit = 0;
    QString mDescription;
};

// Error numbers, after the classic run-time error numbers their causes are known by.
namespace ErrorNumber {
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int FileNotFound = 53;
constexpr int DeviceIoError = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int BadFileFormat = 321;
constexpr int CancelSelected = 32755;
} // namespace ErrorNumber
