#pragma once

#include "EditorError.h"

#include <QString>

// The words for every way a ROM file can fail in the file layer. Each names the file.
namespace FailureText {

QString fromEditorError(const EditorError &error, const QString &path);

QString missing(const QString &path);
QString notRegular(const QString &path);
QString tooSmall(const QString &path, qint64 size, qint64 needed);

} // namespace FailureText
