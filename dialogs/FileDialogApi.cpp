#include "FileDialogApi.h"

#ifndef Q_OS_WIN
#include "DialogLayer.h"
#include "FileListColumns.h"
#include "FileListTexts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#endif

namespace {

const QChar Nul(0);

} // namespace

#ifndef Q_OS_WIN
namespace {

QWidget *ownerWindow(qint32 handle) {
    if (handle == 0)
        return nullptr;
    QWidget *owner = QWidget::find(WId(quint32(handle)));
    return owner ? owner->window() : nullptr;
}

// Qt's own dialog reads its history, last folder and view from the user's settings when it is
// made and writes them back when it goes. The editor keeps nothing between runs, so for the
// dialog's lifetime those settings live in a fresh folder that is removed afterwards.
class ForgetfulSettings {
public:
    ForgetfulSettings() {
        if (mFolder.isValid())
            redirect(mFolder.path());
    }
    ~ForgetfulSettings() {
        if (mFolder.isValid())
            redirect(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    ForgetfulSettings(const ForgetfulSettings &) = delete;
    ForgetfulSettings &operator=(const ForgetfulSettings &) = delete;

private:
    static void redirect(const QString &folder) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
#else
        Q_UNUSED(folder);
#endif
    }

    QTemporaryDir mFolder;
};

class QtFileDialogs final : public DialogLayer {
protected:
    int show(OpenFileNameRecord &record, bool save) override;
};

int QtFileDialogs::show(OpenFileNameRecord &record, bool save) {
    // Without a widget application there is nothing to show the dialog on: a failed call.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 0;
    if (record.lpstrFile.isNull() || record.nMaxFile <= 0)
        return 0;

    const ForgetfulSettings forgetful;
    QFileDialog dialog(ownerWindow(record.hwndOwner));
    // Qt's own dialog looks and behaves the same on every desktop and can be driven in tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileListTexts(&dialog));
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save && !(record.Flags & DialogFlag::OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);

    const QString verb = dialogVerb(save);
    const QString title = upToNul(record.lpstrTitle);
    dialog.setWindowTitle(title.isEmpty() ? verb : title);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Αναζήτηση σε:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Όνομα αρχείου:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Αρχεία τύπου:"));
    dialog.setLabelText(QFileDialog::Accept, verb);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Άκυρο"));

    const QStringList filters = qtNameFilters(record.lpstrFilter);
    // The list shows each filter by its description alone, as the filter list words it; Qt
    // would add the patterns in brackets.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const qint32 index = record.nFilterIndex;
        dialog.selectNameFilter(filters.at(index >= 1 && index <= filters.size() ? index - 1 : 0));
    }

    QString defaultExt = upToNul(record.lpstrDefExt);
    if (defaultExt.startsWith(QLatin1Char('.')))
        defaultExt.remove(0, 1);
    dialog.setDefaultSuffix(defaultExt);

    // A folder that does not exist here (such as a drive root of another system) opens the
    // working folder, never the folder Qt remembers from an earlier dialog.
    const QString initialDir = upToNul(record.lpstrInitialDir);
    dialog.setDirectory(QFileInfo(initialDir).isDir() ? initialDir : QDir::currentPath());
    const QString initialName = upToNul(record.lpstrFile);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);

    fitListColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return 0;

    const QString chosen = dialog.selectedFiles().constFirst();
    const QString path = QDir::toNativeSeparators(chosen);
    const QString name = QFileInfo(chosen).fileName();
    if (!writeChoice(record, path, name))
        return 0;

    const qsizetype nameOffset = path.size() - name.size();
    // A leading dot marks a hidden file, not an extension; a name ending in a dot has none.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0 && dot + 1 < name.size();
    const QString extension = hasExtension ? name.mid(dot + 1) : QString();

    if (!filters.isEmpty()) {
        // With the patterns hidden, Qt 6.4 hands back the description alone; later versions
        // the whole filter. Of two filters with one description, the first counts.
        const QString selected = dialog.selectedNameFilter();
        qsizetype chosenFilter = filters.indexOf(selected);
        for (qsizetype i = 0; chosenFilter < 0 && i < filters.size(); ++i)
            if (filters.at(i).left(filters.at(i).lastIndexOf(QLatin1String(" ("))).simplified() ==
                selected)
                chosenFilter = i;
        if (chosenFilter >= 0)
            record.nFilterIndex = qint32(chosenFilter + 1);
    }
    record.nFileOffset = quint16(nameOffset);
    record.nFileExtension = hasExtension ? quint16(nameOffset + dot + 1) : quint16(0);
    const bool differs =
        !defaultExt.isEmpty() && extension.compare(defaultExt, Qt::CaseInsensitive) != 0;
    record.Flags = differs ? (record.Flags | DialogFlag::ExtensionDifferent)
                           : (record.Flags & ~DialogFlag::ExtensionDifferent);
    return 1;
}

} // namespace

FileDialogApi &qtFileDialogs() {
    static QtFileDialogs instance;
    return instance;
}

FileDialogApi &systemFileDialogs() {
    return qtFileDialogs();
}
#endif

QStringList qtNameFilters(const QString &filterList) {
    const QStringList parts = filterList.split(Nul);
    QStringList filters;
    for (qsizetype i = 0; i < parts.size() && !parts.at(i).isEmpty(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.value(i + 1).split(QLatin1Char(';'))) {
            const QString wildcard = pattern.trimmed();
            if (!wildcard.isEmpty())
                patterns.append(wildcard);
        }
        // A pair without a pattern still takes its place in the numbering, so it shows all.
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        filters.append(
            QStringLiteral("%1 (%2)").arg(parts.at(i).trimmed(), patterns.join(QLatin1Char(' '))));
    }
    return filters;
}
