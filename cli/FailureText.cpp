#include "FailureText.h"

#include "CliFailure.h"
#include "Text.h"

#include <QLocale>

namespace FailureText {

QString fromEditorError(const EditorError &error, const QString &path) {
    // The file layer words its errors in Greek, naming the file and the system's reason; under
    // any other language the error's number says what happened.
    if (QLocale().language() == QLocale::Greek)
        return error.description();
    QString reason;
    switch (error.number()) {
    case ErrorNumber::FileNotFound:
        return missing(path);
    case ErrorNumber::PathFileAccess:
        return notRegular(path);
    case ErrorNumber::PermissionDenied:
        reason = Text::tr("permission denied");
        break;
    case ErrorNumber::InputPastEnd:
    case ErrorNumber::BadFileFormat:
        reason = Text::tr("the file is too short for the game's image");
        break;
    case ErrorNumber::DiskFull:
        reason = Text::tr("the disk is full or the write was cut short");
        break;
    case ErrorNumber::DeviceIoError:
        reason = Text::tr("input/output error");
        break;
    default:
        reason = Text::tr("the access failed (error %1, %2)").arg(error.number()).arg(error.source());
        break;
    }
    return Text::tr("%1: %2").arg(shown(path), reason);
}

QString missing(const QString &path) {
    return Text::tr("%1: no such file").arg(shown(path));
}

QString notRegular(const QString &path) {
    return Text::tr("%1: not a regular file").arg(shown(path));
}

QString cannotRead(const QString &path, const QString &reason) {
    return Text::tr("%1: cannot be read: %2").arg(shown(path), reason);
}

QString tooSmall(const QString &path, qint64 size, qint64 needed) {
    return Text::tr("%1: too small for the game's image: %2 bytes, at least %3 needed")
        .arg(shown(path))
        .arg(size)
        .arg(needed);
}

} // namespace FailureText
