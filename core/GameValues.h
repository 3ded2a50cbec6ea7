#pragma once

#include "RomLayout.h"

#include <array>
#include <optional>

// The four game-wide values, one byte each at a fixed address of the image.
enum class GameValue { GroupSize, Tracking, Credits, BossHits };
constexpr int GameValueCount = 4;

// One value: its name in the level text, its address, and the range the editor holds (a byte
// outside it is shown within it and written only when the user sets it). A switch is 0 or 1,
// written "no" or "yes" in the text.
struct GameValueInfo {
    GameValue value;
    const char *key;
    RomAddress address;
    quint8 lowest;
    quint8 highest;
    bool isSwitch;

    bool holds(quint8 byte) const { return byte >= lowest && byte <= highest; }
    quint8 bounded(quint8 byte) const {
        return byte < lowest ? lowest : byte > highest ? highest : byte;
    }
};

// In the order the level text lists them.
inline constexpr std::array<GameValueInfo, GameValueCount> GameValueTable{{
    {GameValue::GroupSize, "group-size", GroupSizeAddress, 1, 9, false},
    {GameValue::Tracking, "guide-line", TrackingAddress, 0, 1, true},
    {GameValue::Credits, "credits", CreditsAddress, 0, 255, false},
    {GameValue::BossHits, "boss-hits", BossHitsAddress, 0, 255, false},
}};

static_assert(GameValueTable[std::size_t(GameValue::GroupSize)].value == GameValue::GroupSize &&
              GameValueTable[std::size_t(GameValue::Tracking)].value == GameValue::Tracking &&
              GameValueTable[std::size_t(GameValue::Credits)].value == GameValue::Credits &&
              GameValueTable[std::size_t(GameValue::BossHits)].value == GameValue::BossHits);

constexpr const GameValueInfo &gameValueInfo(GameValue value) {
    return GameValueTable[std::size_t(value)];
}

// One entry per value, indexed by GameValue.
template <typename T> struct PerGameValue {
    std::array<T, GameValueCount> items{};

    T &operator[](GameValue value) { return items[std::size_t(value)]; }
    const T &operator[](GameValue value) const { return items[std::size_t(value)]; }
    bool operator==(const PerGameValue &) const = default;
};

// The four bytes as the ROM holds them.
using GameValues = PerGameValue<quint8>;
// Any of the four, as a level text gives them.
using SomeGameValues = PerGameValue<std::optional<quint8>>;
