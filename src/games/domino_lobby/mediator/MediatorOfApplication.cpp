/*
 * Carries notifications from the bus to the lobby screen and keeps the screen sized to the stage.
 * A notification's name picks the screen call, and its body, or the lobby model for full lists,
 * supplies the data. The screen comes from a factory that has to be set before the mediator is
 * constructed; without one, screen notifications are dropped, while a double click on a tournament
 * row still asks the server for details. The stage is held from onRegister to onRemove.
 */
#include "games/domino_lobby/mediator/MediatorOfApplication.h"

#include "games/domino_lobby/connection/ServerCommunication.h"
#include "games/domino_lobby/controller/RowBodies.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "kit/datagrid/RowClick.h"
#include "link/codec/JsonFields.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace domlobby {

using link::Json;
using N = Notifications;

namespace {

// The function-local static is built on first use, so the factory can be set during start-up
// whatever the order of initialization between source files.
MediatorOfApplication::ScreenFactory& screenFactory() {
    static MediatorOfApplication::ScreenFactory factory;
    return factory;
}

template <typename T>
const T* bodyAs(const std::any& body) {
    // The pointer form of any_cast returns null on a type mismatch or an empty body instead of
    // throwing. The type must match exactly: a long does not pass as an int.
    return std::any_cast<T>(&body);
}

std::shared_ptr<ModelOfLobby> modelOfLobby() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
}

}  // namespace

// Affects mediators constructed afterwards; an existing one keeps the screen it has.
void MediatorOfApplication::setScreenFactory(ScreenFactory factory) {
    screenFactory() = std::move(factory);
}

MediatorOfApplication::MediatorOfApplication(platform::DisplayObject* module)
    : platform::Mediator(NAME, module) {
    // An empty factory leaves m_screen null, and each later use of it is guarded.
    if (screenFactory()) m_screen = screenFactory()(module);
}

// Removes the resize listener even if the mediator was never taken off the bus; after an earlier
// onRemove this does nothing, as m_stage is already null.
MediatorOfApplication::~MediatorOfApplication() {
    onRemove();
}

// A new branch in handleOnScreen also needs its name here, since this list tells the bus what the
// mediator wants to hear.
QStringList MediatorOfApplication::listNotificationInterests() const {
    return {N::EVENT_LOCALE_CHANGED,
            N::EVENT_NEW_TABLES_RECIEVED,
            N::EVENT_NEW_ROW_RECEIVED,
            N::EVENT_INVALIDATE_ROW_AT_END,
            N::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED,
            N::EVENT_NEW_TOURNAMENT_ROW_RECEIVED,
            N::EVENT_REMOVE_TOURNAMENT_ROW,
            N::EVENT_INVALIDATE_TOURNAMENT_ROW,
            N::EVENT_NEW_SAG_TABLES_RECIEVED,
            N::EVENT_NEW_SAG_ROW_RECEIVED,
            N::EVENT_REMOVE_SAG_ROW,
            N::EVENT_INVALIDATE_SAG_ROW,
            N::RESET_TOURNAMENT_CHOSEN_ROW,
            N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP,
            N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER,
            N::ACTION_TOGGLE_BUTTONS_TO,
            N::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE,
            N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED,
            N::ACTION_TOURNAMENT_DETAILS_ADD_USER,
            N::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED,
            N::UPDATE_TOURNAMENT_INFO};
}

void MediatorOfApplication::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    const std::any& body = notification.body();
    // Handled ahead of the screen check because it goes to the server, not to the screen.
    if (name == N::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED) {
        // The shared grid's rows send their click record, the sit-and-go list a record of its own.
        if (const kit::RowClick* click = bodyAs<kit::RowClick>(body)) {
            bool ok = false;
            // The id arrives in a form that may not be a number, and ok tells a real 0 from a
            // failed conversion.
            const int id = click->rowId.toInt(&ok);
            if (ok)
                ServerCommunication::instance().getTournamentDetails(id);
            else
                platform::trace("domlobby", QStringLiteral("tournament row double click without its row id"));
            return;
        }
        // The object and key checks come before the read below, since indexing a const JSON object
        // with an absent key is not allowed.
        const Json* row = bodyAs<Json>(body);
        if (!row || !row->is_object() || !row->contains("rowId")) {
            platform::trace("domlobby", QStringLiteral("tournament row double click without its row id"));
            return;
        }
        ServerCommunication::instance().getTournamentDetails(link::JsonFields::integer((*row)["rowId"]));
        return;
    }
    if (m_screen) handleOnScreen(name, body);
}

// Runs only with a screen present, which is why m_screen is dereferenced unchecked. A body of the
// wrong type leaves its pointer null and the branch does nothing.
void MediatorOfApplication::handleOnScreen(const QString& name, const std::any& body) {
    LobbyScreen& screen = *m_screen;
    const auto model = modelOfLobby();
    // The casts are made once for all branches; a body holds one type, so at most one of these
    // three pointers is set.
    const Json* json = bodyAs<Json>(body);
    const int* id = bodyAs<int>(body);
    const ToggleBody* toggle = bodyAs<ToggleBody>(body);
    if (name == N::EVENT_NEW_TABLES_RECIEVED) {
        // The rows come from the model and not from the body, so the sender must store them there
        // before posting. The page is always 0.
        if (model) screen.updateTablesGrid(model->tableRows, 0);
    } else if (name == N::EVENT_NEW_ROW_RECEIVED) {
        // Passes on just the front row: for a body with rows A and B the grid receives A.
        if (const auto* rows = bodyAs<NewRowsBody>(body); rows && !rows->rows.empty()) screen.addRowToGrid(rows->rows.front());
    } else if (name == N::EVENT_INVALIDATE_ROW_AT_END) {
        if (json) screen.updateTable(*json);
    } else if (name == N::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED) {
        // Reads the model's list as well, so the same order of store and post applies.
        if (model) screen.newTournamentTables(model->tournamentRowsBig);
    } else if (name == N::EVENT_NEW_TOURNAMENT_ROW_RECEIVED) {
        // Here the whole vector is passed on, and an empty one still reaches the screen.
        if (const auto* rows = bodyAs<std::vector<Json>>(body)) screen.addTournamentRows(*rows);
    } else if (name == N::EVENT_REMOVE_TOURNAMENT_ROW) {
        if (id) screen.removeTournamentRow(*id);
    } else if (name == N::EVENT_INVALIDATE_TOURNAMENT_ROW) {
        if (json) screen.invalidateTournamentRow(*json);
    } else if (name == N::EVENT_NEW_SAG_TABLES_RECIEVED) {
        if (model) screen.newSaGTables(model->sagRows);
    } else if (name == N::EVENT_NEW_SAG_ROW_RECEIVED) {
        if (const auto* rows = bodyAs<std::vector<Json>>(body)) screen.addSaGRows(*rows);
    } else if (name == N::EVENT_REMOVE_SAG_ROW) {
        if (id) screen.removeSaGRow(*id);
    } else if (name == N::EVENT_INVALIDATE_SAG_ROW) {
        if (json) screen.invalidateSaGRow(*json);
    } else if (name == N::RESET_TOURNAMENT_CHOSEN_ROW) {
        screen.resetTournamentChosenRow();
    } else if (name == N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP) {
        // Checked before opening, so that the details never open without data to show. The update
        // follows the opening because it fills what was just opened.
        if (!json) return;
        screen.openTournamentDetails();
        screen.updateTournamentDetails(*json);
    } else if (name == N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER) {
        screen.tournamentDetailsToggleRegButton();
    } else if (name == N::ACTION_TOGGLE_BUTTONS_TO) {
        if (toggle) screen.tournamentDetailsToggleButtonTo(*toggle);
    } else if (name == N::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE) {
        if (toggle) screen.tournamentDetailsToggleRefButtonTo(*toggle);
    } else if (name == N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED) {
        if (json) screen.tournamentDetailsPopupAddPlayers(*json);
    } else if (name == N::ACTION_TOURNAMENT_DETAILS_ADD_USER) {
        if (json) screen.tournamentDetailsPopupAddOrRemoveUser(*json);
    } else if (name == N::UPDATE_TOURNAMENT_INFO) {
        if (json) screen.tournamentDetailsPopupUpdateTournamentInfo(*json);
    }
}

// Config must hold the stage by now; if it is null, the mediator gets no layout and onRemove has
// nothing to undo.
void MediatorOfApplication::onRegister() {
    m_stage = Config::instance().stage;
    if (!m_stage) return;
    // The second argument marks the listener as this object's, and onRemove uses the same pointer
    // to take it off.
    m_stage->addEventListener(platform::eventTypes::resize, this, [this](platform::Event&) { layoutToStage(); });
    // Sizes the screen at once, since the listener alone would wait for the first resize.
    layoutToStage();
}

// The listener captures this, so it has to be gone before the mediator is destroyed. Clearing
// m_stage makes a second call harmless.
void MediatorOfApplication::onRemove() {
    if (m_stage) m_stage->removeEventListener(platform::eventTypes::resize, this);
    m_stage = nullptr;
}

void MediatorOfApplication::layoutToStage() {
    if (m_stage) layout(m_stage->stageWidth(), m_stage->stageHeight());
}

// Despite its name, yOffset is taken from the width: a 1000 by 700 display with an offset of 200
// gives the screen 800 by 700. It is read at each layout, so a changed value takes effect at the
// next resize.
void MediatorOfApplication::layout(double displayWidth, double displayHeight) {
    if (m_screen) m_screen->resize(displayWidth - Config::instance().yOffset, displayHeight);
}

}  // namespace domlobby
