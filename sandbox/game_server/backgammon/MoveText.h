#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "backgammon/Step.h"
#include "backgammon/TurnPlanner.h"
#include "backgammon/Variant.h"

namespace sandbox::backgammon {

// The two move texts of the table protocol.
// Sent by a player: one token "from/to" per die step in the player's own numbering, each
// followed by a blank; the bar start is "25" for white and "0" for black, the tray end "0",
// except "25" for black in the Georgian and International games.
// Sent to the other seats: tokens "from/to" joined by blanks in white-based numbering, "bar"
// for a bar start, "off" for a tray end, "*" after a target that was hit.
class MoveText {
public:
    static constexpr int kMaxTokens = 8;

    // nullopt for a text outside the format (a token that is not two numbers, a place that
    // cannot be a start or an end for the colour, too many tokens).
    static std::optional<TurnPlanner::Moves> parsePlayerText(const QString& text, Colour colour,
                                                             Variant variant);
    static QString playerText(const std::vector<Step>& steps, Colour colour, Variant variant);
    static QString eventText(const std::vector<Step>& steps, Colour colour, Variant variant);
};

}  // namespace sandbox::backgammon
