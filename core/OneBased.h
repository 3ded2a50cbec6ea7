#pragma once

#include <QtGlobal>

#include <array>

// A fixed run of bytes indexed from 1, so that cell and byte numbers read as the game's
// documentation counts them (cells 1..68, record bytes 1..34).
template <int N> struct OneBasedBytes {
    std::array<quint8, N> bytes{};

    static constexpr int size() { return N; }
    quint8 &operator[](int i) {
        Q_ASSERT(i >= 1 && i <= N);
        return bytes[static_cast<std::size_t>(i - 1)];
    }
    quint8 operator[](int i) const {
        Q_ASSERT(i >= 1 && i <= N);
        return bytes[static_cast<std::size_t>(i - 1)];
    }
    bool operator==(const OneBasedBytes &) const = default;
};
