/*
 * Reads benchmark positions from text files into plain structs and puts them on a board. load()
 * parses one position per line and brings both sides' counts into the user's numbering through
 * opponentPlace(); setUp() then copies a position to a CheckerBoard. Checkers missing from a line
 * are taken as borne off.
 */
#pragma once

// The shared positions of the backgammon benchmarks: data/*-positions.txt, 1,000 per variant,
// the user being the side on roll. Lines: [position key] dice [...] roller=25 counts opp=25 counts
// (points 1..24, then the bar).
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <vector>

#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/enums/RuleEnum.h"

namespace bgbench {

constexpr unsigned USER = 1;
constexpr unsigned OPPONENT = 2;

struct PlaceData {
    int count = 0;
    unsigned color = 0;
};

struct PositionData {
    int die1 = 0;
    int die2 = 0;
    std::array<PlaceData, bg::CheckerBoard::PLACE_COUNT> places{};

    bool isDouble() const { return die1 == die2; }
    // A double is played four times: 3-3 gives 4 steps, 3-5 gives 2.
    int steps() const { return isDouble() ? 4 : 2; }
    // No checker of the user outside the home board (places 7..25).
    bool isBearOff() const {
        for (int i = 7; i <= 25; ++i) {
            if (places[static_cast<size_t>(i)].color == USER) return false;
        }
        return true;
    }
    // Places 1..25 holding the user's checkers.
    std::vector<int> userPlaces() const {
        std::vector<int> out;
        for (int s = 1; s <= 25; ++s) {
            if (places[static_cast<size_t>(s)].color == USER) out.push_back(s);
        }
        return out;
    }
    void setUp(bg::CheckerBoard& board) const {
        // Empty places are written as well, so nothing of the position set up before stays on the
        // board.
        for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) {
            board.getCheckerPlaceOn(i).resetTo(places[static_cast<size_t>(i)].count,
                                               places[static_cast<size_t>(i)].color);
        }
    }
};

// The opponent's own point q in the user's numbering.
inline int opponentPlace(unsigned variant, int q) {
    // This variant shifts by half a board: the opponent's 1 is the user's 13, and 13 is 1. The
    // others mirror it: 1 is 24, and 24 is 1.
    if (variant == bg::RuleEnum::LONG) return q <= 12 ? q + 12 : q - 12;
    return 25 - q;
}

inline std::vector<int> counts(const QString& field) {
    std::vector<int> out;
    for (const QString& n : field.mid(field.indexOf('=') + 1).split(',')) out.push_back(n.toInt());
    return out;
}

inline std::vector<PositionData> load(unsigned variant) {
    const char* file = variant == bg::RuleEnum::GEORGIAN ? "georgian-positions.txt"
                       : variant == bg::RuleEnum::LONG   ? "long-positions.txt"
                                                         : "international-positions.txt";
    std::vector<PositionData> positions;
    QFile in(QStringLiteral(BG_BENCH_DATA_DIR "/") + file);
    // A file that cannot be opened gives an empty list, so a caller has to check for that before
    // indexing.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return positions;
    QTextStream stream(&in);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        QString dice;
        std::vector<int> roller;
        std::vector<int> opp;
        for (const QString& f : line.split(' ', Qt::SkipEmptyParts)) {
            if (f.startsWith("roller="))
                roller = counts(f);
            else if (f.startsWith("opp="))
                opp = counts(f);
            else if (f.size() == 2 && f[0].isDigit() && f[1].isDigit())
                dice = f;
        }
        // A line with a part missing is skipped without a message, so the list can be shorter than
        // the file.
        if (roller.size() != 25 || opp.size() != 25 || dice.isEmpty()) continue;
        PositionData p;
        p.die1 = dice[0].digitValue();
        p.die2 = dice[1].digitValue();
        int userLeft = 15;
        int oppLeft = 15;
        auto put = [&p](int place, int count, unsigned color) {
            // Zero counts are not written: the same place may already hold the other side's
            // checkers, which an empty entry would wipe out.
            if (count > 0) p.places[static_cast<size_t>(place)] = PlaceData{count, color};
        };
        for (int i = 0; i < 24; ++i) {
            put(i + 1, roller[static_cast<size_t>(i)], USER);
            put(opponentPlace(variant, i + 1), opp[static_cast<size_t>(i)], OPPONENT);
            userLeft -= roller[static_cast<size_t>(i)];
            oppLeft -= opp[static_cast<size_t>(i)];
        }
        put(bg::CheckerBoard::USER_BAR, roller[24], USER);
        put(bg::CheckerBoard::OPPONENT_BAR, opp[24], OPPONENT);
        userLeft -= roller[24];
        oppLeft -= opp[24];
        // What remains of the 15 is off the board: 13 checkers on points and bar leave 2 for the
        // tray.
        put(bg::CheckerBoard::USER_TRAY, userLeft, USER);
        put(bg::CheckerBoard::OPPONENT_TRAY, oppLeft, OPPONENT);
        positions.push_back(p);
    }
    return positions;
}

}  // namespace bgbench
