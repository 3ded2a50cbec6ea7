#pragma once

class QFileDialog;

// Qt sizes the columns of its dialog's file list for its own English texts, which cuts the
// Greek sizes, types and dates short. This sizes the size, type and date columns to the widest
// text each can show and, when the dialog comes up, widens it so that the name column keeps
// Qt's width beside them.
void fitListColumns(QFileDialog &dialog);
