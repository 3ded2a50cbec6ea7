#pragma once

#include "EditorError.h"

#include <QString>

// The words for every way a ROM file can fail in the file layer. Each names the file.
namespace FailureText {

QString fromEditorError(const EditorError &error, const QString &path);

} // namespace FailureText
