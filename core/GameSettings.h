#pragma once

#include "EditorState.h"

#include <QString>

// Reads the group size and the guide-line flag in one opening and bounds them to 1..9 and 0..1,
// which is what the editor holds and what the next save writes.
void LoadGroupSizeAndTracking(EditorState &state);
quint8 LoadCredits(const EditorState &state);
quint8 LoadBossHits(const EditorState &state);

// The text of a value list as a byte: exactly "0".."255", anything else is refused.
quint8 listTextToByte(const QString &text);
QString byteToListText(quint8 value);

// Each converts its text before the file is opened, so a bad text writes nothing.
void StoreCredits(const EditorState &state, const QString &creditText);
void StoreBossHits(const EditorState &state, const QString &bossText);
void StoreGroupSizeAndTracking(const EditorState &state);
