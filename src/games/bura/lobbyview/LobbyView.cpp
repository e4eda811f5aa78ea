/*
 * Joins the lobby body and the create-table form under one header and adapts them to the screen
 * interface the module's logic calls. Everything sits in a container turned by a quarter, so a
 * portrait design fills a landscape stage. Lobby and form take turns inside a content container,
 * and whether the form is active decides what the back button does. List and limit updates are
 * passed down to the lobby, its grids and the form.
 */
#include "games/bura/lobbyview/LobbyView.h"

#include <cmath>

#include "games/bura/lobbyview/CreateTable.h"
#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/lobbyview/TournamentsGrid.h"
#include "games/bura/view/message/KitSettings.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "platform/Trace.h"
#include "platform/display/EventTypes.h"

namespace bura {

LobbyView::LobbyView(const kit::LobbyKitSettings& settings) {
    container()->addChild(m_turned);
    m_turned->setRotation(-90);
    m_header = std::make_shared<kit::LobbyHeader>(settings);
    m_turned->addChild(m_header);
    // The header stays outside the content container, so a page that removes its neighbours there
    // does not take the header away.
    m_turned->addChild(m_content);
    m_header->showText(LOBBY_TITLE);
    if (platform::DisplayObject* backButton = m_header->backButton())
        backButton->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { back(); });

    m_lobby = std::make_shared<Lobby>(settings);
    // The callback is empty, so a tap on create sends the request and leaves the form open;
    // showLobby() or back() closes it.
    m_createTable = std::make_shared<CreateTable>(settings, [] {});
    m_content->addChild(m_lobby);
    m_content->addChild(m_createTable);
    // The form starts closed; otherwise the first tap on back would close it instead of leaving
    // the module.
    m_createTable->kit::BaseView::setActive(false);
    m_lobby->createTableButton()->addEventListener(platform::eventTypes::click, this,
                                                   [this](platform::Event&) { openCreateTable(); });
}

LobbyView::~LobbyView() = default;

// Without a container the view is still returned, usable but not on display, and a trace is left.
std::shared_ptr<LobbyView> LobbyView::build(platform::DisplayObjectContainer* screens,
                                             std::function<void()> leaveModule) {
    auto view = std::make_shared<LobbyView>(KitSettings::forModule());
    view->setOnLeaveModule(std::move(leaveModule));
    if (screens)
        screens->addChild(view);
    else
        platform::trace("bura", QStringLiteral("lobby screen built without a root to stand on"));
    return view;
}

void LobbyView::setActive(bool active, bool removeOthers) {
    kit::BaseView::setActive(active, false, removeOthers);
}

void LobbyView::showLobby() {
    // The page that opens takes the other off the content container; the form is then also marked
    // closed below.
    m_lobby->kit::BaseView::setActive(true, false, true);
    // Off the display and closed, so that the back button then leaves the module.
    m_createTable->setActive(false);
    m_header->showText(LOBBY_TITLE);
    m_header->showBack(false, true);
}

void LobbyView::openCreateTable() {
    m_createTable->kit::BaseView::setActive(true, false, true);
    m_header->showBack(true, true);
    m_header->showText(CREATE_TITLE, true);
}

// Works in two steps: with the form open it returns to the lobby and closes the form, so that the
// next tap reaches the leave callback.
void LobbyView::back() {
    if (m_createTable->viewActive()) {
        m_header->showText(LOBBY_TITLE, true);
        m_lobby->kit::BaseView::setActive(true, false, true);
        m_createTable->kit::BaseView::setActive(false);
        return;
    }
    if (m_leave)
        m_leave();
    else
        platform::trace("bura", QStringLiteral("lobby back: nothing to leave to"));
}

void LobbyView::updateBallanceTab(const QString& text) {
    m_lobby->updateBallanceTab(text);
}

// The per-score limits are not read here: the form asks the game proxy for them when its score
// changes.
void LobbyView::updateLimits(StakeLimits limits, const link::Json& /*createTableLimits*/) {
    m_lobby->updateLimits(limits);
    m_createTable->updateLimits(limits.minimum, limits.maximum);
}

void LobbyView::tablesChanged(const std::vector<link::Json>& rows) {
    m_lobby->showTables(rows);
}

void LobbyView::tablePageArrived(int offset, int records) {
    m_lobby->tablePageArrived(offset, records);
}

void LobbyView::tournamentsChanged(const std::vector<link::Json>& rows) {
    m_lobby->showTournaments(rows);
}

void LobbyView::tableChanged(const link::Json& row) {
    // Single-row changes go straight to the grid, while whole lists pass through the lobby's own
    // methods.
    m_lobby->tablesGrid()->showRow(row);
}

void LobbyView::tableRemoved(const QString& id) {
    m_lobby->tablesGrid()->dropRow(id);
}

void LobbyView::tournamentChanged(const link::Json& row) {
    m_lobby->tournamentsGrid()->showRow(row);
}

void LobbyView::tournamentRemoved(const QString& id) {
    m_lobby->tournamentsGrid()->dropRow(id);
}

void LobbyView::chooseTournamentTab(int tab) {
    m_lobby->chooseTournamentTab(tab);
}

void LobbyView::resize(double width, double height, double top) {
    kit::BaseView::resize(top, width, height);
    if (width <= 0 || height <= 0) return;
    // The portrait design is the stage turned: its width is the stage's height.
    const double portraitWidth = std::trunc(height);
    const double portraitHeight = std::trunc(width);
    // The container is turned by -90 degrees about its origin, so it is moved down by the portrait
    // width to come back into view. On a 1280 by 720 stage the design is 720 by 1280, and its
    // point (x, y) lands at (y, 720 - x).
    m_turned->setPosition(0, portraitWidth);
    // The header is resized first because its bar height sets where both pages begin and how much
    // is left for them: a bar of 100 leaves 1180 of 1280.
    m_header->resize(portraitWidth, portraitHeight);
    const double headerHeight = m_header->barHeight();
    const double below = std::max(0.0, portraitHeight - headerHeight);
    m_lobby->resize(headerHeight, portraitWidth, below);
    m_createTable->resize(headerHeight, portraitWidth, below);
}

}  // namespace bura
