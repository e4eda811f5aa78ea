#pragma once

#include "link/codec/Json.h"

namespace domlobby {

// Puts the player's game history and active tables, wrapped, into LobbyModel, whose setters
// announce them.
class TablesController {
    class Token {
        friend class TablesController;
        explicit Token() = default;
    };

public:
    explicit TablesController(Token) {}
    TablesController(const TablesController&) = delete;
    TablesController& operator=(const TablesController&) = delete;
    static TablesController& instance();

    // The history list, in server order; an absent list changes nothing.
    void parseGamesHistory(const link::Json& records);
    // The active tables, in server order; an absent list changes nothing.
    void parseMyTable(const link::Json& records);
};

}  // namespace domlobby
