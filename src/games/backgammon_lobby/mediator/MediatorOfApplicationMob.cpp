/*
 * Runs the lobby's main screen: it builds the header, the games/tournaments switch and the two
 * views, lays them out in portrait on a landscape stage, and slides the create-table and
 * tournament-details tabs over them. Bus notifications open and close the tabs, and those meant
 * for an open details tab are passed on to it. The switch updates the shared lobby model and then
 * asks the server for fresh data. Each tab lives in a slot whose slide state moves from In to Open
 * to Out; the slot is emptied only when the slide out completes. Life tokens guard the raw stage
 * and root pointers and the tween callbacks.
 */
#include "games/backgammon_lobby/mediator/MediatorOfApplicationMob.h"

#include <QEasingCurve>

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ModuleEvents.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/controller/ControllerOfTables.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/mediator/MediatorOfPopup.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/CreateTableTab.h"
#include "games/backgammon_lobby/view/FilterConfig.h"
#include "games/backgammon_lobby/view/GameView.h"
#include "games/backgammon_lobby/view/Header.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/TournamentDetailsTab.h"
#include "games/backgammon_lobby/view/TournamentView.h"
#include "kit/RadioAlignment.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin1.h"
#include "launcher/windows/ExternalEventSender.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/bus/Notification.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace bglobby {

namespace {
void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}
}  // namespace

// Without a tween owner the root stands in, so the slides started by openTab() and closeTab() have
// an owner either way. It is set before build(), ahead of the views made there.
MediatorOfApplicationMob::MediatorOfApplicationMob(platform::DisplayObjectContainer* root,
                                                   const void* tweenOwner)
    : platform::Mediator(NAME, static_cast<platform::DisplayObject*>(root)), m_root(root) {
    LobbyLook::setTweenOwner(tweenOwner ? tweenOwner : root);
    build();
}

// Both pointers are raw, and the stage or the root may be gone before this mediator. An expired
// token means the object must not be touched; otherwise the listeners go, since their lambdas
// capture this.
MediatorOfApplicationMob::~MediatorOfApplicationMob() {
    if (m_listenedStage && !m_stageLife.expired()) m_listenedStage->removeEventListeners(this);
    if (!m_rootLife.expired()) m_root->removeEventListeners(this);
}

// Moves the resize listener to the stage the root is on now. Safe to repeat: with no stage, or
// with the same live stage, it does nothing. Comparing pointers alone would not do, as a new stage
// can be allocated at the address of a dead one; the token tells them apart.
void MediatorOfApplicationMob::followStage() {
    platform::Stage* stage = m_root->stage();
    if (!stage || (stage == m_listenedStage && !m_stageLife.expired())) return;
    if (m_listenedStage && !m_stageLife.expired()) m_listenedStage->removeEventListeners(this);
    // Top-left alignment keeps the stage's origin in the corner, from which the layout here
    // measures its positions.
    stage->setAlign(QStringLiteral("TL"));
    stage->addEventListener(platform::eventTypes::resize, this, [this](platform::Event&) { onStageResize(); });
    m_listenedStage = stage;
    m_stageLife = stage->lifeToken();
}

// Creates the screen at its design size, then fits it to the real stage. The background stays
// unrotated on the root, while the header block and both views sit in m_portrait, which is turned
// by -90 degrees. Tabs are added to the root later and so lie above both.
void MediatorOfApplicationMob::build() {
    m_background = platform::art().create(QStringLiteral("VisualOfMainBack"));
    m_portrait = std::make_shared<platform::Sprite>();
    m_headerBlock = std::make_shared<platform::Sprite>();
    m_header = std::make_shared<Header>(m_background->width() - 2 * MARGIN, QStringLiteral("Lobby"));

    m_switch = std::make_shared<kit::RadioController>();
    m_switch->setAlignment(kit::RadioAlignment::HORIZONTAL);
    m_switch->setHorizontalGaph(10);
    const kit::RadioSkin1Settings bar = LobbyLook::bar();
    m_switch->setData(FilterConfig::gameTournamets(),
                      [bar] { return std::make_shared<kit::RadioSkin1>(LobbyLook::texts(), bar); });
    // Selected before the change listener is attached, so the initial choice can't reach
    // swapGameTournamentsTo() and send a request during start-up.
    m_switch->setSelected(0);
    m_switch->addEventListener(platform::eventTypes::change, this,
                               [this](platform::Event&) { swapGameTournamentsTo(m_switch->selected()); });

    m_games = std::make_shared<GameView>(DESIGN_WIDTH);
    m_tournaments = std::make_shared<TournamentView>(DESIGN_WIDTH);

    m_root->addChild(m_background);
    m_root->addChild(m_portrait);
    m_headerBlock->addChild(m_header);
    m_headerBlock->addChild(m_switch);
    m_portrait->addChild(m_headerBlock);
    m_portrait->addChild(m_games);
    m_portrait->addChild(m_tournaments);
    m_tournaments->setVisible(false);

    // Width and height are crossed on purpose: the background isn't rotated, so the portrait's
    // height runs along its width.
    m_background->setWidth(DESIGN_HEIGHT);
    m_background->setHeight(DESIGN_WIDTH);
    m_header->setX(MARGIN);
    m_switch->setY(m_header->y() + m_header->height() + MARGIN);
    m_headerBlock->setY(HEADER_TOP);
    // Measured only after the switch is placed under the header, because the block's height
    // depends on both.
    const double viewsTop = m_headerBlock->y() + m_headerBlock->height() + MARGIN;
    m_games->setY(viewsTop);
    m_tournaments->setY(viewsTop);
    m_portrait->setRotation(-90);

    platform::Facade& bus = platform::Facade::getInstance();
    // A popup mediator already held under this name is taken off first, so that the one on the bus
    // works on this root and not an earlier one.
    bus.removeMediator(MediatorOfPopup::NAME);
    bus.registerMediator(std::make_shared<MediatorOfPopup>(m_root));

    // The stage is followed first. resize() then lays everything out even without a stage, from
    // the last known sizes, whereas onStageResize() needs a stage and also fits the background and
    // places the portrait's origin.
    followStage();
    resize();
    onStageResize();
    // Resizes while the lobby was off the stage reached no one: it lays itself out on its return.
    m_rootLife = m_root->lifeToken();
    // Only the lobby's own arrival: its children's additions while it stands are no return.
    m_root->addEventListener(platform::eventTypes::addedToStage, this, [this](platform::Event& e) {
        if (e.target() != static_cast<platform::EventDispatcher*>(m_root)) return;
        followStage();
        onStageResize();
    });
    // The waiting popup: the entry opens it right after this start-up, so it is not opened twice.
    m_header->backButton()->addEventListener(platform::eventTypes::click, this,
                                             [](platform::Event&) { ModuleEvents::sender().gotoLobby(); });
}

// A notification handled below or in forwardToDetails() has to be listed here as well to be
// delivered.
QStringList MediatorOfApplicationMob::listNotificationInterests() const {
    return {OPEN_CREATE_TABLE_TAB,
            CLOSE_CREATE_TABLE_TAB,
            Notifications::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP,
            CLOSE_TOURNAMENT_DETAILS_TAB,
            Notifications::FILTER_LIMITS_UPDATED,
            Notifications::RESET,
            Notifications::EVENT_LOCALE_CHANGED,
            LOAD_GAME,
            Notifications::UPDATE_TOURNAMENT_INFO,
            Notifications::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER,
            Notifications::ACTION_TOURNAMENT_DETAILS_ADD_USER,
            Notifications::ACTION_TOURNAMENT_DETAILS_UPDATE_USER,
            Notifications::ACTION_TOURNAMENT_DETAILS_ADD_GAME,
            Notifications::ACTION_TOURNAMENT_DETAILS_UPDATE_GAME,
            Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE,
            Notifications::ACTION_TOURNAMENT_DETAILS_REJOIN_GAME,
            Notifications::ACTION_TOURNAMENT_GAMES_INFO_RECEIVED,
            Notifications::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED,
            Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE};
}

void MediatorOfApplicationMob::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    if (name == OPEN_CREATE_TABLE_TAB) {
        // The slot stays filled during the slide out, so a request to open made in that time is
        // dropped too.
        if (m_create.tab) return;
        openTab(m_create, std::make_shared<CreateTableTab>());
    } else if (name == CLOSE_CREATE_TABLE_TAB) {
        closeTab(m_create);
    } else if (name == Notifications::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP) {
        if (m_details.tab) {
            // The reply named its tournament as the open one; the tab shown keeps its own (none
            // once it is on its way out).
            if (const auto lobby = LobbySession::model())
                lobby->selectedDetailsTournamentId = m_details.slide == Slide::Out ? -1 : detailsTab()->tournamentId();
            return;
        }
        // A missing or differently typed body gives the tab an empty object instead of a null
        // record.
        const link::Json* record = notification.bodyAs<link::Json>();
        openTab(m_details, std::make_shared<TournamentDetailsTab>(record ? *record : link::Json::object()));
    } else if (name == CLOSE_TOURNAMENT_DETAILS_TAB) {
        // Cleared even when no details tab is open, and at the start of the slide rather than at
        // its end.
        if (const auto lobby = LobbySession::model()) lobby->selectedDetailsTournamentId = -1;
        closeTab(m_details);
    } else if (name == Notifications::FILTER_LIMITS_UPDATED) {
        if (const auto* limits = notification.bodyAs<std::vector<FilterLimit>>())
            m_games->updateLimits(*limits);
    } else if (name == Notifications::RESET) {
        // Closing an empty slot does nothing, so both can be closed without asking which one is
        // open.
        closeTab(m_create);
        closeTab(m_details);
    } else if (name == Notifications::EVENT_LOCALE_CHANGED) {
        resize();
    } else if (name == LOAD_GAME) {
        // Games open through the launcher's launch links.
    } else {
        forwardToDetails(notification);
    }
}

// Null when no details tab is held. The unchecked cast relies on m_details being filled only with
// a TournamentDetailsTab, as handleNotification() does.
TournamentDetailsTab* MediatorOfApplicationMob::detailsTab() const {
    return static_cast<TournamentDetailsTab*>(m_details.tab.get());
}

// True during the slide in and the slide out; false for an empty slot and for a tab at rest.
bool MediatorOfApplicationMob::isSliding(bool details) const {
    const TabSlot& slot = details ? m_details : m_create;
    return slot.tab && slot.slide != Slide::Open;
}

// Hands a notification to the details tab, or drops it when there is none. The first three names
// carry bodies of their own kinds, so they are matched before the test for a JSON record; placed
// after it, they would be traced as lacking one. A tab sliding out still gets its updates, because
// its slot is not yet empty.
void MediatorOfApplicationMob::forwardToDetails(const platform::Notification& notification) {
    TournamentDetailsTab* tab = detailsTab();
    if (!tab) return;
    const QString& name = notification.name();
    const link::Json* record = notification.bodyAs<link::Json>();
    if (name == Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE) {
        if (const auto* state = notification.bodyAs<RegistrationStatusBody>())
            tab->changeButtonsState(state->registrationStatus, state->tournamentId);
    } else if (name == Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE) {
        if (const auto* toggle = notification.bodyAs<RefreshToggleBody>())
            tab->refreshButtonVisibility(toggle->tournamentId, toggle->visible);
    } else if (name == Notifications::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER) {
        // A body that isn't a bool counts as false.
        tab->toggleRegButton(notification.bodyOr<bool>(false));
    } else if (!record) {
        platform::trace("bglobby", QStringLiteral("details tab: %1 without a record").arg(name));
    } else if (name == Notifications::UPDATE_TOURNAMENT_INFO) {
        tab->updateTournamentInfo(*record);
    } else if (name == Notifications::ACTION_TOURNAMENT_DETAILS_ADD_USER) {
        tab->addUser(*record);
    } else if (name == Notifications::ACTION_TOURNAMENT_DETAILS_UPDATE_USER) {
        tab->updateUser(*record);
    } else if (name == Notifications::ACTION_TOURNAMENT_DETAILS_ADD_GAME) {
        tab->addGame(*record);
    } else if (name == Notifications::ACTION_TOURNAMENT_DETAILS_UPDATE_GAME) {
        tab->updateGame(*record);
    } else if (name == Notifications::ACTION_TOURNAMENT_DETAILS_REJOIN_GAME) {
        tab->rejoinData(*record);
    } else if (name == Notifications::ACTION_TOURNAMENT_GAMES_INFO_RECEIVED) {
        tab->addGames(*record);
    } else if (name == Notifications::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED) {
        tab->addPlayers(*record);
    }
}

// --- Tabs of the games/tournaments switch

void MediatorOfApplicationMob::swapGameTournamentsTo(int id) {
    // Any id other than the switch's two is ignored, before the model or a grid is touched.
    if (id != 0 && id != 1) return;
    const auto lobby = LobbySession::model();
    if (!lobby) {
        platform::trace("bglobby", "main screen: the tab switch without a lobby model");
        return;
    }
    // Both flags are cleared before the notifications go out, so a receiver that reads the lobby
    // model finds them already false.
    lobby->isHistory(false);
    lobby->isActiveTables(false);
    notify(Notifications::ACTION_TOGGLE_HISTORY_GRID);
    notify(Notifications::ACTION_TOGGLE_ACTIVE_TABLES_GRID);
    if (id == 0) {
        // The view being left has its radios reset, so it starts from its defaults when shown
        // again.
        m_tournaments->resetRadios();
        lobby->isGame(true);
        ControllerOfTables::instance().restartTableList();
        // Works on a copy: availability and the two limits are overwritten, and whatever else the
        // filter holds carries over. The copy is stored before the request so that the model and
        // the server are given the same filter.
        Filter filter = lobby->selectedFilter();
        filter.isAvailble = true;
        filter.minLimit = -1;
        filter.maxLimit = -1;
        lobby->selectedFilter(filter);
        ServerCommunication::instance().getTable(filter);
    } else {
        m_games->resetRadios();
        lobby->isGame(false);
        lobby->isMyTournaments(false);
        // Must match the type requested on the next line, so that the model describes the list
        // being fetched.
        lobby->selectedTournamentType(0);
        ServerCommunication::instance().getTournaments(0);
    }
    // Both visibilities derive from the one model flag, so exactly one view shows.
    m_games->setVisible(lobby->isGame());
    m_tournaments->setVisible(!lobby->isGame());
}

// --- Layout

double MediatorOfApplicationMob::portraitWidth() const {
    // The portrait lies on its side, so its width is the stage's height. Off the stage, the height
    // from the last onStageResize() is used.
    const platform::Stage* stage = m_root->stage();
    return stage ? stage->stageHeight() : m_lastHeight;
}

// The portrait's height is the stage's width less the configured offset: a width of 1280 with an
// offset of 80 gives 1200. The fallback needs no subtraction, because onStageResize() stores
// m_lastWidth with the offset already taken off.
double MediatorOfApplicationMob::portraitHeight() const {
    const platform::Stage* stage = m_root->stage();
    return stage ? stage->stageWidth() - Config::instance().xOffset : m_lastWidth;
}

void MediatorOfApplicationMob::resize() {
    // The width pass goes first: it sets the views' y, from which the height pass works out the
    // room left for them.
    widthPass();
    heightPass();
}

void MediatorOfApplicationMob::onStageResize() {
    platform::Stage* stage = m_root->stage();
    if (!stage) return;
    // Named from the stage's side: w is the portrait's height and h its width. That is why a
    // change of w calls for the height pass and a change of h for the width pass.
    const double w = portraitHeight();
    const double h = stage->stageHeight();
    m_background->setWidth(w);
    m_background->setHeight(h);
    if (w != m_lastWidth) heightPass();
    if (h != m_lastHeight) widthPass();
    m_lastWidth = w;
    m_lastHeight = h;
    // With the -90 degree turn, a portrait point (x, y) lands on the root at (y, h - x). For h =
    // 720 the portrait's left edge lies at the bottom, y = 720, and x = 720 reaches the top at 0.
    m_portrait->setPosition(0, h);
}

// Chooses between two layouts. When the portrait is at least DESIGN_HEIGHT high, the parts are
// laid out at the real width and unscaled. Otherwise they are laid out at DESIGN_WIDTH and scaled
// by s, so a portrait half as wide as the design gets s = 0.5.
void MediatorOfApplicationMob::widthPass() {
    const double wp = portraitWidth();
    const double hp = portraitHeight();
    const double s = wp / DESIGN_WIDTH;
    const bool roomy = hp >= DESIGN_HEIGHT;
    if (roomy) {
        m_header->resizeWidth(wp - 2 * MARGIN);
        m_switch->resizeWidth(wp);
        m_headerBlock->setScale(1);
        m_headerBlock->setY(HEADER_TOP);
    } else {
        m_header->resizeWidth(DESIGN_WIDTH - 2 * MARGIN);
        m_switch->resizeWidth(DESIGN_WIDTH);
        // The scale is reset before measuring; otherwise the last pass's scale would be part of
        // the width and would compound on each resize.
        m_headerBlock->setScale(1);
        const double blockWidth = m_headerBlock->width();
        // Fits the block to the full width by its measured size: 800 wide in a portrait of 600
        // gives 0.75. A block without width falls back to s, which avoids dividing by zero.
        m_headerBlock->setScaleX(blockWidth > 0 ? wp / blockWidth : s);
        m_headerBlock->setScaleY(s);
        m_headerBlock->setY(HEADER_TOP * s);
    }
    // The block's height already includes its scale, so only the margin has to be multiplied by s.
    const double viewsTop = m_headerBlock->y() + m_headerBlock->height() + MARGIN * (roomy ? 1 : s);
    for (auto* view : {static_cast<platform::DisplayObject*>(m_games.get()),
                       static_cast<platform::DisplayObject*>(m_tournaments.get())})
        view->setY(viewsTop);
    // The views get two widths, the real one and the one to lay out in; these differ only in the
    // scaled layout.
    m_games->resizeWidth(wp, roomy ? wp : DESIGN_WIDTH);
    m_games->resizeHeight(hp - viewsTop);
    m_games->setScale(roomy ? 1 : s);
    m_tournaments->resizeWidth(wp, roomy ? wp : DESIGN_WIDTH);
    m_tournaments->resizeHeight(hp - viewsTop);
    m_tournaments->setScale(roomy ? 1 : s);
    const platform::Stage* stage = m_root->stage();
    for (TabSlot* slot : {&m_create, &m_details}) {
        if (!slot->tab) continue;
        // An open tab rests at y equal to the stage's height, so it moves along with it. A sliding
        // tab's y belongs to its tween and is left alone.
        if (stage && slot->slide == Slide::Open) slot->tab->setY(stage->stageHeight());
        sizeTab(*slot->tab);
    }
}

// Tabs cover the header and get the full height. The views get what is left below their top: 1000
// with a y of 150 leaves 850.
void MediatorOfApplicationMob::heightPass() {
    const double hp = portraitHeight();
    for (TabSlot* slot : {&m_create, &m_details})
        if (slot->tab) slot->tab->resizeHeight(hp);
    m_games->resizeHeight(hp - m_games->y());
    m_tournaments->resizeHeight(hp - m_tournaments->y());
}

// Uses the same DESIGN_HEIGHT threshold as widthPass(), so a tab and the screen beneath it switch
// layouts together.
void MediatorOfApplicationMob::sizeTab(LobbyTab& tab) {
    const double wp = portraitWidth();
    if (portraitHeight() >= DESIGN_HEIGHT) {
        tab.resizeWidth(wp);
    } else {
        tab.resizeWidth(DESIGN_WIDTH);
        tab.scaleWidth(wp / DESIGN_WIDTH, wp);
    }
}

// Fills the slot at once and marks it In, so further requests to open are turned away while the
// tab slides. The tab is sized before it joins the root and therefore never appears unsized.
void MediatorOfApplicationMob::openTab(TabSlot& slot, std::shared_ptr<LobbyTab> tab) {
    slot.tab = tab;
    slot.slide = Slide::In;
    tab->setRotation(-90);
    tab->resizeHeight(portraitHeight());
    sizeTab(*tab);
    // Beyond the portrait's right edge, off the stage; it slides in and covers the lobby.
    tab->setY(0);
    m_root->addChild(tab);
    const platform::Stage* stage = m_root->stage();
    platform::TweenVars vars;
    // The tab is turned like the portrait, so its left edge has to come to the stage's bottom for
    // it to cover the screen.
    vars.y = stage ? stage->stageHeight() : DESIGN_WIDTH;
    vars.ease = QEasingCurve(QEasingCurve::OutCirc);
    vars.owner = LobbyLook::tweenOwner();
    // A raw pointer to a member of this mediator, valid only as long as the mediator is. The
    // callback therefore tests the life token before using it, and holds the tab weakly so as not
    // to prolong its life.
    TabSlot* held = &slot;
    std::weak_ptr<LobbyTab> which = tab;
    vars.onComplete = [held, which, life = std::weak_ptr<const int>(m_life)] {
        if (life.expired()) return;
        // The slot must hold this very tab, still sliding in: if closeTab() has set it to Out
        // meanwhile, a late completion must not mark it Open. The first test matters because an
        // empty slot would equal an expired tab.
        if (held->tab && held->tab == which.lock() && held->slide == Slide::In) held->slide = Slide::Open;
    };
    platform::tweens().to(tab.get(), SLIDE_SECONDS, vars);
}

// Slides the tab back to y = 0, off the stage, and leaves it in its slot until it arrives. It also
// works in the middle of a slide in, since the state changes to Out before the new tween starts.
void MediatorOfApplicationMob::closeTab(TabSlot& slot) {
    if (!slot.tab) return;
    // A slide out whose tween was killed (the lobby left the display meanwhile) starts again.
    if (slot.slide == Slide::Out && platform::tweens().isTweening(slot.tab.get())) return;
    slot.slide = Slide::Out;
    std::shared_ptr<LobbyTab> tab = slot.tab;
    platform::TweenVars vars;
    vars.y = 0;
    vars.ease = QEasingCurve(QEasingCurve::OutCirc);
    vars.owner = LobbyLook::tweenOwner();
    TabSlot* held = &slot;
    std::weak_ptr<LobbyTab> which = tab;
    vars.onComplete = [this, held, which, life = std::weak_ptr<const int>(m_life)] {
        // The strong reference keeps the tab alive through removeChild() and the reset of the
        // slot, so clear() can still run on it.
        const std::shared_ptr<LobbyTab> closing = which.lock();
        if (!closing || life.expired()) return;
        // The tab may already have been taken off the root, so its parent is checked before
        // removal.
        if (closing->parent() == m_root) m_root->removeChild(closing.get());
        closing->setY(0);
        closing->clear();
        // Emptied last, and only if it still holds this tab; from here on a new tab can be opened.
        if (held->tab == closing) held->tab.reset();
    };
    platform::tweens().to(tab.get(), SLIDE_SECONDS, vars);
}

}  // namespace bglobby
