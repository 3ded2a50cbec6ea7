#include "Fonts.h"

#include <QStringList>

#ifdef Q_OS_WIN
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#endif

namespace {

#ifdef Q_OS_WIN
// Whether the face itself, not a fallback behind it, draws Greek letters.
bool drawsGreek(const QString &family) {
    const QRawFont face = QRawFont::fromFont(QFont(family), QFontDatabase::Greek);
    if (!face.isValid() || face.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return false;
    for (const QChar letter : QStringLiteral("ΑΩαωάώΣς"))
        if (!face.supportsCharacter(letter))
            return false;
    return true;
}

// Windows has the layout's families on most systems; where one is missing or has no Greek
// (Wine has no Comic Sans MS, and its Tahoma no Greek) the first installed face that draws
// Greek takes its place. The narrower faces come first, so that the captions keep to their
// widths.
QString installedFamily(const QString &family) {
    static QHash<QString, QString> chosen;
    const auto known = chosen.constFind(family);
    if (known != chosen.constEnd())
        return *known;
    const QStringList installed = QFontDatabase::families();
    const QStringList candidates =
        QStringList{family} +
        (family == QLatin1String("MS Sans Serif")
             ? QStringList{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                           QStringLiteral("Segoe UI"), QStringLiteral("Arial")}
             : QStringList{QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"),
                           QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"),
                           QStringLiteral("Arial")}) +
        QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    QString pick = family;
    for (const QString &candidate : candidates)
        if (installed.contains(candidate, Qt::CaseInsensitive) && drawsGreek(candidate)) {
            pick = candidate;
            break;
        }
    chosen.insert(family, pick);
    return pick;
}
#else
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
#endif

} // namespace

QFont windowFont(const QString &family, qreal pointSize, bool bold) {
#ifdef Q_OS_WIN
    QFont font(installedFamily(family));
#else
    installFallbacks();
    QFont font(family);
#endif
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
