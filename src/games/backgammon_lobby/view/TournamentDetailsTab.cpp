/*
 * Shows one tournament in five grids behind a radio switch, with buttons for refreshing, rejoining
 * and registering. The constructor builds the controls, then take() adopts the details record; if
 * its id reads as 0, paging, button changes and list updates stay without effect. Games and
 * players come inside the record or page by page through requestPage and pageArrived, and later
 * server records add, replace or remove single entries. m_games and m_players mirror their grids'
 * rows, matched by an "id" assigned here, so list and grid have to change together.
 */
#include "games/backgammon_lobby/view/TournamentDetailsTab.h"

#include <algorithm>

#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/view/Header.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/WidthFit.h"
#include "games/backgammon_lobby/view/details/ConfigOfTournamentDetails.h"
#include "kit/RadioAlignment.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/OrangeButton.h"
#include "link/codec/JsonFields.h"
#include "link/widgets/Tunner.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace bglobby {

using link::Json;
using F = link::JsonFields;

namespace {
constexpr double kDesignWidth = 1080;
constexpr double kMargin = 20;
constexpr double kSwitchGap = 1;
const QString kFinal = QStringLiteral("words.final");
const char* const kNoValue = "----------";

// Guards the reads by key further down: a record that is no object, or lacks the field, is never
// indexed.
bool present(const Json& record, const char* field) {
    return record.is_object() && record.contains(field);
}

// A missing, empty, zero or false value shows as dashes.
std::string shown(const Json& value) {
    if (value.is_null()) return kNoValue;
    if (value.is_boolean()) return value.get<bool>() ? "true" : kNoValue;
    // Only a numeric 0 turns into dashes here; the string "0" is judged below by emptiness and
    // stays visible.
    if (value.is_number()) return value.get<double>() == 0 ? kNoValue : F::text(value).toStdString();
    const QString text = F::text(value);
    return text.isEmpty() ? kNoValue : text.toStdString();
}

// Replaces the exact level "1/1" with the key for the final. It changes the entry in place, so it
// has to run again whenever an entry is overwritten with a server record.
void markFinal(Json& entry) {
    if (F::text(entry, "Level") == QStringLiteral("1/1")) entry["Level"] = kFinal.toStdString();
}

QString userNameOf(const Json& entry) {
    return F::text(F::member(entry, "Player"), "UserName");
}

}  // namespace

TournamentDetailsTab::TournamentDetailsTab(const Json& details) {
    // The controls come first because take() shows buttons, fills grids and triggers a layout.
    build();
    take(details);
}

TournamentDetailsTab::~TournamentDetailsTab() = default;

kit::Grid* TournamentDetailsTab::grid(GridIndex which) const {
    // A negative index becomes a huge unsigned one and fails the bounds test, as does any index
    // after clear(), when the vector is empty; both give null.
    const auto i = static_cast<std::size_t>(which);
    return i < m_grids.size() ? m_grids[i].get() : nullptr;
}

void TournamentDetailsTab::build() {
    m_back = platform::art().create(QStringLiteral("VisualOfMainBack"));
    addChild(m_back);
    // Holds the header, the buttons and the switch so that they scale as one. The grids are added
    // to the tab itself and scaled one by one with xScale.
    m_block = std::make_shared<platform::Sprite>();
    m_header = std::make_shared<Header>(kDesignWidth - 2 * kMargin, QStringLiteral("Tournament Details"));
    m_header->backButton()->addEventListener(platform::eventTypes::click, this, [](platform::Event&) {
        platform::Facade::getInstance().sendNotification(CLOSE_TOURNAMENT_DETAILS_TAB);
    });
    m_block->addChild(m_header);
    const kit::OrangeButtonSettings look = LobbyLook::orangeButton();
    m_refresh = std::make_shared<kit::OrangeButton>(look, QStringLiteral("words.refresh"));
    m_rejoin = std::make_shared<kit::OrangeButton>(look, QStringLiteral("words.rejoin"));
    m_register = std::make_shared<kit::OrangeButton>(look, QStringLiteral("words.registration"));
    // Added in this order, so the registration button lies on top.
    for (const auto& button : {m_refresh, m_rejoin, m_register}) {
        // Hidden until the record's state and registration status decide which button to show.
        button->setVisible(false);
        m_block->addChild(button);
    }
    m_refresh->addEventListener(platform::eventTypes::click, this,
                                [this](platform::Event&) { refreshClicked(); });
    m_rejoin->addEventListener(platform::eventTypes::click, this,
                               [this](platform::Event&) { rejoinClicked(); });
    m_register->addEventListener(platform::eventTypes::click, this,
                                 [this](platform::Event&) { registrationClicked(); });

    m_switch = std::make_shared<kit::RadioController>();
    m_switch->setAlignment(kit::RadioAlignment::HORIZONTAL);
    m_switch->setHorizontalGaph(kSwitchGap);
    m_switch->setData({{QStringLiteral("words.details"), 0},
                       {QStringLiteral("words.prize"), 1},
                       {QStringLiteral("words.level"), 2},
                       {QStringLiteral("words.tables"), 3},
                       {QStringLiteral("words.players"), 4}},
                      [] { return std::make_shared<kit::RadioSkin2>(LobbyLook::texts()); });
    // Selected before the listener is attached, because showGrid indexes m_grids, which is still
    // empty at this point.
    m_switch->setSelected(0);
    m_switch->addEventListener(platform::eventTypes::change, this,
                               [this](platform::Event&) { showGrid(m_switch->selected()); });
    m_block->addChild(m_switch);
    addChild(m_block);

    // The order has to match both GridIndex and the switch's ids 0 to 4, since showGrid uses the
    // picked id as the index into m_grids.
    const std::vector<kit::GridConfig> configs{
        ConfigOfTournamentDetails::info(), ConfigOfTournamentDetails::prizes(),
        ConfigOfTournamentDetails::levels(), ConfigOfTournamentDetails::games(),
        ConfigOfTournamentDetails::players()};
    for (std::size_t i = 0; i < configs.size(); ++i) {
        auto made = std::make_shared<kit::Grid>(LobbyLook::grid(), configs[i]);
        made->setTop(i == DETAILS ? 0 : 2);
        made->setGaph(1);
        made->scrollLocation(kit::Grid::XLOC_RIGHT, kit::Grid::YLOC_HEADER_Y);
        made->setVisible(i == DETAILS);
        addChild(made);
        m_grids.push_back(made);
    }
    for (const bool games : {true, false}) {
        // The flag is captured by value below, so each of the two listeners asks for pages of its
        // own list.
        kit::Grid& paged = *m_grids[games ? GAMES : PLAYERS];
        paged.setScrollAtTheEndEvent(true);
        paged.addEventListener(kit::Grid::SCROLL, this,
                               [this, games](platform::Event&) { requestPage(games); });
    }
    // Comes last because the layout positions the grids as well.
    resizeWidth(kDesignWidth);
}

void TournamentDetailsTab::take(const Json& details) {
    const int id = F::integer(F::member(details, "TournamentId"));
    if (id == 0) {
        platform::trace("bglobby", "details tab: a details record without a tournament id stays empty");
        return;
    }
    m_tournamentId = id;
    m_record = details;
    // Set before the calls below: changeButtonsState and requestPage return early while it is
    // false.
    m_hasRecord = true;
    m_rejoinTable = F::text(details, "TableId");
    // Before changeButtonsState on purpose, because that call hides the refresh button again when
    // registering or unregistering is possible.
    if (F::text(details, "State") == QStringLiteral("Active")) m_refresh->setVisible(true);
    changeButtonsState(F::integer(F::member(details, "RegistrationStatus")), id);
    fillGrids();
    // The record fills the other four grids; the rows of the details grid are made in
    // updateTournamentInfo.
    ServerCommunication::instance().getTournamentInfo(m_tournamentId);
}

void TournamentDetailsTab::fillGrids() {
    for (const GridIndex which : {PRIZES, LEVELS, GAMES, PLAYERS}) m_grids[which]->removeAllRows();
    auto fill = [this](const char* field, GridIndex which) {
        const Json& list = F::member(m_record, field);
        if (!list.is_array()) return;
        std::vector<Json> entries;
        for (const Json& entry : list) {
            if (!entry.is_object()) continue;
            Json marked = entry;
            // Numbers only the entries that are kept, so a skipped non-object leaves no gap:
            // object, 5, object get the ids 0 and 1.
            marked["id"] = static_cast<int>(entries.size());
            if (which == GAMES) markFinal(marked);
            entries.push_back(std::move(marked));
        }
        // Last first, each on top: the list shows in the record's order.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) m_grids[which]->addRow(*it, 0);
        // Stored with the ids and the final mark already in, so that later updates can find the
        // matching rows.
        if (which == GAMES) m_games = entries;
        if (which == PLAYERS) m_players = entries;
    };
    fill("PriceDetailsInfo", PRIZES);
    fill("LevelsInfo", LEVELS);
    fill("TournamentGamesInfo", GAMES);
    fill("TournamentPlayersInfo", PLAYERS);
    // Carries on after the ids just given: three games hold 0 to 2, and the next one gets 3.
    m_nextGameId = static_cast<int>(m_games.size());
    m_nextPlayerId = static_cast<int>(m_players.size());
    // Games are asked for before players.
    if (!F::member(m_record, "TournamentGamesInfo").is_array()) {
        m_games.clear();
        m_allGames = false;
        requestPage(true);
    }
    // Only a missing list is fetched at once. An array in the record, even an empty one, counts as
    // the first part, and scrolling asks for the rest.
    if (!F::member(m_record, "TournamentPlayersInfo").is_array()) {
        m_players.clear();
        m_allPlayers = false;
        requestPage(false);
    }
}

// A record without a tournament id is refused, so an entry can't end up in the wrong tournament's
// lists.
bool TournamentDetailsTab::mine(const Json& record) const {
    return m_hasRecord && present(record, "TournamentId") &&
           F::integer(record["TournamentId"]) == m_tournamentId;
}

// --- Server records

void TournamentDetailsTab::updateTournamentInfo(const Json& record) {
    if (m_cleared) return;
    const Json& info = F::member(record, "TournamentInfo");
    if (!info.is_object()) return;
    // Looser than mine(): an info record without an id is taken as meant for this tournament.
    if (present(info, "TournamentId") && F::integer(info["TournamentId"]) != m_tournamentId) return;
    // A copy, because two fields are rewritten: a State of "Active" becomes "row.Active" and a
    // Time of "3" becomes "row.3TimeType".
    Json fields = info;
    if (present(fields, "State")) fields["State"] = "row." + F::text(fields, "State").toStdString();
    if (present(fields, "Time")) fields["Time"] = "row." + F::text(fields, "Time").toStdString() + "TimeType";
    kit::Grid& details = *m_grids[DETAILS];
    details.removeAllRows();
    int row = 0;
    // Adds one row per label, in the labels' order. A field the server left out still gets its
    // row, with dashes, so the rows keep their places.
    for (const ConfigOfTournamentDetails::Label& label : ConfigOfTournamentDetails::LABELS()) {
        const Json& value = F::member(fields, label.field);
        details.addRowToEnd({{"id", row++}, {"ALLDATA", {{"text1", label.key}, {"text2", shown(value)}}}});
    }
}

void TournamentDetailsTab::changeButtonsState(int status, int tournamentId) {
    if (m_cleared || !m_hasRecord || tournamentId != m_tournamentId) return;
    // Kept because registrationClicked and toggleRegButton decide by it later.
    m_status = status;
    // Both buttons are hidden first and the status brings back at most one, so a status not
    // handled below shows neither.
    m_register->setVisible(false);
    m_rejoin->setVisible(false);
    switch (status) {
        case NONE:
            m_register->disable();
            m_rejoin->disable();
            break;
        case REGISTER:
        case UNREGISTER:
            m_register->setText(status == REGISTER ? QStringLiteral("words.registration")
                                                   : QStringLiteral("words.unregister"));
            m_register->setVisible(true);
            m_register->enable();
            // layout() puts the three buttons at the same spot, so the refresh button gives way to
            // the registration one.
            m_refresh->setVisible(false);
            break;
        case REJOIN:
            m_rejoin->setVisible(true);
            m_rejoin->enable();
            break;
        default:
            break;
    }
    // A button shown or hidden moves the switch and the grids below it.
    layout();
}

void TournamentDetailsTab::refreshButtonVisibility(int tournamentId, bool visible) {
    if (m_cleared || tournamentId != m_tournamentId || !m_hasRecord) return;
    m_refresh->setVisible(visible);
    layout();
}

void TournamentDetailsTab::rejoinData(const Json& record) {
    if (m_cleared || !mine(record)) return;
    // The table comes as "TableId", from some servers as "TtableId".
    QString table = F::text(record, "TableId");
    if (table.isEmpty()) table = F::text(record, "TtableId");
    if (table.isEmpty()) {
        platform::trace("bglobby", "details tab: a rejoin record without a table");
        return;
    }
    // Stored before the button is enabled, since rejoinClicked sends this table.
    m_rejoinTable = table;
    m_rejoin->setVisible(true);
    m_rejoin->enable();
    layout();
}

void TournamentDetailsTab::toggleRegButton(bool refused) {
    // A refused registration gives the button back; a granted one waits for the new state.
    if (m_cleared || !refused || !m_hasRecord) return;
    // The other statuses don't offer the registration button, so a late refusal leaves it alone.
    if (m_status == REGISTER || m_status == UNREGISTER) m_register->enable();
}

void TournamentDetailsTab::registrationClicked() {
    if (!m_hasRecord || m_status == NONE) return;
    // Blocks a second tap while the request is under way. A refusal through toggleRegButton or a
    // new registration status enables it again.
    m_register->disable();
    // The flag is true to register and false to unregister, as the button's text says at that
    // moment.
    ServerCommunication::instance().registerOnTournament(m_tournamentId, m_status == REGISTER);
}

void TournamentDetailsTab::rejoinClicked() {
    m_rejoin->disable();
    m_rejoin->setVisible(false);
    ServerCommunication::instance().openTournamentGame(m_rejoinTable);
}

void TournamentDetailsTab::refreshClicked() {
    if (!m_hasRecord) return;
    m_refresh->disable();
    m_grids[GAMES]->removeAllRows();
    m_grids[PLAYERS]->removeAllRows();
    // The end flags have to drop before the requests, because requestPage returns at once for a
    // list marked complete. The lists are emptied as well, so that the requests start from index
    // 0. The id counters run on, so new rows don't reuse old ids.
    m_allGames = m_allPlayers = false;
    m_askedGames = m_askedPlayers = 0;
    m_games.clear();
    m_players.clear();
    requestPage(false);
    requestPage(true);
}

// --- Paging

void TournamentDetailsTab::requestPage(bool games) {
    if (m_cleared || !m_hasRecord) return;
    if (games ? m_allGames : m_allPlayers) return;
    kit::Grid& paged = *m_grids[games ? GAMES : PLAYERS];
    // Off until pageArrived turns it on again, so further scrolling doesn't repeat the request.
    paged.setScrollAtTheEndEvent(false);
    const std::vector<Json>& list = games ? m_games : m_players;
    // The first page covers the rows that fit unscrolled plus PAGE, so there is something to
    // scroll to. With 8 rows fitting it asks for 8 + PAGE from index 0; with 30 entries held it
    // asks for PAGE from index 30.
    const int count = list.empty() ? paged.unScrollableCellAmount() + PAGE : PAGE;
    const int index = static_cast<int>(list.size());
    (games ? m_askedGames : m_askedPlayers) = count;
    if (games)
        ServerCommunication::instance().getTournamentGamesInfo(m_tournamentId, index, count);
    else
        ServerCommunication::instance().getTournamentPlayersInfo(m_tournamentId, index, count);
}

void TournamentDetailsTab::pageArrived(bool games, const Json& page) {
    if (m_cleared || !m_hasRecord) return;
    // Switched on even if this turns out to be the last page; the end flag is what stops
    // requestPage then.
    m_grids[games ? GAMES : PLAYERS]->setScrollAtTheEndEvent(true);
    const Json& list = F::member(page, games ? "TournamentGamesInfo" : "TournamentPlayersInfo");
    bool& all = games ? m_allGames : m_allPlayers;
    // A reply without the list means that there is nothing further to load.
    if (!list.is_array()) {
        all = true;
        return;
    }
    // Entries of another tournament are skipped but still count towards the page's size.
    for (const Json& entry : list) {
        if (games)
            appendGame(entry);
        else
            appendPlayer(entry, false);
    }
    // Fewer entries than asked for mark the end: 27 of 28 finishes the list, while a full 28
    // leaves it open and the next, possibly empty, page settles it.
    if (static_cast<int>(list.size()) < (games ? m_askedGames : m_askedPlayers)) all = true;
}

void TournamentDetailsTab::addPlayers(const Json& page) {
    pageArrived(false, page);
}

void TournamentDetailsTab::addGames(const Json& page) {
    pageArrived(true, page);
}

// --- Players and games

void TournamentDetailsTab::appendPlayer(const Json& source, bool askForInfo) {
    // Entries of other tournaments are dropped here, for pages and single additions alike.
    if (!mine(source)) return;
    Json entry = source;
    // A counter, not the list's length: ids stay unique after removals.
    entry["id"] = m_nextPlayerId++;
    m_players.push_back(entry);
    m_grids[PLAYERS]->addRowToEnd(entry);
    // Pages pass false, so a page of players doesn't send one info request per entry.
    if (askForInfo) ServerCommunication::instance().getTournamentInfo(m_tournamentId);
}

void TournamentDetailsTab::addUser(const Json& record, bool askForInfo) {
    if (m_cleared) return;
    appendPlayer(F::member(record, "TournamentPlayerInfo"), askForInfo);
}

void TournamentDetailsTab::updateUser(const Json& record) {
    if (m_cleared) return;
    const Json& entry = F::member(record, "TournamentPlayerInfo");
    if (!mine(entry)) return;
    const QString name = userNameOf(entry);
    kit::Grid& list = *m_grids[PLAYERS];
    // State 4 removes the player; any other state replaces the entry held under the same name.
    if (F::integer(F::member(F::member(entry, "Player"), "State")) == 4) {
        std::erase_if(m_players, [&](const Json& held) {
            if (userNameOf(held).compare(name, Qt::CaseInsensitive) != 0) return false;
            // The grid row goes while the entry's id is still at hand; erase_if then drops the
            // entry itself, which keeps list and grid in step.
            list.removeRowByTableId(F::text(held["id"]), 0);
            return true;
        });
    } else {
        for (Json& held : m_players) {
            if (userNameOf(held) != name) continue;
            // Copied out first, because the assignment overwrites the whole entry and the grid
            // needs the id given here to find its row.
            const Json id = held["id"];
            held = entry;
            held["id"] = id;
            list.invalidateRow(held);
        }
    }
    // Asked for after any accepted record, even if no entry had that name.
    ServerCommunication::instance().getTournamentInfo(m_tournamentId);
}

void TournamentDetailsTab::appendGame(const Json& source) {
    if (!mine(source)) return;
    Json entry = source;
    entry["id"] = m_nextGameId++;
    // Marked before it is stored, so the list and the row hold the same level.
    markFinal(entry);
    m_games.push_back(entry);
    m_grids[GAMES]->addRowToEnd(entry);
}

void TournamentDetailsTab::addGame(const Json& record) {
    if (m_cleared) return;
    appendGame(F::member(record, "TournamentGameInfo"));
}

void TournamentDetailsTab::updateGame(const Json& record) {
    if (m_cleared) return;
    const Json& entry = F::member(record, "TournamentGameInfo");
    if (!mine(entry)) return;
    // A game is recognised by its table; the id only ties the entry to its row.
    const QString table = F::text(entry, "TableId");
    kit::Grid& list = *m_grids[GAMES];
    // As with players, state 4 means removal, and the return skips the replacement below.
    if (F::integer(F::member(entry, "State")) == 4) {
        std::erase_if(m_games, [&](const Json& held) {
            if (F::text(held, "TableId") != table) return false;
            list.removeRowByTableId(F::text(held["id"]), 0);
            return true;
        });
        return;
    }
    for (Json& held : m_games) {
        if (F::text(held, "TableId") != table) continue;
        const Json id = held["id"];
        held = entry;
        held["id"] = id;
        // The server's record brings the plain level back, so the final mark is applied anew.
        markFinal(held);
        list.invalidateRow(held);
    }
}

// --- Layout

void TournamentDetailsTab::showGrid(int index) {
    // An index outside the grids falls back to the details, so one grid is always visible. Hidden
    // grids keep their rows, and switching needs no request.
    if (index < 0 || index >= GRID_COUNT) index = DETAILS;
    for (int i = 0; i < GRID_COUNT; ++i) m_grids[static_cast<std::size_t>(i)]->setVisible(i == index);
}

void TournamentDetailsTab::layout() {
    if (m_cleared) return;
    m_header->setPosition(kMargin, 0);
    const double buttonsY = m_header->y() + m_header->height() + 30;
    // The visible button pushes the switch down; with none visible it moves up. For a header 100
    // high, buttonsY is 130: a button 90 high puts the switch at 240, no button at 150.
    double stackedBottom = buttonsY;
    for (kit::OrangeButton* button : {m_refresh.get(), m_rejoin.get(), m_register.get()}) {
        button->setPosition(kMargin, buttonsY);
        if (button->visible()) stackedBottom = buttonsY + button->height();
    }
    m_switch->setPosition(kMargin, stackedBottom + kMargin);
    // The grids lie outside the block, so their top comes from the block's own y and height in the
    // tab and not from the positions inside it.
    const double gridsTop = m_block->y() + m_block->height() + kMargin;
    for (const auto& g : m_grids) g->setPosition(kMargin, gridsTop);
    // The grids' tops may have moved, so their heights are worked out again from the background's
    // current height.
    resizeHeight(m_back->height());
}

void TournamentDetailsTab::resizeWidth(double w) {
    if (m_cleared) return;
    m_back->setWidth(w);
    const double inner = w - 2 * kMargin;
    m_header->resizeWidth(inner);
    for (kit::OrangeButton* button : {m_refresh.get(), m_rejoin.get(), m_register.get()})
        button->resizeWidth(inner);
    // Back to 1 so that the fit is measured on unscaled labels and an earlier shrink doesn't carry
    // over.
    m_switch->setScale(1);
    m_switch->resizeWidth(inner);
    // Five labels in a language with long words outgrow the width.
    m_switch->setScale(WidthFit::factor(*m_switch, kSwitchGap, inner));
    for (const auto& g : m_grids) {
        g->xScale(1);
        g->resizeW(inner);
    }
    // Reset before the layout, which derives the grids' top from the block's height.
    m_block->setScale(1);
    m_block->setY(10);
    layout();
}

void TournamentDetailsTab::scaleWidth(double s, double) {
    if (m_cleared) return;
    m_block->setScale(s);
    // Computed from the fixed 10, so repeated calls don't add up: 0.5 gives 5 each time.
    m_block->setY(10 * s);
    for (const auto& g : m_grids) g->xScale(s);
    layout();
}

void TournamentDetailsTab::resizeHeight(double h) {
    if (m_cleared) return;
    m_back->setHeight(h);
    // Keeps the height from going negative when a grid starts below the tab's end: 100 high with a
    // top at 300 gives 0.
    for (const auto& g : m_grids) g->resizeH(std::max(0.0, h - g->y()), std::max(0.0, h - g->y()));
}

void TournamentDetailsTab::clear() {
    if (m_cleared) return;
    // Paging is cut off first, so clearing the grids can't trigger another page request.
    for (const GridIndex which : {GAMES, PLAYERS}) {
        m_grids[which]->setScrollAtTheEndEvent(false);
        m_grids[which]->removeEventListeners(this);
    }
    m_header->backButton()->removeEventListeners(this);
    for (kit::OrangeButton* button : {m_refresh.get(), m_rejoin.get(), m_register.get()}) {
        button->removeEventListeners(this);
        button->clear();
    }
    m_switch->removeEventListeners(this);
    m_header->clear();
    m_switch->clear();
    for (const auto& g : m_grids) g->clear();
    // Set once the controls are cleared; from here on the server records and size changes that
    // still arrive are ignored.
    m_cleared = true;
    link::Tunner::clearAllOf(this);
    // The switch's listener is already gone, so a pick can't reach showGrid with no grids left.
    m_grids.clear();
    m_record = nullptr;
    m_hasRecord = false;
}

}  // namespace bglobby
