/*
 * Describes the open-table grid: which columns it has, which skin draws each cell and what the
 * play button in a user cell does. config lists the columns and hands the grid the small factory
 * functions above it, each of which makes a new skin per call. The user skin reaches the lobby
 * through two callbacks, one for the balance and one for the play button, so it needs no knowledge
 * of the session.
 */
#include "games/backgammon_lobby/view/grids/ConfigOfGridTablesMobile.h"

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "kit/datagrid/SkinOfLabel.h"
#include "kit/datagrid/SkinOfType.h"
#include "kit/datagrid/SkinOfUser.h"
#include "link/codec/JsonFields.h"
#include "platform/bus/Facade.h"

#include <limits>

namespace bglobby {

namespace {

// A free seat's play button: a table that allows changes asks for the re-create popup with its
// held row; any other is joined.
void play(const link::Json& entry) {
    const link::Json& player = link::JsonFields::member(entry, "Player");
    const QString tableId = link::JsonFields::text(entry, "TableId");
    // Only a real boolean true counts. A missing flag, or one sent as 1 or as text, leads to the
    // plain join.
    const bool allowsChange = player.is_object() && player.contains("IsAllowChange") &&
                              player["IsAllowChange"].is_boolean() && player["IsAllowChange"].get<bool>();
    if (allowsChange) {
        const auto lobby = LobbySession::model();
        if (!lobby) return;
        // The popup is given the lobby model's row with the same id, not the cell's entry. If that
        // row has left the list by now, the tap ends here and does not fall back to a join.
        for (const link::Json& row : lobby->tableRows()) {
            if (link::JsonFields::text(row, "id") != tableId) continue;
            platform::Facade::getInstance().sendNotification(Notifications::ACTION_OPEN_RECREATE_TABLE_POPUP,
                                                             row);
            return;
        }
        return;
    }
    ServerCommunication::instance().joinTable(tableId, 1);
}

std::shared_ptr<kit::ISkin> user() {
    kit::SkinOfUserSettings settings;
    settings.texts = &LobbyLook::texts();
    // Looked up at each call, so the skin is not tied to one lobby model. Without a model the
    // answer is NaN, and any ordering comparison with NaN is false, so it never passes as enough
    // for a stake.
    settings.balance = [] {
        const auto lobby = LobbySession::model();
        return lobby ? lobby->userBalance() : std::numeric_limits<double>::quiet_NaN();
    };
    settings.play = play;
    return std::make_shared<kit::SkinOfUser>(std::move(settings));
}

std::shared_ptr<kit::ISkin> type() {
    return std::make_shared<kit::SkinOfType>(&LobbyLook::texts());
}

std::shared_ptr<kit::ISkin> label() {
    return std::make_shared<kit::SkinOfLabel>(&LobbyLook::texts());
}

}  // namespace

kit::GridConfig ConfigOfGridTablesMobile::config() {
    kit::GridConfig config;
    // The widths add up to 100: 24 + 21 + 21 + 21 + 13. The cells below repeat the same keys and
    // widths, so change both lists together to keep each heading over its column.
    config.headline = {{QStringLiteral("Player1"), 24, QStringLiteral("words.player")},
                       {QStringLiteral("Type"), 21, QStringLiteral("words.type")},
                       {QStringLiteral("Stake"), 21, QStringLiteral("words.amount")},
                       {QStringLiteral("Score"), 21, QStringLiteral("words.score")},
                       {QStringLiteral("Player2"), 13, QString()}};
    config.cells = {{QStringLiteral("Player1"), user, 24},
                    {QStringLiteral("Type"), type, 21},
                    {QStringLiteral("Stake"), label, 21},
                    {QStringLiteral("Score"), label, 21},
                    {QStringLiteral("Player2"), user, 13}};
    config.cellOptions.backSkin = QStringLiteral("VisualOfLobbyGridRow");
    config.headerOptions.backSkin = QStringLiteral("VisualOfLobbyGridHeader");
    return config;
}

}  // namespace bglobby
