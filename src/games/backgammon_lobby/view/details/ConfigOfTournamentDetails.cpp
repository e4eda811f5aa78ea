/*
 * Builds the grid configurations for the tournament details, prizes, levels, games and players
 * lists, and holds the field and text key pairs of the details. Each list is written as a short
 * table of columns, which make() expands into headline and cell entries. Skins are passed as
 * factory functions, so each call yields a new skin object.
 */
#include "games/backgammon_lobby/view/details/ConfigOfTournamentDetails.h"

#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/details/SkinOfUserTournaments.h"
#include "kit/datagrid/SkinOfLabel.h"
#include "kit/datagrid/SkinOfTournamentDetailsInfo.h"

namespace bglobby {

namespace {

// The skin gets a pointer to the lobby's shared text store and does not own it, so the store must
// outlive the skin.
std::shared_ptr<kit::ISkin> label() {
    return std::make_shared<kit::SkinOfLabel>(&LobbyLook::texts());
}
std::shared_ptr<kit::ISkin> user() {
    return std::make_shared<SkinOfUserTournaments>();
}
std::shared_ptr<kit::ISkin> infoSkin() {
    return std::make_shared<kit::SkinOfTournamentDetailsInfo>(&LobbyLook::texts());
}

// One column of a list. The percentage is its share of the row, the key names the text of its
// title, and skin is a plain function pointer, so a factory cannot carry captured state.
struct Column {
    const char* field;
    double percentage;
    const char* key;
    std::shared_ptr<kit::ISkin> (*skin)();
};

// Field and percentage go into both the headline and the cells, in the same order, which keeps
// each title over its column.
kit::GridConfig make(std::initializer_list<Column> columns, bool withHeader = true) {
    kit::GridConfig config;
    for (const Column& column : columns) {
        config.headline.push_back(
            {QString::fromLatin1(column.field), column.percentage, QString::fromLatin1(column.key)});
        config.cells.push_back({QString::fromLatin1(column.field), column.skin, column.percentage});
    }
    config.cellOptions.backSkin = QStringLiteral("VisualOfLobbyGridRow");
    // An empty skin name marks a list without a header background; the headline entries are filled
    // in either way.
    config.headerOptions.backSkin = withHeader ? QStringLiteral("VisualOfLobbyGridHeader") : QString();
    return config;
}

}  // namespace

const std::vector<ConfigOfTournamentDetails::Label>& ConfigOfTournamentDetails::LABELS() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<Label> labels{
        {"Name", "words.name"},
        {"State", "words.state"},
        {"Time", "words.time"},
        {"RegistrationOpenDate", "words.regOpen"},
        {"RegistrationCloseDate", "words.regClose"},
        {"StartDate", "words.start"},
        {"FinishDate", "words.finish"},
        {"BuyIn", "words.buyIn"},
        {"Prize", "words.prize"},
        {"MinRank", "words.minRank"},
        {"MaxRank", "words.maxRank"},
        {"MinPlayersCount", "words.minPlayers"},
        {"MaxPlayersCount", "words.maxPlayers"},
        {"CurrentPlayersCount", "words.regPlayers"},
    };
    return labels;
}

// A single column takes the full 100 percent, leaving one skin to draw the whole row.
kit::GridConfig ConfigOfTournamentDetails::info() {
    // No header: its one title is never seen.
    return make({{"ALLDATA", 100, "asda", infoSkin}}, false);
}

kit::GridConfig ConfigOfTournamentDetails::prizes() {
    return make({{"Place", 50, "words.place", label}, {"Prize", 50, "words.prize", label}});
}

kit::GridConfig ConfigOfTournamentDetails::levels() {
    return make({{"Level", 50, "words.level", label}, {"Point", 50, "words.point", label}});
}

// The shares add up to 100 (15 + 20 + 25 + 25 + 15), so a new column has to take its share from
// the others. Both player columns use the user skin, the rest plain labels.
kit::GridConfig ConfigOfTournamentDetails::games() {
    return make({{"Level", 15, "words.level", label},
                 {"State", 20, "words.state", label},
                 {"Player1", 25, "words.player1", user},
                 {"Player2", 25, "words.player2", user},
                 {"Points", 15, "words.points", label}});
}

// Shares are 40 + 30 + 30, with the widest column for the user skin.
kit::GridConfig ConfigOfTournamentDetails::players() {
    return make({{"Player", 40, "words.player", user},
                 {"Place", 30, "words.place", label},
                 {"Prize", 30, "words.prize", label}});
}

}  // namespace bglobby
