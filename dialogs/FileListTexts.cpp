#include "FileListTexts.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

// The columns of Qt's file system model.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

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

QVariant FileListTexts::data(const QModelIndex &index, int role) const {
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == NameColumn)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // Folders keep Qt's texts: their type is already translated and they show no size.
    if (files->isDir(source) && index.column() != DateColumn)
        return QIdentityProxyModel::data(index, role);
    const QLocale locale;
    switch (index.column()) {
    case SizeColumn:
        return locale.formattedDataSize(files->size(source));
    case TypeColumn:
        // fileName() gives the text of the index it is handed: here that would be the type
        // column's own text, so the name is read from the name column.
        return typeName(files->fileName(source.siblingAtColumn(NameColumn)));
    case DateColumn:
        return locale.toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
