#pragma once

#include <QString>

// The phrases that the user meets in more than one place, each written once. Every other
// text lives in the one file that shows it; the messages about a failed access to the ROM
// file or a failed save in ErrorTexts.cpp.
namespace UserTexts {
inline QString editorName() {
    return QStringLiteral("Tarvelo");
}
// The save button's caption, which the failed-save message names.
inline QString saveCaption() {
    return QStringLiteral("Σώσε");
}
// The boss and credits pictures' tooltips, and the titles of their messages.
inline QString bossCaption() {
    return QStringLiteral("Αρχηγός");
}
inline QString creditsCaption() {
    return QStringLiteral("Κέρματα");
}
// The button of every message box, and Qt's own OK buttons.
inline QString ok() {
    return QStringLiteral("Εντάξει");
}
} // namespace UserTexts
