#pragma once

#include <QString>
#include <QtGlobal>

// The record that one Open or Save dialog call reads its settings from and writes its outcome
// into. Text fields are buffers whose NUL characters are QChar(0); a field the dialog must not
// use is a null QString. Working on QString keeps Greek letters and spaces in paths intact.
struct OpenFileNameRecord {
    qint32 lStructSize = 0;
    qint32 hwndOwner = 0;
    qint32 hInstance = 0;
    QString lpstrFilter;
    QString lpstrCustomFilter;
    qint32 nMaxCustFilter = 0;
    qint32 nFilterIndex = 0;
    QString lpstrFile;
    qint32 nMaxFile = 0;
    QString lpstrFileTitle;
    qint32 nMaxFileTitle = 0;
    QString lpstrInitialDir;
    QString lpstrTitle;
    qint32 Flags = 0;
    // Positions in the path: 16 bits wide, as the callers read them back.
    quint16 nFileOffset = 0;
    quint16 nFileExtension = 0;
    QString lpstrDefExt;
    qint32 lCustData = 0;
    qint32 lpfnHook = 0;
    QString lpTemplateName;

    bool operator==(const OpenFileNameRecord &) const = default;
};
