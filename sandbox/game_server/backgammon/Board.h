#pragma once

#include <QString>

#include <array>
#include <optional>

#include "backgammon/Variant.h"

namespace sandbox::backgammon {

// A position in the server's white-based numbering: for each colour, index 0 holds the
// checkers borne off, 1 to 24 the points as white counts them (white moves from 24 toward 1),
// 25 the bar.
class Board {
public:
    static constexpr int kCheckers = 15;
    static constexpr int kOff = 0;
    static constexpr int kBar = 25;

    static Board start(Variant variant);
    // Reads a board alignment string ("W-24:2,13:5/B-1:2"); nullopt when it is malformed or a
    // side holds more than 15 checkers.
    static std::optional<Board> parse(const QString& text);

    int count(Colour colour, int index) const { return side(colour)[index]; }
    void set(Colour colour, int index, int count) { side(colour)[index] = count; }
    int borneOff(Colour colour) const { return count(colour, kOff); }

    // "W-" and the white items, "/", "B-" and the black items; items "index:count" for every
    // index with checkers, from 0 to 25.
    QString toBoardString() const;
    // The distance the colour's checkers still have to travel.
    int pips(Colour colour, Variant variant) const;

    bool operator==(const Board&) const = default;

private:
    std::array<int, 26>& side(Colour colour) { return colour == Colour::White ? m_white : m_black; }
    const std::array<int, 26>& side(Colour colour) const {
        return colour == Colour::White ? m_white : m_black;
    }

    std::array<int, 26> m_white{};
    std::array<int, 26> m_black{};
};

}  // namespace sandbox::backgammon
