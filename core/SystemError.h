#pragma once

#include "RomFailure.h"

#include <QLocale>
#include <QString>

// What the platform's error codes mean: SystemErrorPosix.cpp sorts errno values,
// SystemErrorWindows.cpp GetLastError() codes.
SystemCause systemCause(RomSystemError error);

// The system's own words for an error: in the language asked for where the system carries
// messages in several (Windows, without its final full stop; AnyLanguage is the user's own),
// in the C library's language otherwise. Empty when the system has no words for it.
QString systemReason(RomSystemError error, QLocale::Language language = QLocale::AnyLanguage);
