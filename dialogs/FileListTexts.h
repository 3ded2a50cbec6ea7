#pragma once

#include <QIdentityProxyModel>

// The file list of Qt's own dialog, its texts in the editor's language: Qt writes sizes and
// dates in the system's locale and takes type names from the system's mime database, which
// has no Greek for most ROM types.
class FileListTexts : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;

    // The type shown for a file of this name, when the mime database has no Greek for it.
    static QString typeName(const QString &fileName);
};
