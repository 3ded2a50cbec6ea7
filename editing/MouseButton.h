#pragma once

// Mouse buttons as the pointer handlers receive them: a set of bits.
namespace MouseButton {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
} // namespace MouseButton
