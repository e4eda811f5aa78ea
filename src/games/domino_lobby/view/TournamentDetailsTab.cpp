#include "games/domino_lobby/view/TournamentDetailsTab.h"

#include <QVariantMap>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/view/DetailsGrid.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace domlobby {

namespace {

using Column = DetailsGridItem::Column;
using Cell = DetailsGridItem::Cell;

struct FactLabel {
    const char* varName;
    const char* label;
};
const FactLabel kLabels[] = {
    {"Name", "words.name"},          {"Status", "words.state"},
    {"Type", "words.type"},          {"RegistrationStartDate", "words.regOpen"},
    {"RegistrationEndDate", "words.regClose"}, {"StartDate", "words.start"},
    {"EndDate", "words.finish"},     {"BuyInFee", "words.buyIn"},
    {"Prize", "words.prize"},        {"Point", "words.point"},
    {"MinPlayers", "words.minPlayers"}, {"MaxPlayers", "words.maxPlayers"},
    {"RegisteredPlayers", "words.regPlayers"},
};

const link::Json& field(const link::Json& record, const char* name) {
    return CellRows::member(record, name);
}
bool flag(const link::Json& record, const char* name) {
    return CellRows::truthy(field(record, name));
}
QString valueText(const link::Json& v) {
    if (v.is_null()) return TournamentDetailsTab::NO_VALUE;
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
    m_refresh = std::make_shared<kit::CreateTableButton>(context.kit, QStringLiteral("words.refresh"));
    m_register = std::make_shared<kit::CreateTableButton>(context.kit, QStringLiteral("words.registration"));
    m_unregister = std::make_shared<kit::CreateTableButton>(context.kit, QStringLiteral("words.unRegister"));
    // Stacked at one spot: unregister on top, register below it, refresh at the bottom.
    for (const auto& button : {m_refresh, m_register, m_unregister}) {
        m_block->addChild(button);
        button->setVisible(false);
    }
    m_register->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { registerTap(); });
    m_unregister->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { unregisterTap(); });
    m_refresh->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        if (m_refreshTaps) refreshTap();
    });
    m_strip = std::make_shared<kit::Tabs>(
        context.kit, QStringList{QStringLiteral("words.details"), QStringLiteral("words.prize"), QStringLiteral("words.players")},
        0, false, 46);
    m_block->addChild(m_strip);
    m_strip->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& event) {
        event.stopPropagation();
        showGrid(event.data().toMap().value(QStringLiteral("id")).toInt());
    });

    m_facts = std::make_shared<DetailsGrid>(context, std::vector<Column>{{QStringLiteral("ALLDATA"), 100, QString(), Cell::Info}});
    m_prize = std::make_shared<DetailsGrid>(context, std::vector<Column>{{QStringLiteral("Place"), 50, QStringLiteral("words.place"), Cell::Label},
                                                                         {QStringLiteral("WonAmount"), 50, QStringLiteral("words.prize"), Cell::Label}});
    m_playersGrid = std::make_shared<DetailsGrid>(context, std::vector<Column>{{QStringLiteral("Player"), 50, QStringLiteral("words.player"), Cell::UserName},
                                                                               {QStringLiteral("Round"), 50, QStringLiteral("words.place"), Cell::Label}});
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) addChild(grid);
    m_playersGrid->setScrollAtTheEndEvent(true);
    m_playersGrid->setOnScroll([this] { askPage(); });
    showGrid(0);
    place();
    if (data) setData(*data, true);
}

TournamentDetailsTab::~TournamentDetailsTab() = default;

bool TournamentDetailsTab::enabled(const kit::CreateTableButton& button) {
    return button.mouseEnabled();
}

void TournamentDetailsTab::setEnabled(kit::CreateTableButton& button, bool on) {
    button.setMouseEnabled(on);
}

void TournamentDetailsTab::setIsNewOpened(bool opened) {
    m_newOpened = opened;
    if (!opened) m_shownId = -1;
}

void TournamentDetailsTab::setData(const link::Json& reply, bool isResponse) {
    const link::Json& details = field(reply, "tournamentDetails");
    const int id = CellRows::integer(field(details, "Tournamentid"));
    if (!details.is_object() || id == 0) {
        platform::trace("domlobby", NO_DATA);
        if (m_context.actions.sendLog) m_context.actions.sendLog(NO_DATA);
        return;
    }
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
    for (auto it = prizes.rbegin(); it != prizes.rend(); ++it) m_prize->addRow(*it);
    m_playersGrid->resetScrollLocation();
    m_players.clear();
    (*m_details)["TournamentPlayersInfos"] = link::Json::array();
    m_allLoaded = false;
    askPage();
    if (m_context.actions.getTournamentInfo) m_context.actions.getTournamentInfo(m_shownId);
}

void TournamentDetailsTab::deriveButtons(bool registered, bool blocked) {
    m_register->setVisible(false);
    m_unregister->setVisible(false);
    if (blocked) return;
    if (registered) {
        m_unregister->setVisible(true);
    } else {
        m_register->setVisible(true);
        setEnabled(*m_register, true);
        m_register->setLabel(QStringLiteral("words.register"));
    }
}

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

void TournamentDetailsTab::confirm() {
    setEnabled(*m_register, false);
    setEnabled(*m_unregister, false);
    if (m_shownId > 0 && m_context.actions.registerOnTournament) m_context.actions.registerOnTournament(m_shownId);
}

void TournamentDetailsTab::askPage() {
    if (m_allLoaded) return;
    m_awaitedPage = m_players.empty() ? m_playersGrid->unScrollableCellAmount() + kPageSize : kPageSize;
    m_playersGrid->setScrollAtTheEndEvent(false);
    if (m_context.actions.getTournamentPlayersInfo)
        m_context.actions.getTournamentPlayersInfo(m_shownId, static_cast<int>(m_players.size()), m_awaitedPage);
}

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
    if (static_cast<int>(page.size()) < m_awaitedPage) m_allLoaded = true;
}

void TournamentDetailsTab::addUser(link::Json entry) {
    if (!m_details || !entry.is_object()) return;
    entry["id"] = static_cast<int>(m_players.size());
    m_playersGrid->addRowToEnd(entry);
    m_players.push_back(std::move(entry));
}

void TournamentDetailsTab::removeUser(const QString& player) {
    for (size_t i = 0; i < m_players.size(); ++i) {
        if (CellRows::text(field(m_players[i], "Player")).compare(player, Qt::CaseInsensitive) != 0) continue;
        m_players.erase(m_players.begin() + static_cast<long>(i));
        m_playersGrid->removeRowById(static_cast<int>(i));
        for (size_t j = i; j < m_players.size(); ++j) m_players[j]["id"] = static_cast<int>(j);
        return;
    }
}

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
    if (!player.isEmpty() && player.compare(own, Qt::CaseInsensitive) == 0) {
        m_register->setVisible(!registered);
        setEnabled(*m_register, !registered);
        m_unregister->setVisible(registered);
        setEnabled(*m_unregister, registered);
    }
}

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
    info["Status"] = (QStringLiteral("stateInfo.") + CellRows::text(field(info, "Status"))).toStdString();
    for (const FactLabel& label : kLabels) {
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
    m_facts->setVisible(index != 1 && index != 2);
    m_prize->setVisible(index == 1);
    m_playersGrid->setVisible(index == 2);
}

void TournamentDetailsTab::resizeWidth(double w) {
    m_width = w;
    if (m_background) m_background->setWidth(w);
    // The big button stands at x 10 with a face 20 narrower than the width it is given.
    for (const auto& button : {m_refresh, m_register, m_unregister}) button->resize(0, w - 20, m_height);
    m_strip->resize(0, w - 40, m_height);
    place();
}

void TournamentDetailsTab::scaleWidth(double scale, double /*bgWidth*/) {
    m_block->setScale(scale);
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) grid->setScale(scale);
    place();
}

void TournamentDetailsTab::resizeHeight(double h) {
    m_height = h;
    if (m_background) m_background->setHeight(h);
    place();
}

void TournamentDetailsTab::place() {
    // Buttons and strip 10 below the top, the strip 20 below the buttons, the grids 20 below.
    m_block->setPosition(0, 10);
    for (const auto& button : {m_refresh, m_register, m_unregister}) button->setPosition(20, 0);
    m_strip->setPosition(0, m_register->y() + m_register->height() + 20);
    const double gridsTop = m_block->y() + (m_strip->y() + m_strip->height()) * m_block->scaleY() + 20;
    for (const auto& grid : {m_facts, m_prize, m_playersGrid}) {
        const double scale = grid->scaleY() > 0 ? grid->scaleY() : 1;
        grid->resize(gridsTop, m_width, std::max(0.0, (m_height - gridsTop) / scale));
    }
}

}  // namespace domlobby
