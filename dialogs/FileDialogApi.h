#pragma once

#include "OpenFileNameRecord.h"

#include <QStringList>

// Why the last dialog call returned 0, as the system dialogs report it: code 0 for a plain
// cancel. When the chosen path did not fit the file buffer, the code says so, with the
// characters the buffer would have needed (its NUL included) and the path where the dialog
// layer knows it.
struct DialogFailure {
    quint32 code = 0;
    qint32 needed = 0;
    QString path;
};

namespace DialogError {
// The system dialogs' own number for a file buffer too small for the chosen path.
constexpr quint32 BufferTooSmall = 0x3003;
} // namespace DialogError

// The two file dialog calls behind one interface, so that tests can answer in the dialog's
// place. Both return a value above 0 when the user confirmed a file, and 0 when the user
// cancelled or the call failed; in that case the record is left exactly as it was, and
// CommDlgExtendedError tells which of the two it was.
class FileDialogApi {
public:
    virtual ~FileDialogApi() = default;
    virtual int GetOpenFileNameA(OpenFileNameRecord &record) = 0;
    virtual int GetSaveFileNameA(OpenFileNameRecord &record) = 0;
    virtual DialogFailure CommDlgExtendedError() const { return {}; }
};

// The real dialogs of this system, one instance for the whole process: comdlg32's on Windows,
// Qt's own elsewhere.
FileDialogApi &systemFileDialogs();

#ifndef Q_OS_WIN
// The real layer over Qt's own (non-native) file dialog, one instance for the whole process.
// Not on Windows, where Qt's dialog would keep its history in the registry.
FileDialogApi &qtFileDialogs();
#endif

// Option bits of the record's Flags that the real layer acts on; all other bits pass through.
namespace DialogFlag {
// Save dialog: ask before replacing a file that exists.
constexpr qint32 OverwritePrompt = 0x00000002;
// Set on return when the chosen file's extension differs from the default extension.
constexpr qint32 ExtensionDifferent = 0x00000400;
} // namespace DialogFlag

// Turns a filter list (description NUL pattern NUL ... NUL NUL) into Qt name filters such as
// "SNES (*.smc *.sfc *.fig)". The list ends at the first empty description.
QStringList qtNameFilters(const QString &filterList);
