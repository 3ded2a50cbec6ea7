#pragma once

#include <QJsonObject>
#include <QString>

// What --json prints: one object per run, in the documented schema (docs/json.md), whose
// "schema" member names its version, so that scripts can tell before they read further.
namespace Json {

inline constexpr int SchemaVersion = 1;

// An object holding "schema" and "command", as every document of the schema does.
QJsonObject document(const char *command);

// Prints the object on standard output, indented, with a line end.
void print(const QJsonObject &object);

QString crcText(quint32 crc);

} // namespace Json
