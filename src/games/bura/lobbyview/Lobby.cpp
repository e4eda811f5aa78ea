/*
 * Switches between open tables and tournaments, and turns tab taps and scrolling into list
 * requests. Both halves exist from the start and are laid out together; the mode flag decides
 * which is visible. Table requests go out through the facade with a filter read back from the
 * limit tabs, tournament filters go to LobbyManager, and rows come in separately through the show
 * methods. The limit tabs' texts are therefore data as well as labels.
 */
#include "games/bura/lobbyview/Lobby.h"

#include <QVariantMap>

#include <cmath>

#include "games/bura/com/Access.h"
#include "games/bura/game/GameManager/LobbyManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/notify.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/lobbyview/TournamentsGrid.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/Hundredths.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/bus/Facade.h"
#include "platform/display/TextField.h"

namespace bura {

namespace {
// The place of the tournament tab in the mode tabs' list below; the two must change together.
constexpr int kTournamentMode = 2;

// Stops the event from travelling on to the lobby's parents and gives the tapped tab's id. An
// event without an id reads as tab 0.
int tabOf(platform::Event& event) {
    event.stopPropagation();
    return event.data().toMap().value(QStringLiteral("id")).toInt();
}

// NaN stands for no proxy, so callers test for a finite value before using it.
double storedBalance() {
    const auto game = Access::gameproxy();
    return game ? game->ballance : std::nan("");
}
}  // namespace

Lobby::Lobby(const kit::LobbyKitSettings& settings) : m_settings(settings) {
    m_modeTabs = std::make_shared<kit::Tabs>(
        settings,
        QStringList{QStringLiteral("gameSetting.3cards"), QStringLiteral("gameSetting.5cards"),
                    QStringLiteral("lobbyTabs.tournament")},
        0, true);
    m_createBtn = std::make_shared<kit::CreateTableButton>(settings, QStringLiteral("lobbyPanel.newGame"));
    // These figures stand until updateLimits() replaces them with the currency's own.
    m_limitTabs = std::make_shared<kit::Tabs>(
        settings,
        QStringList{QStringLiteral("lobbyPanel.all"), QStringLiteral("0.95"), QStringLiteral("10"),
                    QStringLiteral("100"), QStringLiteral("1000")},
        0, false);
    m_tablesGrid = std::make_shared<TablesGrid>(
        settings, QStringList{QStringLiteral("tournamentPopUp.player"), QStringLiteral("lobbyPanel.scores"),
                              QStringLiteral("lobbyPanel.bet"), QStringLiteral("lobbyPanel.threeOfAKind"),
                              QStringLiteral("lobbyGridItem.play")});
    m_tournamentTabs = std::make_shared<kit::Tabs>(
        settings,
        QStringList{QStringLiteral("lobbyTabs.all"), QStringLiteral("lobbyTabs.regular"),
                    QStringLiteral("lobbyTabs.guaranteed"), QStringLiteral("lobbyTabs.free"),
                    QStringLiteral("lobbyTabs.sitngo")},
        0, false);
    m_tournamentsGrid = std::make_shared<TournamentsGrid>(settings, [](const link::Json& record) {
        WindowManager::showTournamentInfo(WireValues::toText(WireValues::member(record, "TournamentId")));
    });
    // The element type is spelled out because the members are pointers to different classes and a
    // plain braced list would have no common type.
    for (const std::shared_ptr<platform::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<platform::DisplayObject>>{m_modeTabs, m_createBtn, m_limitTabs,
                                                                         m_tablesGrid, m_tournamentTabs,
                                                                         m_tournamentsGrid})
        container()->addChild(part);

    m_modeTabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& e) { modeChosen(tabOf(e)); });
    m_limitTabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& e) {
        // Called just to stop the event: tableFilter() asks the tabs themselves which one is
        // chosen.
        tabOf(e);
        requestTables(0);
    });
    m_tournamentTabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [](platform::Event& e) {
        LobbyManager::selectTournamentFilter(tabOf(e));
    });
    // Continues from the grid's own load index rather than starting a first page again.
    m_tablesGrid->setOnScrolledDown([this] { requestTables(m_tablesGrid->loadIndex()); });
    showMode();
}

Lobby::~Lobby() = default;

void Lobby::modeChosen(int tab) {
    if (tab == kTournamentMode) {
        // The tournaments show the list last received, under the tab last chosen.
        m_tournamentMode = true;
        showMode();
        return;
    }
    // The filter record carries no card mode, so the mode is handed over before requestTables()
    // sends the filter.
    LobbyManager::chooseMode(tab);
    m_tournamentMode = false;
    showMode();
    requestTables(0);
}

// Changes visibility alone. No new layout is needed, since layout() also places the hidden half.
void Lobby::showMode() {
    for (platform::DisplayObject* part :
         {static_cast<platform::DisplayObject*>(m_createBtn.get()), static_cast<platform::DisplayObject*>(m_limitTabs.get()),
          static_cast<platform::DisplayObject*>(m_tablesGrid.get())})
        part->setVisible(!m_tournamentMode);
    m_tournamentTabs->setVisible(m_tournamentMode);
    m_tournamentsGrid->setVisible(m_tournamentMode);
}

link::Json Lobby::tableFilter(int offset) const {
    // A negative id, meaning no chosen tab, counts as the first tab.
    const int chosen = std::max(0, m_limitTabs->chosenID());
    bool ok = false;
    const platform::TextField* tab = m_limitTabs->getTab(chosen);
    // The limit is parsed from the tab's label. A missing tab or a label that is no plain number,
    // such as the first tab's text or one with thousands separators, falls back to the balance.
    double limit = tab ? tab->text().toDouble(&ok) : 0;
    if (!ok) limit = storedBalance();
    // A missing, zero or negative figure becomes 1000, so the request never carries NaN or a limit
    // of nothing.
    if (!std::isfinite(limit) || limit <= 0) limit = kAnyLimit;
    link::Json filter = link::Json::object();
    filter["free"] = limit;
    filter["royalBura"] = -1;
    filter["score"] = link::Json::array({1, 3, 5, 7, 11});
    filter["threeOfKind"] = -1;
    filter["minBet"] = -1;
    // The first tab sets no maximum bet although it still sends a figure in "free": with a balance
    // of 250 it gives free 250 and maxBet -1. A tab reading 100 gives 100 for both.
    filter["maxBet"] = chosen == 0 ? link::Json(-1) : link::Json(limit);
    filter["itemCount"] = m_tablesGrid->maxItemCountView();
    // A first page is asked for with -1, not 0; later pages send their offset unchanged.
    filter["index"] = offset == 0 ? -1 : offset;
    return filter;
}

void Lobby::requestTables(int offset) {
    platform::Facade::getInstance().sendNotification(notify::FILTER_UPDATE, tableFilter(offset));
}

void Lobby::updateLimits(StakeLimits limits) {
    const double balance = storedBalance();
    // The second tab shows the balance, but never less than the minimum stake. With a minimum of
    // 0.5, a maximum of 1000 and a balance of 250 the figures are 250, 10, 100 and 1000; a balance
    // of 0.2 makes the first of them 0.5.
    const double balanceTab = std::isfinite(balance) && balance > limits.minimum ? balance : limits.minimum;
    m_limitTabs->setTabs({QStringLiteral("lobbyPanel.all"), kit::Hundredths::text(balanceTab),
                          kit::Hundredths::text(limits.maximum / 100), kit::Hundredths::text(limits.maximum / 10),
                          kit::Hundredths::text(limits.maximum)});
    // The balance tab can be tapped only if its figure is above zero in hundredths; one that
    // cannot be expressed in hundredths counts as zero.
    m_limitTabs->setActive(1, kit::Hundredths::of(balanceTab).value_or(0) > 0);
    // Selecting this way raises no event, so going back to the first tab does not request tables
    // by itself.
    m_limitTabs->selectButton(0);
    layout();
}

void Lobby::updateBallanceTab(const QString& text) {
    // This text is also what tableFilter() parses while the tab is chosen, so it has to stay a
    // plain number.
    m_limitTabs->updateTab(1, text);
}

void Lobby::showTables(const std::vector<link::Json>& rows) {
    m_tablesGrid->showRows(rows);
}

void Lobby::tablePageArrived(int offset, int records) {
    m_tablesGrid->pageArrived(offset, records);
}

void Lobby::showTournaments(const std::vector<link::Json>& rows) {
    m_tournamentsGrid->showRows(rows);
}

void Lobby::chooseTournamentTab(int tab) {
    m_tournamentTabs->selectButton(tab);
}

void Lobby::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    layout();
}

void Lobby::layout() {
    const double width = storedWidth();
    const double height = storedHeight();
    // Before the first resize there is no size to work with; updateLimits() can arrive that early,
    // and its layout is then made up for by the resize.
    if (width <= 0 || height <= 0) return;
    // From here down the order matters: a part is resized before its height is used to place the
    // next one.
    m_modeTabs->resize(0, width, height);
    const double belowModes = m_modeTabs->y() + m_modeTabs->height() + kGap;
    m_createBtn->resize(belowModes, width, height);
    const double limitsTop = m_createBtn->y() + m_createBtn->height() + kGap;
    m_limitTabs->resize(limitsTop, width, height);
    const double tablesTop = limitsTop + m_limitTabs->height() + kGap;
    // A screen too short for the parts above gives the grid a height of zero instead of a negative
    // one.
    m_tablesGrid->resize(tablesTop, width, std::max(0.0, height - tablesTop));
    // The tournament tabs start at the same height as the create button, as the two are not
    // visible together.
    m_tournamentTabs->resize(belowModes, width, height);
    const double tournamentsTop = belowModes + m_tournamentTabs->height() + kGap;
    m_tournamentsGrid->resize(tournamentsTop, width, std::max(0.0, height - tournamentsTop));
}

}  // namespace bura
