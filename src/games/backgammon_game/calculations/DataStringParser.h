#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "games/backgammon_game/calculations/BoardLayout.h"
#include "games/backgammon_game/calculations/DieStep.h"
#include "games/backgammon_game/calculations/IBoardStringContext.h"

namespace bg {

// The module's codec for the server's board alignment strings ("W-24:2,13:5/B-1:2") and action
// strings ("bar/22 13/7*"), both in white-based numbering, and for the Moves text of the user's
// turn. Decoding maps into local numbering for the user's colour and the table's game type as the
// attached context gives them at the moment of the call.
//
// Server strings are checked before use: a board string is used whole or not at all (indexes
// 0..25, counts 0..15, at most 15 checkers a colour), a bad move token is skipped; no result ever
// names a place outside 0..27.
class DataStringParser {
public:
    static constexpr int MAX_TEXT_LENGTH = 1024;

    static DataStringParser& instance();
    DataStringParser(const DataStringParser&) = delete;
    DataStringParser& operator=(const DataStringParser&) = delete;

    // The caller keeps ownership; nullptr detaches (a white user, no watching, no shown board).
    void setContext(const IBoardStringContext* context) { m_context = context; }
    const IBoardStringContext* context() const { return m_context; }

    // The decoded position as the board view takes it (28 texts), or nullopt for an unusable
    // string, which sends one diagnostics line; the caller then keeps the board as it is.
    std::optional<QStringList> docomposeBoardAlignmentString(const QString& text) const;
    // True when every shown place holds the decoded count with the decoded top colour.
    bool compareBoardAlignment(const QString& text) const;
    // Repairs the board from the text when it differs: logs the virtual board, posts the restore
    // notification (handled at once by the board view), logs it again. An unusable text changes nothing.
    void compareBoardAlignmentAndRestore(const QString& text) const;
    // The received moves in local numbering, in token order.
    std::vector<DieStep> decomposeActionString(const QString& text) const;
    // The Moves text of the current turn: the die steps of the board model's moves as they were
    // made (a record without steps is cut on the final board), each step "from/to" and one
    // blank. Empty without moves.
    QString composeActionString() const;

    // The codec without the module's state; `error` (when given) names what made a text unusable.
    static std::optional<BoardLayout> decodeBoardAlignment(const QString& text, unsigned userColor,
                                                           unsigned gameType, QString* error = nullptr);
    // `watchedOwnSide`: a watcher replays the side it sees as its own (bar 25, tray 27).
    static std::vector<DieStep> decodeActions(const QString& text, unsigned userColor, unsigned gameType,
                                              bool watchedOwnSide);
    static QString encodeSteps(const std::vector<DieStep>& steps, unsigned userColor, unsigned gameType);
    // The local place of a white-based index 0..25 for a checker of checkerColor.
    static int mapBoardIndex(int index, unsigned checkerColor, unsigned userColor, unsigned gameType);

private:
    DataStringParser() = default;
    std::optional<BoardLayout> decode(const QString& text) const;
    bool matchesShownBoard(const BoardLayout& layout) const;
    unsigned userColor() const;
    unsigned gameType() const;

    const IBoardStringContext* m_context = nullptr;
};

}  // namespace bg
