/*
 * Assembles the lobby as a tree of layers inside one turned sprite and decides which screen shows.
 * A mode tab swaps the screen beneath the tabs, while the create form and the tournament details
 * open above it and leave it active. The header's back button closes whichever of those two is
 * open before it leaves the lobby. Updates from the module are handed to the screen that owns the
 * data, and all screens are built in the constructor, so none of these calls has to create one.
 */
#include "games/domino_lobby/view/LobbyView.h"

#include <QVariantMap>

#include <cmath>

#include "games/domino_lobby/model/ModelOfLobby.h"
#include "games/domino_lobby/view/CreateTable.h"
#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/SitAndGos.h"
#include "games/domino_lobby/view/TournamentDetails.h"
#include "games/domino_lobby/view/Tournaments.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/EventTypes.h"

namespace domlobby {

namespace {
const QString kLobbyTitle = QStringLiteral("words.lobby");
const QString kBackTitle = QStringLiteral("Lobby");
}  // namespace

LobbyView::LobbyView(const ViewContext& context) : m_context(context) {
    container()->addChild(m_turned);
    // The turn is about the sprite's origin and carries the content above the stage's top edge;
    // resize() moves it back down.
    m_turned->setRotation(-90);
    // The order of adding is the stacking order: tab screens at the bottom, then the mode tabs,
    // then the overlays, and the header on top.
    m_turned->addChild(m_screens);
    m_turned->addChild(m_tabsLayer);
    m_turned->addChild(m_overlays);

    m_header = std::make_shared<kit::LobbyHeader>(context.kit);
    m_turned->addChild(m_header);
    m_header->showText(kLobbyTitle);
    if (auto* back = m_header->backButton()) {
        // Written with this-> because the local pointer back hides the method of the same name.
        back->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { this->back(); });
    }

    m_modeTabs = std::make_shared<kit::Tabs>(
        context.kit,
        QStringList{QStringLiteral("words.games2"), QStringLiteral("words.tournaments"), QStringLiteral("words.sitAndGo")},
        0, true, 24);
    m_tabsLayer->addChild(m_modeTabs);
    m_modeTabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& event) {
        event.stopPropagation();
        modeChosen(event.data().toMap().value(QStringLiteral("id")).toInt());
    });

    m_lobby = std::make_shared<Lobby>(context);
    m_tournaments = std::make_shared<Tournaments>(context);
    m_sitAndGos = std::make_shared<SitAndGos>(context);
    m_screens->addChild(m_lobby);
    m_screens->addChild(m_tournaments);
    m_screens->addChild(m_sitAndGos);
    m_tournaments->setActive(false);
    m_sitAndGos->setActive(false);
    // The button belongs to the games screen but the form belongs to this view, so the click is
    // handled here.
    m_lobby->createTableButton()->addEventListener(platform::eventTypes::click, this,
                                                   [this](platform::Event&) { openCreateTable(); });

    m_createTable = std::make_shared<CreateTable>(context, [] {});
    m_tourDetails = std::make_shared<TournamentDetails>(context);
    m_overlays->addChild(m_createTable);
    m_overlays->addChild(m_tourDetails);
    m_createTable->setActive(false);
    m_tourDetails->setActive(false);
}

LobbyView::~LobbyView() = default;

void LobbyView::showLobby() {
    m_lobby->setActive(true, true, true);
    m_header->showBack(false, true);
}

// A stage of 1280 by 720 gives a design 720 wide and 1280 high. The turn maps a design point (x,
// y) to (y, -x), and the shift by 720 brings it to (y, 720 - x), inside the stage. The design's
// top therefore runs along the stage's left edge.
void LobbyView::resize(double width, double height, double yPos) {
    kit::BaseView::resize(yPos, width, height);
    if (width <= 0 || height <= 0) return;
    const double w = std::trunc(height);
    const double h = std::trunc(width);
    m_turned->setPosition(0, w);
    m_header->resize(w, h);
    // Read after the header's resize, as the tab height below is read after the tabs' own. With a
    // header of 100 and tabs of 80, a tab screen starts at 180 and is 1100 high.
    const double headerH = m_header->barHeight();
    m_modeTabs->resize(headerH, w, h - headerH);
    const double tabsH = m_modeTabs->height();
    for (kit::BaseView* screen : {static_cast<kit::BaseView*>(m_lobby.get()), static_cast<kit::BaseView*>(m_tournaments.get()),
                                  static_cast<kit::BaseView*>(m_sitAndGos.get())}) {
        screen->resize(headerH + tabsH, w, h - headerH - tabsH);
    }
    // The overlays start right under the header and so cover the mode tabs too: at 100 and 1180
    // high in the same example.
    m_createTable->resize(headerH, w, h - headerH);
    m_tourDetails->resize(headerH, w, h - headerH);
}

// Turns off whichever screens are active before turning on the chosen one. An id outside 0 to 2
// falls back to the games screen. The order of the array has to match the captions given to
// m_modeTabs.
void LobbyView::modeChosen(int id) {
    kit::BaseView* screens[] = {m_lobby.get(), m_tournaments.get(), m_sitAndGos.get()};
    for (kit::BaseView* screen : screens) {
        if (screen->viewActive()) screen->setActive(false);
    }
    kit::BaseView* chosen = id >= 0 && id < 3 ? screens[id] : screens[0];
    chosen->setActive(true);
}

void LobbyView::openCreateTable() {
    m_createTable->setActive(true, true, true);
    m_header->showBack(true, true);
    m_header->showText(QStringLiteral("words.createTable"), true);
}

// A second call while the details are open changes nothing, so the header and the opening are not
// started again.
void LobbyView::openTournamentDetails() {
    if (m_tourDetails->viewActive()) return;
    m_tourDetails->setActive(true, true, true);
    m_header->showBack(true, true);
    m_header->showText(QStringLiteral("words.tournamentDetails"), true);
}

// One tap closes one layer: the create form first, then the details, and with neither open the
// module is asked to go to the main lobby.
void LobbyView::back() {
    if (m_createTable->viewActive()) {
        m_header->showText(kBackTitle, true);
        m_createTable->setActive(false);
    } else if (m_tourDetails->viewActive()) {
        // -1 stands for no tournament, so the model stops naming the one whose details are
        // closing.
        if (m_context.model) m_context.model->selectedDetailsTournamentId = -1;
        m_header->showText(kBackTitle, true);
        m_tourDetails->setActive(false);
    } else if (m_context.actions.gotoLobby) {
        m_context.actions.gotoLobby();
    }
}

// The row calls from here on reach their screen whether or not its tab is showing, so a hidden
// list is kept up to date as well.
void LobbyView::updateTablesGrid(const std::vector<link::Json>& rows, int page) {
    m_lobby->updateTablesGrid(rows, page);
}
void LobbyView::addRowToGrid(const link::Json& row) {
    m_lobby->addRowToGrid(row);
}
void LobbyView::updateTable(const link::Json& row) {
    m_lobby->updateTable(row);
}
void LobbyView::newTournamentTables(const std::vector<link::Json>& rows) {
    m_tournaments->newTables(rows);
}
void LobbyView::addTournamentRows(const std::vector<link::Json>& rows) {
    m_tournaments->addRows(rows);
}
void LobbyView::removeTournamentRow(int id) {
    m_tournaments->removeRow(id);
}
void LobbyView::invalidateTournamentRow(const link::Json& row) {
    m_tournaments->invalidateRow(row);
}
void LobbyView::newSaGTables(const std::vector<link::Json>& rows) {
    m_sitAndGos->newSaGTables(rows);
}
void LobbyView::addSaGRows(const std::vector<link::Json>& rows) {
    m_sitAndGos->addSaGRows(rows);
}
void LobbyView::removeSaGRow(int id) {
    m_sitAndGos->removeSaGRow(id);
}
void LobbyView::invalidateSaGRow(const link::Json& row) {
    m_sitAndGos->invalidateSaGRow(row);
}
// The call does not say which list holds the chosen row, so both are reset.
void LobbyView::resetTournamentChosenRow() {
    m_tournaments->resetTournamentChosenRow();
    m_sitAndGos->resetTournamentChosenRow();
}
// This is the one details call checked here for an open view; the toggles and player updates below
// go through to m_tourDetails even while it is closed.
void LobbyView::updateTournamentDetails(const link::Json& data) {
    if (m_tourDetails->viewActive()) m_tourDetails->setData(data);
}
void LobbyView::tournamentDetailsToggleRegButton() {
    m_tourDetails->toggleRegButton();
}
void LobbyView::tournamentDetailsToggleButtonTo(int tournamentId, bool visible) {
    m_tourDetails->toggleButtonTo(tournamentId, visible);
}
void LobbyView::tournamentDetailsToggleRefButtonTo(int tournamentId, bool visible) {
    m_tourDetails->toggleRefButtonTo(tournamentId, visible);
}
void LobbyView::tournamentDetailsPopupAddPlayers(const link::Json& data) {
    m_tourDetails->addPlayers(data);
}
void LobbyView::tournamentDetailsPopupAddOrRemoveUser(const link::Json& data) {
    m_tourDetails->addOrRemoveUser(data);
}
void LobbyView::tournamentDetailsPopupUpdateTournamentInfo(const link::Json& data) {
    m_tourDetails->updateTournamentInfo(data);
}
void LobbyView::updateLimits(double minBet, double maxBet) {
    m_lobby->updateLimits(minBet, maxBet);
    m_createTable->updateLimits(minBet, maxBet);
}
void LobbyView::updateBallanceTab(double balance) {
    m_lobby->updateBallanceTab(balance);
}

}  // namespace domlobby
