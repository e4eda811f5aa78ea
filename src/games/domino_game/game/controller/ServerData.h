#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "games/domino_game/game/model/vo/StoneVO.h"
#include "link/codec/Json.h"

namespace dom {

// Reading the table's decoded server records. The server is trusted for the game's rules but
// not for its types: a value of the wrong kind is traced under "dom" and read as the fallback.
class ServerData {
public:
    // The member is there and not null.
    static bool has(const link::Json& record, const char* name);
    // The member is there and not null, 0, false or empty.
    static bool present(const link::Json& record, const char* name);

    // A number (a boolean reads 0 or 1, a numeric text its value); nullopt when absent or unreadable.
    static std::optional<double> optNumber(const link::Json& record, const char* name);
    static double number(const link::Json& record, const char* name, double fallback = 0);
    // The number truncated and held to the int range.
    static int integer(const link::Json& record, const char* name, int fallback = 0);
    // A boolean, a number other than 0, or the texts "true"/"false".
    static bool boolean(const link::Json& record, const char* name, bool fallback = false);
    // A text, or a number written in decimal.
    static QString text(const link::Json& record, const char* name);
    // A number as text in its shortest form ("0.1", "12"), without an exponent.
    static QString shortestText(double value);

    // A hand stone {"SideA", "SideB"} with pips 0 to 6 as a new record with only its pips set;
    // null, traced, for anything else.
    static StonePtr handStone(const link::Json& value);
    // A table-stone record as a new record: pips from "Domino", position from "PositionSide",
    // orientation from "Position", spinner and double flags from "IsStartUp" and "IsDouble".
    // Null, traced, when "Domino" is no readable stone.
    static StonePtr tableStone(const link::Json& record);
    // The hand stones of a list member; unreadable entries are traced and left out.
    static std::vector<StonePtr> handStones(const link::Json& record, const char* name);
    // The entries of a list member that read as integers.
    static std::vector<int> integers(const link::Json& record, const char* name);
    // The list member, or null (traced when it is there but no list).
    static const link::Json* list(const link::Json& record, const char* name);

    static int toInt(double value);
};

}  // namespace dom
