#pragma once

#include <QIdentityProxyModel>
#include <QStringList>

// The file list of Qt's own dialog, its texts in the editor's language: Qt writes sizes and
// dates in the system's locale and takes type names from the system's mime database, which
// has no Greek for most ROM types.
class FileListTexts : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;

    // The columns of Qt's file system model.
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

    // The type shown for a file of this name, when the mime database has no Greek for it.
    static QString typeName(const QString &fileName);
    static QString sizeText(qint64 bytes);
    static QString dateText(const QDateTime &changed);
    // The widest texts the size or date column can show, and the type column for ROMs and
    // folders: known before a file is read, so that the columns can be sized to them at once.
    static QStringList widestTexts(int column);
};
