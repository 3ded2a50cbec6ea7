#pragma once

#include <QString>

// The reason behind an errno value, as a Greek phrase for the user's messages.
QString systemErrorText(int error);

// The error number the editor reports for an errno value.
int errorNumberFor(int error);

#ifdef _WIN32
// The reason behind a Windows error code (GetLastError), as a Greek phrase: our own where we
// have one, else the system's Greek text where it has one, else the number.
QString windowsErrorText(unsigned long error);

// The error number the editor reports for a Windows error code.
int windowsErrorNumberFor(unsigned long error);
#endif
