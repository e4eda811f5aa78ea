/*
 * Builds the tournament screen inside one rotated sprite and routes infos and clicks through it.
 * Each info goes to the screen state, the lists it carries go to the grids, and the two panels
 * read the rest. The state decides the button's label, whether it is enabled and what a click
 * does, so a change of state must be followed by updateButton(). Clicks leave through the
 * callbacks in TournamentActions, and resize() stacks the parts from the header down.
 */
#include "games/bura/tournamentview/TournamentView.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

#include "games/bura/com/Access.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/tournamentview/TablesGrid.h"
#include "games/bura/tournamentview/TournamentInfo.h"
#include "games/bura/tournamentview/TournamentPrice.h"
#include "games/bura/tournamentview/UsersGrid.h"
#include "games/bura/view/message/KitSettings.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/EventTypes.h"

namespace bura::tournament {

using link::Json;
using W = WireValues;
using Action = TournamentScreenState::Action;

namespace {
const QStringList kScreenTabs{QStringLiteral("mBox.game"), QStringLiteral("lobbyTabs.tournament")};
// In the order of the Tab enum, since a chosen tab's id goes straight to showView().
const QStringList kDetailTabs{QStringLiteral("lobbyTabs.tournament"), QStringLiteral("lobbyGrid.prize"),
                              QStringLiteral("tournamentPopUp.table"), QStringLiteral("history.players")};
const QStringList kPlayerColumns{
    QStringLiteral("tournamentPopUp.player"), QStringLiteral("tournamentPopUp.status"),
    QStringLiteral("tournamentPopUp.rating"), QStringLiteral("tournamentPopUp.winAmount")};
// Headings in the order in which TablesGridItem fills its cells.
const QStringList kTableColumns{
    QStringLiteral("tournamentPopUp.table"), QStringLiteral("tournamentPopUp.player1"),
    QStringLiteral("tournamentPopUp.player2"), QStringLiteral("tournamentPopUp.winner")};
// Index of the tournament in kScreenTabs; index 0 leads to the lobby.
constexpr int kScreenTab = 1;

int tabOf(const platform::Event& event) {
    // An event without an id yields 0, which means the first tab.
    return event.data().toMap().value(QStringLiteral("id")).toInt();
}

// Scales a panel to the width, proportions kept, and puts it at the top.
void fit(platform::DisplayObject& panel, double width, double top) {
    // Back to scale 1 first, so that width() gives the natural width; otherwise a second resize
    // would measure the scaled panel. A panel 400 wide fitted to 600 gets scale 1.5, and one
    // without width stays at 1.
    panel.setScale(1);
    const double w = panel.width();
    if (w > 0 && width > 0) panel.setScale(width / w);
    panel.setPosition(0, top);
}
}  // namespace

TournamentView::TournamentView(link::ResourcesManager& store, TournamentActions actions)
    : m_settings(KitSettings::over(store)), m_actions(std::move(actions)) {
    container()->addChild(m_turned);
    m_turned->setRotation(-90);

    m_header = std::make_shared<kit::LobbyHeader>(m_settings);
    m_turned->addChild(m_header);
    m_header->showText(TITLE);
    if (auto* back = m_header->backButton()) {
        back->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
            if (m_actions.gotoLobby) m_actions.gotoLobby();
        });
    }

    m_screenTabs = std::make_shared<kit::Tabs>(m_settings, kScreenTabs, kScreenTab, true);
    m_turned->addChild(m_screenTabs);
    m_screenTabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& event) {
        // Both tab bars send the same event type, so each one is stopped here before it travels
        // further up.
        event.stopPropagation();
        // Tab 1 is this screen itself, so choosing it does nothing.
        if (tabOf(event) == 0 && m_actions.gotoLobby) m_actions.gotoLobby();
    });

    m_button = std::make_shared<kit::CreateTableButton>(m_settings, TournamentScreenState::REGISTER);
    m_turned->addChild(m_button);
    m_button->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { clicked(); });

    m_detailTabs = std::make_shared<kit::Tabs>(m_settings, kDetailTabs, Details, false);
    m_turned->addChild(m_detailTabs);
    m_detailTabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& event) {
        event.stopPropagation();
        showView(tabOf(event));
    });

    m_details = std::make_shared<TournamentInfo>(store);
    m_prizes = std::make_shared<TournamentPrice>(store);
    m_tables = std::make_shared<TablesGrid>(m_settings, kTableColumns);
    m_players = std::make_shared<UsersGrid>(m_settings, store, kPlayerColumns);
    for (platform::DisplayObject* panel : std::initializer_list<platform::DisplayObject*>{
             m_details.get(), m_prizes.get(), m_tables.get(), m_players.get()})
        m_turned->addChild(panel->shared());
    // The four panels share one area; this hides all but the details.
    showView(Details);
    // Sets the button from the initial state, before any info has come.
    updateButton();
}

TournamentView::~TournamentView() {
    // This listener captures the view, so it is taken off while the header is still held.
    if (m_header && m_header->backButton()) m_header->backButton()->removeEventListeners(this);
}

void TournamentView::setActive(bool active, bool removeOthers) {
    kit::BaseView::setActive(active, false, removeOthers);
}

void TournamentView::updateView(const Json& info) {
    // Choosing the game tab may have moved the mark, so an update puts it back on the tournament.
    m_screenTabs->selectButton(kScreenTab);
    m_state.apply(info);
    // The id is stored as text in the user session. An info without one leaves the stored id
    // alone.
    if (const Json& table = W::member(info, "tableID"); !table.is_null()) {
        if (const auto session = Access::userSessionProxy()) session->rejoinTableID = W::toText(table);
    }
    // A list is replaced only when the info carries it as an array. An empty table array clears
    // the table rows, while a missing one keeps them.
    if (const Json& players = W::member(info, "tournamentPlayerView"); players.is_array())
        addPlayers({players.begin(), players.end()});
    if (const Json& tables = W::member(info, "tournamentTableView"); tables.is_array())
        addTables({tables.begin(), tables.end()});
    m_prizes->updateTournamentInfo(info);
    m_details->updateTournamentInfo(&info);
    updateButton();
}

void TournamentView::setRegistrationState(int state) {
    m_state.setRegistrationState(state);
    updateButton();
}

void TournamentView::addTables(const std::vector<Json>& tables) {
    m_tables->updateObjects(tables);
}

void TournamentView::addPlayers(const std::vector<Json>& players) {
    m_players->updateObjects(players);
}

void TournamentView::showView(int tab) {
    // Any other number is ignored, so the current panel stays visible.
    if (tab < Details || tab > Players) return;
    m_details->setVisible(tab == Details);
    m_prizes->setVisible(tab == Prizes);
    m_tables->setVisible(tab == Tables);
    m_players->setVisible(tab == Players);
}

bool TournamentView::buttonEnabled() const {
    return m_button->mouseEnabled();
}

void TournamentView::updateButton() {
    const TournamentScreenState::Button face = m_state.button();
    // A state without a label keeps the one on the button, and an unchanged label is not set
    // again.
    if (face.label && *face.label != m_button->labelKey()) m_button->setLabel(*face.label);
    m_button->setMouseEnabled(face.enabled);
    m_button->setAlpha(face.enabled ? 1 : kDisabledAlpha);
}

void TournamentView::clicked() {
    const TournamentScreenState::Button face = m_state.button();
    // The state is asked again at the click, so the action comes from its current value and not
    // from how the button looks.
    if (!face.enabled) return;
    switch (face.action) {
        case Action::Register:
        // Both go through one callback; the flag is true only for Register.
        case Action::Unregister:
            if (m_actions.registration)
                m_actions.registration(m_state.tournamentId(), face.action == Action::Register);
            break;
        case Action::Rejoin:
            if (m_actions.rejoin) m_actions.rejoin();
            break;
        case Action::None:
            break;
    }
}

void TournamentView::resize(double width, double height, double top) {
    // The kit takes top first, unlike this method's own parameter order.
    kit::BaseView::resize(top, width, height);
    if (width <= 0 || height <= 0) return;
    // The portrait design stands on its side: its width is the screen's height.
    const double w = std::trunc(height);
    // On a screen 800 wide and 480 high the design is laid out with w = 480 and h = 800.
    const double h = std::trunc(width);
    // Turned by -90 degrees, a design point (x, y) lands at (y, -x), above the screen. Moving the
    // sprite down by w makes it (y, w - x), so the design's top left corner sits at the screen's
    // bottom left.
    m_turned->setPosition(0, w);
    m_header->resize(w, h);
    // y runs down the design. Each part is resized before its height is read, so this order
    // matters: a bar of 60 and tabs of 50 put the button at 60 + 50 + 10 = 120.
    double y = m_header->barHeight();
    m_screenTabs->resize(y, w, h - y);
    y += m_screenTabs->height() + kGap;
    m_button->resize(y, w, h - y);
    y += m_button->height() + kGap;
    m_detailTabs->resize(y, w, h - y);
    y += m_detailTabs->height() + kGap;
    // The panels are scaled as a whole to the width, while the grids below get a size of their
    // own.
    fit(*m_details, w, y);
    fit(*m_prizes, w, y);
    // The height left is held at zero or more: with h at 300 and y at 320 the grid gets 0 and not
    // -20.
    m_tables->resize(y, w, std::max(0.0, h - y));
    m_players->resize(y, w, std::max(0.0, h - y));
}

}  // namespace bura::tournament
