#pragma once

#include <vector>

#include "link/codec/Json.h"

namespace domlobby {

// Keeps the sit-and-go tournaments ("Type" "SitAndGo") in ModelOfLobby::sagRows, sorted by
// their "Status" text, largest first. Without a registered ModelOfLobby every change is
// skipped with a trace line.
class ControllerOfSaG {
    class Token {
        friend class ControllerOfSaG;
        explicit Token() = default;
    };

public:
    explicit ControllerOfSaG(Token) {}
    ControllerOfSaG(const ControllerOfSaG&) = delete;
    ControllerOfSaG& operator=(const ControllerOfSaG&) = delete;
    static ControllerOfSaG& instance();

    // A tournament list: replaces the rows.
    void parseSaGs(const link::Json& records);
    // New tournaments: appended, then sorted again.
    void addRows(const link::Json& records);
    // A changed tournament: replaces the first held row with its id.
    void invalidateRow(const link::Json& record);
    // A removed tournament: the first held row with the id goes.
    void removeRow(int id);

    // The wrapped sit-and-go rows of a list, in the order given.
    std::vector<link::Json> parseSaGRows(const link::Json& records) const;
};

}  // namespace domlobby
