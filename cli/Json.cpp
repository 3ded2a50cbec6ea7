/*
 * Starts the JSON object of a run, writes a finished one to the console, and formats CRCs as text.
 */
#include "Json.h"

#include "Console.h"

#include <QJsonDocument>

namespace Json {

QJsonObject document(const char *command) {
    QJsonObject object;
    object.insert(QStringLiteral("schema"), QStringLiteral("tarvelo-cli/%1").arg(SchemaVersion));
    object.insert(QStringLiteral("command"), QLatin1String(command));
    return object;
}

void print(const QJsonObject &object) {
    Console::outBytes(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString crcText(quint32 crc) {
    // Zero padding keeps small values at eight digits: 0xBEEF becomes 0000beef, then 0000BEEF.
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace Json
