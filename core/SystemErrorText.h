#pragma once

#include "RomHandle.h"

#include <QString>

// The reason behind a system error (errno on POSIX, GetLastError() on Windows), as a Greek
// phrase for the user's messages: our own where we have one, else the system's text.
// SystemErrorText.cpp serves POSIX and SystemErrorTextWindows.cpp Windows.
QString systemErrorText(RomSystemError error);

// The error number the editor reports for a system error.
int errorNumberFor(RomSystemError error);
