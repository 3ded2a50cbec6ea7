#pragma once

#include "FailureWords.h"

#include <QCoreApplication>
#include <QLocale>

// The translation context of every text tarvelo-cli shows: English in the source, Greek in
// translations/tarvelo-cli_el.ts. The causes of failures come in the same two languages from
// the words the editor uses too (FailureWords.h).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Text)

public:
    static bool greek() { return QLocale().language() == QLocale::Greek; }
    static WordsLanguage language() { return greek() ? WordsLanguage::Greek : WordsLanguage::English; }
};
