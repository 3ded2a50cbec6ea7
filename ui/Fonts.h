#pragma once

#include <QFont>

// The window fonts, by the names the layout uses. Those families are rarely installed on a
// Linux desktop, so each falls back to one that has Greek letters at the same size and weight.
QFont windowFont(const QString &family, qreal pointSize, bool bold);
