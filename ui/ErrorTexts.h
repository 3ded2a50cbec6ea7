#pragma once

#include <QString>

class EditorError;
class SaveReport;

// The description of an error as the user reads it: Greek, naming the file and the reason
// where a file is involved.
QString errorDescription(const EditorError &error);

// What the user reads after a save that failed: the reason, the writes that landed and those
// that did not, and what to do. Empty for a save that succeeded.
QString failedSaveText(const SaveReport &report);
