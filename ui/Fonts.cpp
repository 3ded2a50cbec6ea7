#include "Fonts.h"

#include <QStringList>

namespace {

void installFallbacks() {
    static const bool installed = [] {
        const QStringList greek{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans")};
        // The condensed face keeps the captions within the widths they were laid out for.
        QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                                   QStringList{QStringLiteral("DejaVu Sans Condensed")} + greek);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   QStringList{QStringLiteral("Microsoft Sans Serif")} + greek);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

QFont windowFont(const QString &family, qreal pointSize, bool bold) {
    installFallbacks();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
