/*
 * Moves the four game-wide values between the ROM and the editor, taking each address from the
 * game value table. Group size and tracking travel as a pair through the shared state, while
 * credits and boss hits are read and written one at a time and never stored there. Text from a
 * value list passes a strict parser before it becomes a byte.
 */
#include "GameSettings.h"

#include "EditorError.h"
#include "GameValues.h"
#include "RomFile.h"
#include "RomLayout.h"

static quint8 readByte(const EditorState &state, RomAddress address) {
    return quint8(ReadRomBytes(state, {{address, 1}}).constFirst().at(0));
}

static void writeByte(const EditorState &state, RomAddress address, quint8 value) {
    WriteRomBytes(state, {{address, QByteArray(1, char(value))}});
}

void LoadGroupSizeAndTracking(EditorState &state) {
    const GameValueInfo &group = gameValueInfo(GameValue::GroupSize);
    const GameValueInfo &tracking = gameValueInfo(GameValue::Tracking);
    // The results stand in the order of the requests: bytes[0] is the group size, bytes[1] the
    // tracking flag. A stored group size of 0 becomes 1, and 12 becomes 9.
    const QList<QByteArray> bytes =
        ReadRomBytes(state, {{group.address, 1}, {tracking.address, 1}});
    // Bounded here alone: the menus set nothing outside the ranges.
    state.BubbleGroupSize = group.bounded(quint8(bytes[0].at(0)));
    state.TrackingFlag = tracking.bounded(quint8(bytes[1].at(0)));
}

quint8 LoadCredits(const EditorState &state) {
    return readByte(state, gameValueInfo(GameValue::Credits).address);
}

quint8 LoadBossHits(const EditorState &state) {
    return readByte(state, gameValueInfo(GameValue::BossHits).address);
}

quint8 listTextToByte(const QString &text) {
    // The limit of three characters keeps toInt far from overflow, and an empty text fails here,
    // before front() could be called on it.
    bool digitsOnly = !text.isEmpty() && text.size() <= 3;
    for (QChar c : text)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // "0" itself, or no leading zero: the list's own texts and nothing else.
    const bool canonical = digitsOnly && (text.size() == 1 || text.front() != QLatin1Char('0'));
    // -1 stands for a malformed text, so "007" and "+5" are refused by the same test as "256".
    const int value = canonical ? text.toInt() : -1;
    if (value < 0 || value > 255)
        throw EditorError(ErrorNumber::Overflow, QStringLiteral("listTextToByte"),
                          EditorError::BadListText, text);
    return quint8(value);
}

QString byteToListText(quint8 value) {
    return QString::number(value);
}

void StoreCredits(const EditorState &state, const QString &creditText) {
    writeByte(state, gameValueInfo(GameValue::Credits).address, listTextToByte(creditText));
}

void StoreBossHits(const EditorState &state, const QString &bossText) {
    writeByte(state, gameValueInfo(GameValue::BossHits).address, listTextToByte(bossText));
}

// Writes both bytes as the state holds them, without bounding, so the load must come first: a
// state still zeroed from launch would store a group size of 0.
void StoreGroupSizeAndTracking(const EditorState &state) {
    WriteRomBytes(
        state,
        {{gameValueInfo(GameValue::GroupSize).address, QByteArray(1, char(state.BubbleGroupSize))},
         {gameValueInfo(GameValue::Tracking).address, QByteArray(1, char(state.TrackingFlag))}});
}
