/*
 * Describes a grid with a single column that takes the full width, so one tournament skin draws
 * the whole row from its data. Taps are not handled here: the grid is given the names of two
 * notifications, one for a chosen row and one for a double click, and whoever listens on the bus
 * acts on them.
 */
#include "games/backgammon_lobby/view/grids/ConfigOfGridTournaments.h"

#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "kit/datagrid/SkinOfTournaments.h"
#include "kit/lobby/TournamentTypes.h"

namespace bglobby {

kit::GridConfig ConfigOfGridTournaments::config() {
    kit::GridConfig config;
    config.headline = {{QStringLiteral("ALLDATA"), 100, QString()}};
    config.cells = {{QStringLiteral("ALLDATA"),
                     [] {
                         kit::SkinOfTournamentsSettings settings;
                         settings.texts = &LobbyLook::texts();
                         // Turns the table's colour into the type the skin expects and passes on
                         // "no colour" as an empty optional, so an unknown state is not mistaken
                         // for black, which is 0.
                         settings.stateColour = [](const QString& state) -> std::optional<QRgb> {
                             const auto colour = kit::TournamentTypes::COLORS(state);
                             if (!colour) return std::nullopt;
                             return static_cast<QRgb>(*colour);
                         };
                         return std::make_shared<kit::SkinOfTournaments>(std::move(settings));
                     },
                     100}};
    config.headerOptions.backSkin = QString();
    config.cellOptions.backSkin = QStringLiteral("VisualOfGridRowTour");
    config.cellOptions.chosenSkin = CHOSEN_COLOUR;
    config.cellOptions.notificationToSend = Notifications::ACTION_TOURNAMENT_ROW_CHOSEN;
    config.cellOptions.onDoubleClick = Notifications::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED;
    return config;
}

}  // namespace bglobby
