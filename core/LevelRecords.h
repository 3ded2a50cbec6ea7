#pragma once

#include "EditorState.h"
#include "RomLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

LevelRecord PackLevelCells(const LevelCellArray &cells);
LevelCellArray UnpackLevelRecord(const LevelRecord &record);

// A record's 34 bytes as the file holds them, and the cells they give; and back.
LevelCellArray cellsFromRecordBytes(QByteArrayView bytes);
QByteArray recordBytes(const LevelCellArray &cells);

// The 101 texts of the level address list: "BB58", the 99 records that follow it on the
// 35-byte step, and "BB58" again, because level 100 uses the table's first record.
QStringList levelAddressTexts();

// The record address of level 1..100.
RomAddress levelAddress(int level);

// An address text of the list, read as unsigned hexadecimal ("BB58" is 47960, never negative).
RomAddress levelAddressFromText(const QString &text);

LevelCellArray readLevelCells(const EditorState &state, RomAddress address);
void writeLevelCells(const EditorState &state, RomAddress address, const LevelCellArray &cells);
