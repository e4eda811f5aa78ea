/*
 * Shows one tournament at a time and keeps its buttons, facts, prizes and players in step with the
 * replies. setData accepts a tournament, fills the prizes, then asks for the first page of players
 * and for the facts, which come back through addPlayers and updateTournamentInfo. Scrolling the
 * players grid to its end asks for further pages through askPage until a short page or a reply
 * without a list ends the loading. m_shownId decides which replies and toggles apply, and
 * m_players mirrors the players grid, its size being the start of the next page.
 */
#include "games/domino_lobby/view/TournamentDetailsTab.h"

#include <QVariantMap>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/view/ConfigOfTournamentGrids.h"
#include "kit/RadioAlignment.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/OrangeButton.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace domlobby {

namespace {

std::shared_ptr<kit::Grid> makeGrid(const ViewContext& context, kit::GridConfig config, double top) {
    kit::GridSettings settings;
    settings.texts = context.store;
    settings.traceCategory = "domlobby";
    auto grid = std::make_shared<kit::Grid>(settings, std::move(config));
    grid->setTop(top);
    grid->setGaph(1);
    grid->scrollLocation(kit::Grid::XLOC_RIGHT, kit::Grid::YLOC_HEADER_Y);
    return grid;
}

const link::Json& field(const link::Json& record, const char* name) {
    return CellRows::member(record, name);
}
bool flag(const link::Json& record, const char* name) {
    return CellRows::truthy(field(record, name));
}
QString valueText(const link::Json& v) {
    if (v.is_null()) return TournamentDetailsTab::NO_VALUE;
    // Integers are tested before is_number, which is true for them as well; as a double, 1234567
    // would be written as 1.23457e+06.
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    if (v.is_number()) return QString::number(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return CellRows::text(v);
}

}  // namespace

TournamentDetailsTab::TournamentDetailsTab(const ViewContext& context, const link::Json* data) : m_context(context) {
    m_background = platform::art().create(QStringLiteral("VisualOfMainBack"));
    addChild(m_background);
    addChild(m_block);
    kit::OrangeButtonSettings buttons;
    buttons.texts = context.store;
    m_refresh = std::make_shared<kit::OrangeButton>(buttons, QStringLiteral("words.refresh"));
    m_register = std::make_shared<kit::OrangeButton>(buttons, QStringLiteral("words.registration"));
    m_unregister = std::make_shared<kit::OrangeButton>(buttons, QStringLiteral("words.unRegister"));
    // Stacked at one spot: unregister on top, register below it, refresh at the bottom.
    for (const auto& button : {m_refresh, m_register, m_unregister}) {
        m_block->addChild(button);
        button->setVisible(false);
    }
    m_register->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { registerTap(); });
    m_unregister->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { unregisterTap(); });
    m_refresh->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        // m_refreshTaps is a second gate beside the button's own enabled state; setData and
        // toggleRefreshButtonTo set it together with the button's visibility.
        if (m_refreshTaps) refreshTap();
    });
    m_strip = std::make_shared<kit::RadioController>();
    m_strip->setAlignment(kit::RadioAlignment::HORIZONTAL);
    m_strip->setHorizontalGaph(1);
    link::GameResourcesManager* store = context.store;
    m_strip->setData({{QStringLiteral("words.details"), 0}, {QStringLiteral("words.prize"), 1}, {QStringLiteral("words.players"), 2}},
                     [store]() -> std::shared_ptr<kit::RadioItemBase> { return std::make_shared<kit::RadioSkin2>(*store); });
    m_strip->setSelected(0);
    m_block->addChild(m_strip);
    m_strip->addEventListener(platform::eventTypes::change, this, [this](platform::Event& event) {
        // The change is dealt with here, so it goes no further up the display tree.
        event.stopPropagation();
        showGrid(m_strip->selected());
    });

    m_facts = makeGrid(context, ConfigOfTournamentGrids::detailsInfo(context), 0);
    m_prize = makeGrid(context, ConfigOfTournamentGrids::details1(context), 2);
    m_playersGrid = makeGrid(context, ConfigOfTournamentGrids::details4(context), 2);
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) addChild(grid);
    m_playersGrid->setScrollAtTheEndEvent(true);
    m_playersGrid->addEventListener(kit::Grid::SCROLL, this, [this](platform::Event&) { askPage(); });
    showGrid(0);
    // Needs the buttons, strip and grids built above, since it sizes all of them and then places
    // them.
    resizeWidth(m_width);
    if (data) setData(*data, true);
}

TournamentDetailsTab::~TournamentDetailsTab() {
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) grid->clear();
    for (const auto& button : {m_refresh, m_register, m_unregister}) button->clear();
    m_strip->clear();
}


bool TournamentDetailsTab::enabled(const kit::OrangeButton& button) {
    return button.isEnabled();
}

void TournamentDetailsTab::setEnabled(kit::OrangeButton& button, bool on) {
    if (on) {
        button.enable();
    } else {
        button.disable();
    }
}

// Opening makes the next valid reply choose the shown tournament. Passing false forgets the
// current one, and -1 then matches no tournament with a positive id.
void TournamentDetailsTab::setIsNewOpened(bool opened) {
    m_newOpened = opened;
    if (!opened) m_shownId = -1;
}

// Takes over a details reply. One without a details object, or with id 0, is logged and leaves the
// present state as it was. The grids and paging state are reset before any request goes out,
// because askPage reads them.
void TournamentDetailsTab::setData(const link::Json& reply, bool isResponse) {
    const link::Json& details = field(reply, "tournamentDetails");
    const int id = CellRows::integer(field(details, "Tournamentid"));
    if (!details.is_object() || id == 0) {
        platform::trace("domlobby", NO_DATA);
        if (m_context.actions.sendLog) m_context.actions.sendLog(NO_DATA);
        return;
    }
    // Only the first valid reply after opening may change the shown id; later ones must match it.
    // The flag is used up here, so a late reply for another tournament can't take over the screen.
    if (m_newOpened) {
        m_shownId = id;
        m_newOpened = false;
    } else if (id != m_shownId) {
        return;
    }
    const bool active = CellRows::text(field(details, "State")) == QStringLiteral("Active");
    m_refresh->setVisible(active);
    setEnabled(*m_refresh, active);
    m_refreshTaps = active;
    m_details = details;
    if (isResponse) deriveButtons(flag(details, "IsRegister"), flag(details, "IsBlocked"));

    m_prize->removeAllRows();
    m_playersGrid->removeAllRows();
    const std::vector<link::Json> prizes = CellRows::records(field(details, "PriceDetailViews"), "tournament prizes");
    // addRow puts each row on top, so walking backwards keeps the reply's order: prizes 1, 2, 3
    // are added as 3, 2, 1 and read 1, 2, 3.
    for (auto it = prizes.rbegin(); it != prizes.rend(); ++it) m_prize->addRow(*it, 0);
    m_playersGrid->resetScrollLocation();
    m_players.clear();
    (*m_details)["TournamentPlayersInfos"] = link::Json::array();
    // askPage returns at once while this is true, and it takes an empty m_players as the sign of a
    // first page, so both are reset before the call.
    m_allLoaded = false;
    askPage();
    if (m_context.actions.getTournamentInfo) m_context.actions.getTournamentInfo(m_shownId);
}

// Shows at most one of the two buttons: neither for a blocked player, otherwise the one that fits
// the registration. Both are hidden first, so no earlier state shows through.
void TournamentDetailsTab::deriveButtons(bool registered, bool blocked) {
    m_register->setVisible(false);
    m_unregister->setVisible(false);
    if (blocked) return;
    if (registered) {
        m_unregister->setVisible(true);
    } else {
        m_register->setVisible(true);
        setEnabled(*m_register, true);
        m_register->setText(QStringLiteral("words.register"));
    }
}

// The count is text such as "8/8". Equal halves mean full and stop the tap, while "7/8" goes on to
// confirm. A missing count also stops it, but a text without a slash has one part and passes.
void TournamentDetailsTab::registerTap() {
    if (!m_details || m_shownId <= 0) return;
    const link::Json& count = field(field(*m_details, "TournamentView"), "UserCount");
    if (count.is_null()) return;
    const QStringList parts = CellRows::text(count).split(QLatin1Char('/'));
    // A full tournament takes nobody more.
    if (parts.size() >= 2 && parts.at(0) == parts.at(1)) return;
    confirm();
}

void TournamentDetailsTab::unregisterTap() {
    confirm();
}

// Shared by both buttons: the same action is called with the shown id for registering and for
// unregistering. Both are disabled first, so a second tap can't send the request again;
// addOrRemoveUser enables the fitting one when the player's own entry arrives.
void TournamentDetailsTab::confirm() {
    setEnabled(*m_register, false);
    setEnabled(*m_unregister, false);
    if (m_shownId > 0 && m_context.actions.registerOnTournament) m_context.actions.registerOnTournament(m_shownId);
}

// Asks for the next players, starting at the number already held. The first page adds the grid's
// unScrollableCellAmount to kPageSize: with 10 such cells it asks for 25 from 0, and the next call
// asks for 15 from 25.
void TournamentDetailsTab::askPage() {
    if (m_allLoaded) return;
    m_awaitedPage = m_players.empty() ? m_playersGrid->unScrollableCellAmount() + kPageSize : kPageSize;
    // Off until addPlayers turns it on again, so that scrolling during a pending request doesn't
    // ask for the same page twice.
    m_playersGrid->setScrollAtTheEndEvent(false);
    if (m_context.actions.getTournamentPlayersInfo)
        m_context.actions.getTournamentPlayersInfo(m_shownId, static_cast<int>(m_players.size()), m_awaitedPage);
}

// Answers askPage, and therefore enables again what a request or a refresh had switched off. A
// reply whose list is no array counts as the end of the players.
void TournamentDetailsTab::addPlayers(const link::Json& reply) {
    if (m_refresh->visible()) setEnabled(*m_refresh, true);
    m_playersGrid->setScrollAtTheEndEvent(true);
    const link::Json& list = field(reply, "tournamentDetails");
    if (!list.is_array()) {
        m_allLoaded = true;
        return;
    }
    const std::vector<link::Json> page = CellRows::records(list, "tournament players");
    for (const link::Json& entry : page) addUser(entry);
    // Fewer players than asked for means the last page: 12 of 25 ends the loading, while exactly
    // 25 leaves it open and the next request finds out.
    if (static_cast<int>(page.size()) < m_awaitedPage) m_allLoaded = true;
}

// Takes the entry by value because it stamps an id on it. The id is the entry's index in
// m_players, so it has to be set before the push: the fourth player gets 3.
void TournamentDetailsTab::addUser(link::Json entry) {
    if (!m_details || !entry.is_object()) return;
    entry["id"] = static_cast<int>(m_players.size());
    m_playersGrid->addRowToEnd(entry);
    m_players.push_back(std::move(entry));
}

// Removes the first player whose name matches, ignoring case; an unknown name changes nothing. The
// index serves as the grid's row id.
void TournamentDetailsTab::removeUser(const QString& player) {
    for (size_t i = 0; i < m_players.size(); ++i) {
        if (CellRows::text(field(m_players[i], "Player")).compare(player, Qt::CaseInsensitive) != 0) continue;
        m_players.erase(m_players.begin() + static_cast<long>(i));
        m_playersGrid->removeRowById(static_cast<int>(i));
        // Closes the gap in the ids: after index 2 of five is erased, the entries that had 3 and 4
        // get 2 and 3.
        for (size_t j = i; j < m_players.size(); ++j) m_players[j]["id"] = static_cast<int>(j);
        return;
    }
}

// Applies one player's joining or leaving. A tournamentId that reads as 0 is taken to mean the
// shown tournament, and any other must match it. Without customBool there is no telling which of
// the two happened, so the payload is ignored.
void TournamentDetailsTab::addOrRemoveUser(const link::Json& payload) {
    const link::Json& entry = field(payload, "tournamentPlayerInfo");
    if (!m_details || !entry.is_object()) return;
    const int tournamentId = CellRows::integer(field(payload, "tournamentId"));
    if (tournamentId != 0 && tournamentId != m_shownId) return;
    const link::Json& joined = field(payload, "customBool");
    if (joined.is_null()) return;
    const bool registered = CellRows::truthy(joined);
    const QString player = CellRows::text(field(entry, "Player"));
    if (registered) {
        addUser(entry);
    } else {
        removeUser(player);
    }
    const QString own = m_context.actions.userName ? m_context.actions.userName() : QString();
    // Only the user's own entry swaps the buttons. With no userName action the own name is empty
    // and matches no player.
    if (!player.isEmpty() && player.compare(own, Qt::CaseInsensitive) == 0) {
        m_register->setVisible(!registered);
        setEnabled(*m_register, !registered);
        m_unregister->setVisible(registered);
        setEnabled(*m_unregister, registered);
    }
}

// Loads the players again from the start. m_players is emptied before askPage so that it asks from
// 0 with the larger first page; the button stays disabled until addPlayers runs.
void TournamentDetailsTab::refreshTap() {
    m_allLoaded = false;
    m_awaitedPage = 0;
    m_playersGrid->removeAllRows();
    m_playersGrid->resetScrollLocation();
    setEnabled(*m_refresh, false);
    m_players.clear();
    askPage();
}

void TournamentDetailsTab::updateTournamentInfo(const link::Json& reply) {
    const link::Json& infoIn = field(reply, "tournamentInfo");
    if (!infoIn.is_object()) return;
    link::Json info = infoIn;
    m_facts->removeAllRows();
    // The status becomes a text key, "Active" turning into "stateInfo.Active". This is why the
    // info is copied first: the reply is const.
    info["Status"] = (QStringLiteral("stateInfo.") + CellRows::text(field(info, "Status"))).toStdString();
    // LABELS fixes which facts appear and in what order; a field the reply lacks still gets its
    // row, with NO_VALUE as the text.
    for (const ConfigOfTournamentGrids::Label& label : ConfigOfTournamentGrids::LABELS()) {
        const QString text = valueText(field(info, label.varName));
        m_facts->addRowToEnd(link::Json{{"ALLDATA", {{"text1", label.label}, {"text2", text.toStdString()}}}});
    }
    deriveButtons(flag(info, "IsRegister"), flag(info, "IsBlocked"));
}

void TournamentDetailsTab::toggleButtonTo(int tournamentId, bool visible) {
    if (tournamentId != m_shownId) return;
    m_register->setVisible(visible);
    m_unregister->setVisible(visible);
}

void TournamentDetailsTab::toggleRefreshButtonTo(int tournamentId, bool visible) {
    if (tournamentId != m_shownId) return;
    m_refresh->setVisible(visible);
    m_refreshTaps = visible;
}

void TournamentDetailsTab::showGrid(int index) {
    // Any index other than 1 or 2 falls back to the facts, so one grid is visible at all times.
    m_facts->setVisible(index != 1 && index != 2);
    m_prize->setVisible(index == 1);
    m_playersGrid->setVisible(index == 2);
}

void TournamentDetailsTab::resizeWidth(double w) {
    m_width = w;
    if (m_background) m_background->setWidth(w);
    // 40 is the margin of 20 on both sides, the left one set in place(): a width of 1080 gives
    // buttons and strip of 1040.
    for (const auto& button : {m_refresh, m_register, m_unregister}) button->resizeWidth(w - 40);
    m_strip->resizeWidth(w - 40);
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) grid->resizeW(w);
    place();
}

// Scales the button block and the grids from the background width alone: 540 gives 0.5, and a
// width of zero or less gives 1. The background isn't scaled.
void TournamentDetailsTab::scaleWidth(double /*scale*/, double bgWidth) {
    m_scale = bgWidth > 0 ? bgWidth / 1080 : 1;
    m_block->setScale(m_scale);
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) grid->xScale(m_scale);
    place();
}

void TournamentDetailsTab::resizeHeight(double h) {
    m_height = h;
    if (m_background) m_background->setHeight(h);
    place();
}

// The strip's bottom edge is in the block's own units, so it is scaled before the block's y is
// added. With a strip at 100, 50 high, and scale 0.5: 10 + 75 + 20 = 105.
double TournamentDetailsTab::gridsTop() const {
    return m_block->y() + (m_strip->y() + m_strip->height()) * m_block->scaleY() + 20;
}

// Has to run after every change of width, height or scale. The order matters: the strip's place
// depends on the register button's height, and gridsTop on the strip.
void TournamentDetailsTab::place() {
    // Buttons and strip 10 below the top, the strip 20 below the buttons, the grids 20 below.
    m_block->setPosition(0, 10);
    for (const auto& button : {m_refresh, m_register, m_unregister}) button->setPosition(20, 0);
    m_strip->setPosition(20, m_register->y() + m_register->height() + 20);
    const double top = gridsTop();
    // Clamped so that a tab shorter than its buttons and strip gives the grids a height of 0, not
    // a negative one.
    const double h = std::max(0.0, m_height - top);
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) {
        grid->setPosition(0, top);
        grid->resizeH(h, h);
    }
}

}  // namespace domlobby
