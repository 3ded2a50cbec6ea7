#pragma once

#include <QString>

// The reason behind an errno value, as a Greek phrase for the user's messages.
QString systemErrorText(int error);

// The error number the editor reports for an errno value.
int errorNumberFor(int error);
