#pragma once

#include <QCoreApplication>

// The translation context of every text tarvelo-cli shows: English in the source, Greek in
// translations/tarvelo-cli_el.ts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Text)
};
