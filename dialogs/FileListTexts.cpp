#include "FileListTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <limits>

namespace {

bool isGreek(const QString &text) {
    static const QRegularExpression greek(QStringLiteral("\\p{Greek}"));
    return text.contains(greek);
}

} // namespace

QString FileListTexts::typeName(const QString &fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("smc") || suffix == QLatin1String("sfc") ||
        suffix == QLatin1String("fig"))
        return QStringLiteral("Εικόνα παιχνιδιού SNES");
    // By the name alone: the name is not a path to read from, and the list asks on every paint.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // The default type only says the database does not know the name.
    if (!type.isDefault() && isGreek(type.comment()))
        return type.comment();
    return suffix.isEmpty() ? QStringLiteral("Αρχείο") : QStringLiteral("Αρχείο %1").arg(suffix);
}

QString FileListTexts::sizeText(qint64 bytes) {
    return QLocale().formattedDataSize(bytes);
}

QString FileListTexts::dateText(const QDateTime &changed) {
    return QLocale().toString(changed, QLocale::ShortFormat);
}

QStringList FileListTexts::widestTexts(int column) {
    QStringList texts;
    switch (column) {
    case SizeColumn:
        // Each unit at its largest count: one byte short of the next unit shows as 1024 of
        // this one ("1024,00 KiB"), and bytes count up to 1023.
        texts << sizeText(1023) << sizeText(std::numeric_limits<qint64>::max());
        for (int unit = 1; unit <= 5; ++unit)
            texts << sizeText((qint64(1) << (10 * (unit + 1))) - 1);
        break;
    case TypeColumn:
        texts << typeName(QStringLiteral("x.sfc"))
              << QFileIconProvider().type(QFileInfo(QDir::rootPath()));
        break;
    case DateColumn:
        // Two-digit day, month and hour, before and after noon.
        for (int hour : {10, 22})
            texts << dateText(QDateTime(QDate(2028, 12, 28), QTime(hour, 58)));
        break;
    default:
        break;
    }
    return texts;
}

QVariant FileListTexts::data(const QModelIndex &index, int role) const {
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == NameColumn)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // Folders keep Qt's texts: their type is already translated and they show no size.
    if (files->isDir(source) && index.column() != DateColumn)
        return QIdentityProxyModel::data(index, role);
    switch (index.column()) {
    case SizeColumn:
        return sizeText(files->size(source));
    case TypeColumn:
        // fileName() gives the text of the index it is handed: here that would be the type
        // column's own text, so the name is read from the name column.
        return typeName(files->fileName(source.siblingAtColumn(NameColumn)));
    case DateColumn:
        return dateText(files->lastModified(source));
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
