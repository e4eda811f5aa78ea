/*
 * Builds the grid configurations of the tournament lists: columns, header captions and the
 * factories that make the cell skins. The tournaments tab gets its own row art, chosen colour and
 * tap notifications, while the three details lists share one helper that leaves the tap settings
 * at their defaults. Column widths are percentages that add up to 100 in each grid.
 */
#include "games/domino_lobby/view/ConfigOfTournamentGrids.h"

#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/view/SkinOfTournaments.h"
#include "games/domino_lobby/view/SkinOfUserTournaments.h"
#include "games/domino_lobby/view/ViewContext.h"
#include "kit/datagrid/SkinOfLabel.h"
#include "kit/datagrid/SkinOfTournamentDetailsInfo.h"

namespace domlobby {

namespace {

const QString kRow = QStringLiteral("VisualOfGridRow");
const QString kHeader = QStringLiteral("VisualOfGridHeader");

// Takes a factory and not a finished skin, so that a new skin can be made at each call.
kit::GridConfig::CellColumn column(const char* name, double percentage, std::function<std::shared_ptr<kit::ISkin>()> skin) {
    return {QString::fromLatin1(name), std::move(skin), percentage};
}

// Taps on the details' rows mark nothing and send nothing.
kit::GridConfig details(std::vector<kit::GridConfig::HeaderColumn> headline, std::vector<kit::GridConfig::CellColumn> cells,
                        bool withHeader) {
    kit::GridConfig config;
    config.headline = std::move(headline);
    config.cells = std::move(cells);
    // Without a header only the art name is left empty; the headline columns are set either way.
    config.headerOptions.backSkin = withHeader ? kHeader : QString();
    config.cellOptions.backSkin = kRow;
    return config;
}

}  // namespace

const std::vector<ConfigOfTournamentGrids::Label>& ConfigOfTournamentGrids::LABELS() {
    static const std::vector<Label> labels{
        {"Name", "words.name"},
        {"Status", "words.state"},
        {"Type", "words.type"},
        {"RegistrationStartDate", "words.regOpen"},
        {"RegistrationEndDate", "words.regClose"},
        {"StartDate", "words.start"},
        {"EndDate", "words.finish"},
        {"BuyInFee", "words.buyIn"},
        {"Prize", "words.prize"},
        {"Point", "words.point"},
        {"MinPlayers", "words.minPlayers"},
        {"MaxPlayers", "words.maxPlayers"},
        {"RegisteredPlayers", "words.regPlayers"},
    };
    return labels;
}

kit::GridConfig ConfigOfTournamentGrids::tournaments(const ViewContext& context) {
    // The factory keeps this address and not a copy, so the context must outlive the configuration
    // and every copy of the factory.
    const ViewContext* c = &context;
    kit::GridConfig config;
    // One column takes the whole width, so a single skin draws the entire row; the headline has no
    // caption.
    config.headline = {{QStringLiteral("ALLDATA"), 100, QString()}};
    config.cells = {column("ALLDATA", 100, [c] { return std::make_shared<SkinOfTournaments>(*c); })};
    config.headerOptions.backSkin = QString();
    config.cellOptions.backSkin = QStringLiteral("VisualOfGridRowTour");
    config.cellOptions.chosenSkin = CHOSEN_COLOUR;
    config.cellOptions.notificationToSend = Notifications::ACTION_TOURNAMENT_ROW_CHOSEN;
    config.cellOptions.onDoubleClick = Notifications::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED;
    return config;
}

kit::GridConfig ConfigOfTournamentGrids::detailsInfo(const ViewContext& context) {
    // Only the store pointer is captured: the context may go once this returns, but the store must
    // stay alive as long as the factory is used.
    link::GameResourcesManager* store = context.store;
    return details({{QStringLiteral("ALLDATA"), 100, QString()}},
                   {column("ALLDATA", 100, [store] { return std::make_shared<kit::SkinOfTournamentDetailsInfo>(store); })},
                   false);
}

kit::GridConfig ConfigOfTournamentGrids::details1(const ViewContext& context) {
    link::GameResourcesManager* store = context.store;
    // Both columns copy this factory, and each call makes a new label, so they do not share a
    // skin.
    auto label = [store] { return std::make_shared<kit::SkinOfLabel>(store); };
    return details({{QStringLiteral("Place"), 50, QStringLiteral("words.place")},
                    {QStringLiteral("WonAmount"), 50, QStringLiteral("words.prize")}},
                   {column("Place", 50, label), column("WonAmount", 50, label)}, true);
}

kit::GridConfig ConfigOfTournamentGrids::details4(const ViewContext& context) {
    // The player column's skin needs the whole context, which must therefore outlive the grid; the
    // place column, fed from the Round field, needs only the store.
    const ViewContext* c = &context;
    link::GameResourcesManager* store = context.store;
    return details({{QStringLiteral("Player"), 50, QStringLiteral("words.player")},
                    {QStringLiteral("Round"), 50, QStringLiteral("words.place")}},
                   {column("Player", 50, [c] { return std::make_shared<SkinOfUserTournaments>(*c); }),
                    column("Round", 50, [store] { return std::make_shared<kit::SkinOfLabel>(store); })},
                   true);
}

}  // namespace domlobby
