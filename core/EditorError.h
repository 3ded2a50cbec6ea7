#pragma once

#include <QString>

#include <exception>

// The one error type of the editor: a number, the operation that raised it and a description
// meant for the user (Greek, naming the file and the reason where a file is involved).
class EditorError : public std::exception {
public:
    EditorError(int number, QString source, QString description)
        : mNumber(number)
        , mSource(std::move(source))
        , mDescription(std::move(description))
        , mWhat(mDescription.toUtf8()) {}

    int number() const { return mNumber; }
    const QString &source() const { return mSource; }
    const QString &description() const { return mDescription; }
    const char *what() const noexcept override { return mWhat.constData(); }

private:
    int mNumber;
    QString mSource;
    QString mDescription;
    QByteArray mWhat;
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
