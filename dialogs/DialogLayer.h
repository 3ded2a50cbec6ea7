#pragma once

#include "FileDialogApi.h"

// What the real dialog layers share: each call starts with no failure on record, shows its
// dialog, and hands the choice back through writeChoice.
class DialogLayer : public FileDialogApi {
public:
    int GetOpenFileNameA(OpenFileNameRecord &record) final;
    int GetSaveFileNameA(OpenFileNameRecord &record) final;
    DialogFailure CommDlgExtendedError() const final { return mFailure; }

protected:
    // Shows the dialog; above 0 once the choice is in the record.
    virtual int show(OpenFileNameRecord &record, bool save) = 0;

    // Writes the chosen path and name into the record's file and title buffers, each
    // NUL-terminated over the start of its buffer, as the system dialogs write into their
    // caller's memory. False, the record untouched and the failure noted, when either does not
    // fit the capacity announced for it or the buffer itself, or the path is too long for the
    // 16-bit positions in it.
    bool writeChoice(OpenFileNameRecord &record, const QString &path, const QString &name);

    DialogFailure mFailure;
};

// The title of a dialog whose caller gave none, and the caption of its confirming button:
// "Open" or "Save", in Greek.
QString dialogVerb(bool save);

// The text up to its first NUL, as a dialog reads a NUL-terminated buffer.
QString upToNul(const QString &text);
