/*
 * Lays out the games tab and turns a stake pick into a fresh table request. A tap reaches
 * stakePicked, which restarts the list, stores the chosen range in the lobby model's filter and
 * asks the server with it. Size changes end in fitRadios and then place, because the positions
 * depend on the heights that fitting leaves. m_limits and the radios have to describe the same
 * list, since the selected index picks the range.
 */
#include "games/backgammon_lobby/view/GameView.h"

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/controller/ControllerOfTables.h"
#include "games/backgammon_lobby/mediator/MediatorOfGameGrids.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/FilterConfig.h"
#include "games/backgammon_lobby/view/GameViewGrids.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/WidthFit.h"
#include "kit/RadioAlignment.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "link/resources/GameResourcesManager.h"
#include "kit/datagrid/OrangeButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"

namespace bglobby {

namespace {
constexpr double kMargin = 20;

// Shared by the constructor and updateLimits, so rebuilt radios get the same skin as the first
// ones.
std::shared_ptr<kit::RadioItemBase> textItem() {
    return std::make_shared<kit::RadioSkin2>(LobbyLook::texts());
}
}  // namespace

GameView::GameView(double designWidth) : m_limits(FilterConfig::limits()) {
    m_create =
        std::make_shared<kit::OrangeButton>(LobbyLook::orangeButton(), QStringLiteral("words.createTable"));
    m_create->addEventListener(platform::eventTypes::click, this, [](platform::Event&) {
        platform::Facade::getInstance().sendNotification(OPEN_CREATE_TABLE_TAB);
    });
    addChild(m_create);

    m_radios = std::make_shared<kit::RadioController>();
    m_radios->setAlignment(kit::RadioAlignment::HORIZONTAL);
    m_radios->setHorizontalGaph(LobbyLook::filterGap);
    m_radios->setData(FilterConfig::radiosOf(m_limits), textItem);
    // Selected ahead of the listener below, so building the view doesn't run stakePicked.
    m_radios->setSelected(0);
    m_radios->addEventListener(platform::eventTypes::change, this,
                               [this](platform::Event&) { stakePicked(); });
    addChild(m_radios);

    m_grids = std::make_shared<GameViewGrids>();
    addChild(m_grids);
    platform::Facade& bus = platform::Facade::getInstance();
    // The mediator has a fixed name and is given a raw pointer to the grids, so one left by an
    // earlier view is removed before this view's own is registered.
    bus.removeMediator(MediatorOfGameGrids::NAME);
    bus.registerMediator(std::make_shared<MediatorOfGameGrids>(m_grids.get()));
    resizeWidth(designWidth, designWidth);
    LobbyLook::followTexts(this, [this] { textsChanged(); });
}

void GameView::textsChanged() {
    // The labels got their new words and font after they were measured. Only measured again here:
    // relabelling would register them anew, and each registration fires this change again.
    m_radios->refit();
    fitRadios();
    place();
}

GameView::~GameView() {
    // The text store's listener captures this view, so it has to go before the view does.
    LobbyLook::texts().removeEventListeners(this);
    platform::Facade& bus = platform::Facade::getInstance();
    const auto held = bus.retrieveMediator<MediatorOfGameGrids>(MediatorOfGameGrids::NAME);
    // A newer view may already have registered its mediator under the same name. Comparing the
    // grids pointer leaves that one in place.
    if (held && held->viewAs<GameViewGrids>() == m_grids.get()) bus.removeMediator(MediatorOfGameGrids::NAME);
}

void GameView::place() {
    m_create->setPosition(kMargin, 0);
    m_radios->setPosition(kMargin, m_create->y() + m_create->height() + kMargin);
    m_grids->setPosition(kMargin, m_radios->y() + m_radios->height() + kMargin);
}

// The grid takes the real width, while the button and the radios are laid out at the design width
// and shrunk by setScale. With 1080 they get 1080 - 40 = 1040.
void GameView::resizeWidth(double gridWidth, double designWidth) {
    m_grids->resizeWidth(gridWidth - 2 * kMargin);
    m_create->resizeWidth(designWidth - 2 * kMargin);
    m_designWidth = designWidth;
    m_radiosWidth = designWidth - 2 * kMargin;
    m_radios->resizeWidth(m_radiosWidth);
    fitRadios();
    place();
}

void GameView::fitRadios() {
    // Back to 1 before measuring, or the previous shrink would count in the new factor. The result
    // is a product: a view scale of 0.5 and a fit of 0.8 give 0.4.
    m_radios->setScale(1);
    m_radios->setScale(m_scale * WidthFit::factor(*m_radios, LobbyLook::filterGap, m_radiosWidth));
}

void GameView::resizeHeight(double h) {
    // Takes what is left below the grid's top, so it needs the y that place() set.
    m_grids->resizeHeight(h - m_grids->y());
}

// For a design width of 1080 and s of 0.5 the factor is (540 - 40) / (1080 - 40), about 0.48: the
// 1040-wide button is drawn 500 wide and keeps 20 on each side. A design width of 40 or less would
// make the divisor zero or negative, so s is used as it is.
void GameView::setScale(double s) {
    // The margins stay unscaled: the button and the radios fill the scaled width less them.
    m_scale = m_designWidth > 2 * kMargin ? (m_designWidth * s - 2 * kMargin) / (m_designWidth - 2 * kMargin) : s;
    m_create->setScale(m_scale);
    fitRadios();
    place();
}

void GameView::updateLimits(const std::vector<FilterLimit>& limits) {
    if (limits.empty()) return;
    // Replaced together with the radios, so the next tap filters by the new bounds; an empty list
    // has left both as they were.
    m_limits = limits;
    const std::vector<kit::RadioRecord> radios = FilterConfig::radiosOf(limits);
    if (radios.size() == m_radios->items().size()) {
        m_radios->relabel(radios);
        fitRadios();
        return;
    }
    // The server sends as many ranges as it has: the radios follow its list.
    const int selected = m_radios->selected();
    // Recovers the unscaled width when none is stored: 500 drawn at scale 0.5 gives 1000. The tiny
    // floor avoids a division by zero.
    if (m_radiosWidth <= 0) m_radiosWidth = m_radios->width() / std::max(1e-9, m_radios->scaleX());
    m_radios->setData(radios, textItem);
    // Keeps the pick by position if it still exists. Radio 3 of four falls back to radio 0 when
    // only three remain.
    m_radios->setSelected(selected < static_cast<int>(radios.size()) ? selected : 0);
    m_radios->resizeWidth(m_radiosWidth);
    fitRadios();
    place();
}

void GameView::resetRadios() {
    m_radios->setSelected(0);
}

void GameView::stakePicked() {
    const auto lobby = LobbySession::model();
    if (!lobby) return;
    ControllerOfTables::instance().restartTableList();
    // Starts from a copy of the model's filter, so its other fields carry over and only the
    // availability flag and the bounds change.
    Filter filter = lobby->selectedFilter();
    const int i = m_radios->selected();
    // Radio 0, or an index outside the list, means no bounds. With the built-in list, radio 2
    // gives a minimum of 5.01 and a maximum of 15.
    if (i <= 0 || i >= static_cast<int>(m_limits.size())) {
        filter.isAvailble = true;
        filter.minLimit = -1;
        filter.maxLimit = -1;
    } else {
        filter.isAvailble = false;
        filter.minLimit = m_limits[static_cast<std::size_t>(i)].minLimit;
        filter.maxLimit = m_limits[static_cast<std::size_t>(i)].maxLimit;
    }
    // Stored as well as sent, because GameViewGrids takes the filter for its further pages from
    // the model.
    lobby->selectedFilter(filter);
    ServerCommunication::instance().getTable(filter);
}

}  // namespace bglobby
