/*
 * Joins the lobby's display to the rest of the module. Taps go outwards through a table of actions
 * that lead to the server connection, the launcher, the log and the notification bus; updates come
 * back in through the screen's methods, which pass them to the view. All views read one shared
 * context, which has to hold the model before the view is built. The screen also makes the message
 * box follow its model for as long as the screen lives.
 */
#include "games/domino_lobby/view/LobbyViewScreen.h"

#include "games/domino_lobby/connection/ModuleEvents.h"
#include "games/domino_lobby/connection/ServerCommunication.h"
#include "games/domino_lobby/controller/RowBodies.h"
#include "games/domino_lobby/mediator/MediatorOfApplication.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/MessageBoxModel.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "games/domino_lobby/view/LobbyView.h"
#include "games/domino_lobby/view/MessageBox.h"
#include "link/diagnostics/FlashLogSender.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace domlobby {

namespace {

// The lambdas capture nothing and look up their target on each call. The table can thus be copied
// freely, and the user name is the one current at the tap, not the one at start-up.
LobbyViewActions routerActions() {
    LobbyViewActions a;
    a.getTable = [](const Filter& filter, bool firstLoad, int start) {
        ServerCommunication::instance().getTable(filter, firstLoad, start);
    };
    a.joinTable = [](const QString& id) { ServerCommunication::instance().joinTable(id); };
    a.createTable = [](const CreateTableRequest& r) {
        // A stake of 250 goes out as 2.5. The cast comes before the division, since whole numbers
        // would give 2 and lose the fraction.
        const Config& config = Config::instance();
        // The stake goes as whole hundredths of the unit over to the session's units.
        ServerCommunication::instance().createTable(config.userName, config.operatorId,
                                                    static_cast<double>(r.stakeHundredths) / 100, r.score, r.point,
                                                    r.davi, r.dry, r.available);
    };
    a.getTournamentDetails = [](int id) { ServerCommunication::instance().getTournamentDetails(id); };
    a.getTournamentInfo = [](int id) { ServerCommunication::instance().getTournamentInfo(id); };
    a.getTournamentPlayersInfo = [](int id, int index, int count) {
        ServerCommunication::instance().getTournamentPlayersInfo(id, index, count);
    };
    a.registerOnTournament = [](int id) { ServerCommunication::instance().registerOnTournament(id); };
    a.gotoLobby = [] { ModuleEvents::sender().gotoLobby(); };
    a.sendLog = [](const QString& line) { link::FlashLogSender::instance(link::ModuleId::DominoLobby).sendMessage(line); };
    // Two zeros mean a notification without a body. If either is set, both are sent: id 0 with
    // rowId 3 still carries {id, rowId}.
    a.post = [](const QString& name, int id, int rowId) {
        if (id == 0 && rowId == 0) {
            platform::Facade::getInstance().sendNotification(name);
        } else {
            platform::Facade::getInstance().sendNotification(name, link::Json{{"id", id}, {"rowId", rowId}});
        }
    };
    a.userName = [] { return Config::instance().userName; };
    return a;
}

}  // namespace

// Built on the first call and kept for the rest of the program, because the views hold references
// to it and not copies. It is returned as changeable so that each screen can fill in the model and
// offset; views already built see such a change at once.
ViewContext& LobbyViewScreen::moduleContext() {
    static ViewContext context = [] {
        ViewContext c;
        link::GameResourcesManager& store = link::GameResourcesManager::instance(link::ModuleId::DominoLobby);
        c.kit.texts = kit::LobbyTexts::of(store);
        c.store = &store;
        c.actions = routerActions();
        return c;
    }();
    return context;
}

// The factory has to be registered before the mediator creates its screen.
void LobbyViewScreen::install() {
    MediatorOfApplication::setScreenFactory(
        [](platform::DisplayObject* module) -> std::unique_ptr<LobbyScreen> { return std::make_unique<LobbyViewScreen>(module); });
}

LobbyViewScreen::LobbyViewScreen(platform::DisplayObject* module) {
    ViewContext& context = moduleContext();
    // m_model holds on to the proxy while the context carries just the raw pointer. If no proxy is
    // found the context's model is null, a case the views check for.
    m_model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
    context.model = m_model.get();
    context.yOffset = Config::instance().yOffset;
    m_view = std::make_shared<LobbyView>(context);
    auto* root = module ? module->asContainer() : nullptr;
    // Without a container the constructor stops after building the view. The forwarding methods
    // still have a view to call, but nothing is shown and the message listener is not set.
    if (!root) {
        platform::trace("domlobby", QStringLiteral("the lobby screen has no display to stand on"));
        return;
    }
    root->addChild(m_view);
    m_view->setActive(true, false);
    m_view->showLobby();
    MessageBox& box = MessageBox::instance(context.kit);
    box.setChildOf(root);
    // Captures nothing and asks for the box each time, so a model change after the box has gone
    // does nothing.
    auto follow = [] {
        MessageBox* shown = MessageBox::existing();
        if (!shown) return;
        const MessageBoxModel& model = MessageBoxModel::instance();
        if (model.visible()) {
            shown->showMessage(model.key(), model.okButton());
        } else {
            shown->hideMessage();
        }
    };
    MessageBoxModel::instance().setListener(follow);
    // Catches a message that became visible before the listener was in place; otherwise it would
    // wait for the model's next change.
    if (MessageBoxModel::instance().visible()) follow();
}

// The listener goes first, so the message model no longer calls into this screen's display. The
// view is taken off its parent if it was put on one. The context's model is cleared only while it
// still points to this screen's model; a pointer to a different one is left alone.
LobbyViewScreen::~LobbyViewScreen() {
    MessageBoxModel::instance().setListener({});
    if (m_view && m_view->parent()) m_view->parent()->removeChild(m_view.get());
    if (moduleContext().model == m_model.get()) moduleContext().model = nullptr;
}

// m_view is set before the constructor's early return, so this and the methods below use it
// without a null check.
void LobbyViewScreen::updateTablesGrid(const std::vector<link::Json>& rows, int page) {
    m_view->updateTablesGrid(rows, page);
}
void LobbyViewScreen::addRowToGrid(const link::Json& row) {
    m_view->addRowToGrid(row);
}
void LobbyViewScreen::updateTable(const link::Json& row) {
    m_view->updateTable(row);
}
void LobbyViewScreen::newTournamentTables(const std::vector<link::Json>& rows) {
    m_view->newTournamentTables(rows);
}
void LobbyViewScreen::addTournamentRows(const std::vector<link::Json>& rows) {
    m_view->addTournamentRows(rows);
}
void LobbyViewScreen::removeTournamentRow(int tournamentId) {
    m_view->removeTournamentRow(tournamentId);
}
void LobbyViewScreen::invalidateTournamentRow(const link::Json& row) {
    m_view->invalidateTournamentRow(row);
}
void LobbyViewScreen::newSaGTables(const std::vector<link::Json>& rows) {
    m_view->newSaGTables(rows);
}
void LobbyViewScreen::addSaGRows(const std::vector<link::Json>& rows) {
    m_view->addSaGRows(rows);
}
void LobbyViewScreen::removeSaGRow(int tournamentId) {
    m_view->removeSaGRow(tournamentId);
}
void LobbyViewScreen::invalidateSaGRow(const link::Json& row) {
    m_view->invalidateSaGRow(row);
}
void LobbyViewScreen::resetTournamentChosenRow() {
    m_view->resetTournamentChosenRow();
}
void LobbyViewScreen::openTournamentDetails() {
    m_view->openTournamentDetails();
}
void LobbyViewScreen::updateTournamentDetails(const link::Json& details) {
    m_view->updateTournamentDetails(details);
}
void LobbyViewScreen::tournamentDetailsToggleRegButton() {
    m_view->tournamentDetailsToggleRegButton();
}
// The view takes plain values, so the bus body is unpacked here and the view needs no knowledge of
// ToggleBody.
void LobbyViewScreen::tournamentDetailsToggleButtonTo(const ToggleBody& body) {
    m_view->tournamentDetailsToggleButtonTo(body.tournamentId, body.visible);
}
void LobbyViewScreen::tournamentDetailsToggleRefButtonTo(const ToggleBody& body) {
    m_view->tournamentDetailsToggleRefButtonTo(body.tournamentId, body.visible);
}
void LobbyViewScreen::tournamentDetailsPopupAddPlayers(const link::Json& page) {
    m_view->tournamentDetailsPopupAddPlayers(page);
}
void LobbyViewScreen::tournamentDetailsPopupAddOrRemoveUser(const link::Json& body) {
    m_view->tournamentDetailsPopupAddOrRemoveUser(body);
}
void LobbyViewScreen::tournamentDetailsPopupUpdateTournamentInfo(const link::Json& body) {
    m_view->tournamentDetailsPopupUpdateTournamentInfo(body);
}

// The sizes are the stage's own, since the view does the turn itself. The message box hangs on the
// module's root outside the turned sprite, so it is sized separately, and only if one exists.
void LobbyViewScreen::resize(double width, double height) {
    m_view->resize(width, height, 0);
    if (MessageBox* box = MessageBox::existing()) box->resize(width, width, height);
}

}  // namespace domlobby
