#pragma once

namespace bg {

// What the board and move string codec reads of the module at the moment of decoding: the game
// model's user colour and game type, the settings' watching status, the board model's replay side
// and its shown places. The module implements it and attaches it to DataStringParser.
class IBoardStringContext {
public:
    virtual ~IBoardStringContext() = default;

    // Any colour other than 2 counts as white.
    virtual unsigned userColor() const = 0;
    // 3 is the Long game; every other value numbers the board as Georgian and International do.
    virtual unsigned gameType() const = 0;
    // The module watches the table (opened with status 4).
    virtual bool isWatching() const = 0;
    // In the replay under way, the moving side is not white.
    virtual bool isCurrentForViewer() const = 0;
    // The shown place `place` (0..27): its number of checkers and its top checker's colour (0 when empty).
    virtual int shownCount(int place) const = 0;
    virtual unsigned shownTopColor(int place) const = 0;
};

}  // namespace bg
