#pragma once

#include <QString>

class EditorError;
class SaveReport;

// The description of an error as the user reads it: Greek, naming the file and the reason
// where a file is involved.
QString errorDescription(const EditorError &error);

// A path as a message names it: whole while it is short; past that its start and its end around
// an ellipsis, so that a message naming a path of thousands of characters still fits a screen.
QString pathForMessage(const QString &path);

// Why the path chosen in the open dialog was not taken: its length and the longest the dialog
// hands over. An empty path is named as the file chosen.
QString pathTooLongText(const QString &path, qsizetype length, qsizetype limit);

// What the user reads after a save that failed: the reason, the writes that landed and those
// that did not, and what to do. Empty for a save that succeeded.
QString failedSaveText(const SaveReport &report);
