#pragma once

#include "RomFailure.h"

#include <QString>

// The words for the system's causes that users meet, in the two languages the programs speak,
// so that the editor and tarvelo-cli say the same cause the same way. Nothing here comes from
// the system's own texts, which speak the system's language, not the user's.
enum class WordsLanguage { English, Greek };

// Whether the access that failed was to write (or to open for writing) or only to read: a
// refused permission is worded after it.
enum class AccessKind { Reading, Writing };

// The cause's words, lowercase, without a full stop; for SystemCause::Other, the error's number
// with the system's words where they are in the language asked for (Windows' Greek messages)
// and not the system's "unknown error".
QString causeWords(SystemCause cause, RomSystemError error, WordsLanguage language,
                   AccessKind access);
// The same for a failure of the file layer.
QString causeWords(const RomFailure &failure, WordsLanguage language);
