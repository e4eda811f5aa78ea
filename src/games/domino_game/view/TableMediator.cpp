/*
 * Connects the table model's notifications and the player's mouse to the line of play, the two
 * racks and the reserve. Notifications update the line model or the racks, and the views are then
 * redrawn from the resulting geometry. Pressing an own stone offers places as markers; releasing
 * it on one, or tapping a marker later, sends the play and takes the stone out of the rack. The
 * sent stone is remembered until the server's answer, so that a refusal can put it back.
 * Selection, remembered row index and sent play are shared by these steps, so their order matters.
 */
#include "games/domino_game/view/TableMediator.h"

#include <QStringList>

#include <algorithm>

#include "games/domino_game/Config.h"
#include "games/domino_game/connection/op/OpCodes.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/geometry/TableLayout.h"
#include "games/domino_game/game/model/LineOfPlay.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/vo/GamblerEvent.h"
#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "games/domino_game/view/Background.h"
#include "games/domino_game/view/DominoStone.h"
#include "games/domino_game/view/HighlightPlace.h"
#include "games/domino_game/view/LineOfPlayView.h"
#include "games/domino_game/view/ReserveView.h"
#include "games/domino_game/view/StoneRack.h"
#include "link/utils/SChannel.h"
#include "link/utils/Sounds.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tweens.h"

namespace dom {

namespace {

using AF = ApplicationFacade;

// Appending, refitting, closing up the row and returning a stone all use this one gap, so a
// stone's index gives the same x in each of them.
constexpr double kGap = 3.5;
const QRectF kOpponentFrameGrid(15, 5, 650, 155);

void play(const link::SoundEffect& (link::Sounds::*sound)() const) {
    link::SChannel::instance(link::ModuleId::DominoGame)
        .playSound((link::Sounds::instance(link::ModuleId::DominoGame).*sound)());
}

// The mouse flag does more than style the stone: the press listener checks it as well, so a
// disabled stone cannot be picked up. A null stone is ignored.
void setStoneEnabled(platform::DisplayObject* stone, bool enabled) {
    if (!stone) return;
    stone->setMouseEnabled(enabled);
    stone->setAlpha(enabled ? 1.0 : TableMediator::kDisabledStoneAlpha);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(stone)) sprite->setButtonMode(enabled);
}

// Compares the sides in their stored order, so 2-5 and 5-2 count as different here.
bool samePips(const StoneVO& a, const StoneVO& b) {
    return a.sideA == b.sideA && a.sideB == b.sideB;
}

}  // namespace

TableMediator::TableMediator(platform::Sprite* view, TableRequests requests, const void* tweenOwner)
    : platform::Mediator(NAME, view),
      m_view(view),
      m_requests(std::move(requests)),
      m_tweenOwner(tweenOwner),
      m_base(std::make_shared<platform::Sprite>()),
      m_background(std::make_shared<Background>()),
      m_lineView(std::make_shared<LineOfPlayView>(tweenOwner)),
      m_masker(std::make_shared<platform::Sprite>()),
      m_reserve(std::make_unique<ReserveView>([this](int slot) { askForReserve(slot); }, tweenOwner)),
      m_opponentRack(std::make_shared<StoneRack>(QStringLiteral("VisualOfGamblerTwoStonesBack"),
                                                 QStringLiteral("back"), kOpponentFrameGrid)),
      m_ownRack(std::make_shared<StoneRack>(QStringLiteral("VisualOfGamblerOneStonesBack"))) {}

// The listeners capture this, and the gamblers and the selected stone are shared objects that may
// live longer than the mediator.
TableMediator::~TableMediator() {
    for (const auto& gambler : {m_listenedOne, m_listenedTwo})
        if (gambler) gambler->removeEventListeners(this);
    if (m_selected) m_selected->removeEventListeners(this);
}

std::shared_ptr<TableProxy> TableMediator::model() const {
    return facade().retrieveProxy<TableProxy>(TableProxy::NAME);
}

// The callback is optional; without one the line is dropped.
void TableMediator::diagnostic(const QString& line) const {
    if (m_requests.diagnostic) m_requests.diagnostic(line);
}

double TableMediator::stoneWidth() const {
    return GeometrySettings{}.stoneWidth;
}

void TableMediator::onRegister() {
    // Without a view nothing is built and m_rackGeometry stays empty, which is why refitRacks
    // checks for it.
    if (!m_view) return;
    m_base->graphics().beginFill(0xFFFFFF, 1);
    m_base->graphics().drawRect(0, 0, 1924, kDesignHeight);
    m_base->graphics().endFill();
    m_base->setAlpha(0);
    // The order of these addChild calls is the drawing order: background, line, reserve, then the
    // racks on top.
    m_view->addChild(m_base);
    m_view->addChild(m_background);
    m_view->addChild(m_lineView);
    m_masker->graphics().beginFill(0x000000, 1);
    m_masker->graphics().drawRect(0, 0, 1450, 800);
    m_masker->graphics().endFill();
    m_view->addChild(m_masker);
    // Limits the visible line to the mask's rectangle. It is drawn at 1450 by 800 and later scaled
    // to the real table area by layOutTable.
    m_lineView->zoomLayer()->setMask(m_masker);
    m_view->addChild(m_reserve->frame());
    m_view->addChild(m_reserve->grid());
    m_view->addChild(m_opponentRack);
    m_view->addChild(m_ownRack);

    // Room for seven stones, measured on the opponent's frame; both racks take it.
    const auto back = platform::art().create(HighlightPlace::BACK_SYMBOL);
    m_rackGeometry = std::make_unique<RackGeometry>(m_opponentRack->frameWidth(), back->width(), kGap);
    m_opponentRack->placeRow(m_rackGeometry->inset(), back->height());
    m_ownRack->placeRow(m_rackGeometry->inset(), back->height());

    // One listener on the layer serves every marker through bubbling. Markers are created anew in
    // each layout pass, so listeners on the markers themselves would have to be added again each
    // time.
    m_lineView->stoneLayer()->addEventListener(platform::eventTypes::click, this, [this](platform::Event& e) {
        onStoneLayerClick(dynamic_cast<platform::DisplayObject*>(e.target()));
    });
    m_background->changeBackStyle(1);
    // Comes last because it touches the background, the reserve and the line, which must be on the
    // view by then.
    onResize();
}

QStringList TableMediator::listNotificationInterests() const {
    return {AF::LAST_STONE_CHANGED,
            AF::STARTUP_CHANGE,
            AF::NEW_HAND,
            AF::CONNECTION_OFFLINE,
            AF::TABLE_MEDIATOR_RESIZE_DATA_UPDATE,
            AF::STAGE_RESIZE,
            AF::GLOBAL_RESET,
            AF::TABLE_STYLE_CHNGE,
            AF::STONE_STYLE_CHNGE,
            AF::GAMBLERS_CHANGED,
            AF::GAMBLER_TWO_STONES_CHANGED,
            AF::ACTIVE_GAMBLER_CHANGED,
            AF::RESERVE_CHAGED,
            AF::RESERVE_STATUS_CHANGED,
            AF::HAND_FINISHED,
            AF::GAME_OVER,
            AF::GAME_LOCKED,
            AF::REMOVE_CURRENT_GAMBLER_STONES,
            AF::CONNECTION_ONLINE,
            AF::UNKNOWN_ERROR,
            AF::INVALID_REQUEST};
}

void TableMediator::handleNotification(const platform::Notification& n) {
    const QString& name = n.name();
    if (name == AF::LAST_STONE_CHANGED) {
        // A newly laid stone settles the play that was sent, so a later refusal must not bring
        // that stone back.
        forgetSentPlay();
        placeLastStone();
    } else if (name == AF::STARTUP_CHANGE) {
        startupStoneChanged();
    } else if (name == AF::NEW_HAND || name == AF::CONNECTION_OFFLINE) {
        forgetSentPlay();
        clearForNewHand();
    } else if (name == AF::TABLE_MEDIATOR_RESIZE_DATA_UPDATE) {
        // The pointer form of any_cast gives null for a missing body or another type instead of
        // throwing, so a bad notification leaves the layout unchanged.
        const double* width = std::any_cast<double>(&n.body());
        if (!width) {
            platform::trace("dom", "table layout data without a panel width; ignored");
            return;
        }
        layOutTable(*width);
    } else if (name == AF::STAGE_RESIZE) {
        onResize();
    } else if (name == AF::GLOBAL_RESET) {
        forgetSentPlay();
        resetViews();
    } else if (name == AF::TABLE_STYLE_CHNGE) {
        const int* style = std::any_cast<int>(&n.body());
        m_background->changeBackStyle(style ? *style : 1);
    } else if (name == AF::GAMBLERS_CHANGED) {
        listenToGamblers();
    } else if (name == AF::GAMBLER_TWO_STONES_CHANGED) {
        onGamblerTwoStonesChange();
    } else if (name == AF::ACTIVE_GAMBLER_CHANGED) {
        onGamblerMoveChange();
    } else if (name == AF::RESERVE_CHAGED) {
        reservStonesChange();
    } else if (name == AF::RESERVE_STATUS_CHANGED) {
        reservStatusChange();
    } else if (name == AF::HAND_FINISHED || name == AF::GAME_OVER) {
        forgetSentPlay();
        m_ownRack->clear();
        m_opponentRack->clear();
        // With the rows empty, this brings the frames back to the width for no stones.
        refitRacks();
    } else if (name == AF::GAME_LOCKED) {
        m_opponentRack->clear();
        refitRacks();
    } else if (name == AF::REMOVE_CURRENT_GAMBLER_STONES) {
        forgetSentPlay();
        m_ownRack->clear();
        refitRacks();
    } else if (name == AF::INVALID_REQUEST) {
        const int* operation = std::any_cast<int>(&n.body());
        // Refusals of other operations, such as a reserve draw, must not touch the stone sent to
        // the line.
        if (operation && *operation == OpCodes::GAMBLER_ACTION) restoreRefusedPlay();
    }
}

// --- Line of play ---

void TableMediator::redrawLine() {
    m_lineView->layOut(m_line.geometry());
}

void TableMediator::placeLastStone() {
    const auto table = model();
    if (!table) return;
    const StonePtr stone = table->lastStone();
    if (!stone) {
        platform::trace("dom", "a stone to place without a stone record; nothing laid");
        return;
    }
    const Config& config = Config::instance();
    m_line.setLogHeader(config.tableId, config.userName);
    // The line model takes the stone first, because the sprite looked up below exists only after
    // the redraw.
    m_line.placeStone(stone, table->stoneToConnect(), table->activeSide());
    redrawLine();
    // The selection moves to the laid sprite. Its parent is the stone layer and not the rack row,
    // so marker taps and releases find no playable stone until another rack stone is pressed.
    if (DominoStone* sprite = m_lineView->stone(LineOfPlay::pipKey(*stone)))
        m_selected = std::dynamic_pointer_cast<DominoStone>(sprite->shared());
    diagnostic(m_line.lastLog());
    play(&link::Sounds::moveSound);
}

void TableMediator::startupStoneChanged() {
    const GameController& controller = GameController::instance();
    m_line.startupStoneChanged(controller.starterStone(), controller.prevStone());
    redrawLine();
}

void TableMediator::removeMarkers() {
    // The markers on screen are rebuilt from the geometry, so they go away only when it is changed
    // first and then redrawn.
    m_line.geometry().removeMarkers();
    redrawLine();
}

void TableMediator::clearForNewHand() {
    m_line.clearForNewHand();
    // Drops the kept sprites as well, so the redraw below builds new ones for whatever the line
    // model still holds.
    m_lineView->clear();
    redrawLine();
    m_ownRack->clear();
    m_opponentRack->clear();
    m_reserve->clear();
    if (const auto table = model()) table->setReservCount(0);
    refitRacks();
}

void TableMediator::resetViews() {
    // Unlike clearForNewHand, this empties the whole line and forgets the selected stone, but
    // neither redraws the line nor refits the racks.
    m_line.removeAllElements();
    m_lineView->clear();
    m_ownRack->clear();
    m_opponentRack->clear();
    m_reserve->clear();
    m_selected.reset();
}

// --- Layout ---

void TableMediator::layOutTable(double rightPanelWidth) {
    m_rightPanelWidth = rightPanelWidth;
    TableLayout::Parts parts;
    // The parts are measured first because TableLayout works from their present sizes and from
    // whether the reserve is shown.
    parts.ownRack = QSizeF(m_ownRack->frameWidth(), m_ownRack->frameHeight());
    parts.opponentRack = QSizeF(m_opponentRack->frameWidth(), m_opponentRack->frameHeight());
    parts.reserveFrame = QSizeF(m_reserve->frame()->width(), m_reserve->frame()->height());
    parts.reserveShown = m_reserve->shown();
    const TableLayout::Placed placed = TableLayout::layOut(m_line.geometry(), rightPanelWidth, parts);
    m_ownRack->setPosition(placed.ownRack.x(), placed.ownRack.y());
    m_opponentRack->setPosition(placed.opponentRack.x(), placed.opponentRack.y());
    m_masker->setPosition(placed.area.x(), placed.area.y());
    // The mask is drawn 1450 wide, so a table area 1160 wide gives a scale of 0.8.
    m_masker->setScaleX(placed.area.width() / 1450);
    m_masker->setScaleY(placed.area.height() / 800);
    // The area must be set before place(), which computes the shown reserve's x from its right
    // edge.
    m_reserve->setTableArea(placed.area);
    m_reserve->place();
    m_background->locateLogo(placed.area);
    // The layout pass above was given the line's geometry together with the new panel width, so
    // the line is fitted after it and then redrawn.
    m_line.geometry().fit();
    redrawLine();
}

void TableMediator::onResize() {
    m_background->resize(kDesignWidth, kDesignHeight);
    m_background->locateLogo(tableArea());
    // The width read below follows the current scale, so it is reset first. For a design width of
    // 962 the 1924-wide base gets 0.5; without the reset, the next call would measure 962 and set
    // the scale back to 1.
    m_base->setScale(1);
    m_base->setScale(kDesignWidth / m_base->width());
    m_reserve->setTableArea(tableArea());
    m_reserve->place();
    m_line.geometry().centre();
    redrawLine();
}

void TableMediator::refitRacks() {
    // Notifications can ask for a refit before onRegister has measured the racks.
    if (!m_rackGeometry) return;
    const double w = stoneWidth();
    m_ownRack->refit(*m_rackGeometry, w, tableArea());
    m_opponentRack->refit(*m_rackGeometry, w, tableArea());
}

// --- Racks ---

void TableMediator::listenToGamblers() {
    const auto table = model();
    if (!table) return;
    const auto listen = [this](std::shared_ptr<GamblerVO>& listened, const std::shared_ptr<GamblerVO>& gambler) {
        // Listening again to the same gambler would add a second listener and so a second sprite
        // for one stone. A missing gambler leaves the earlier one listened to.
        if (!gambler || listened == gambler) return;
        if (listened) listened->removeEventListeners(this);
        listened = gambler;
        // A shared pointer captured by the gambler's own listener would keep the gambler alive for
        // good. The raw pointer is used just to tell which gambler it is.
        GamblerVO* raw = gambler.get();
        gambler->addEventListener(GamblerEvent::ADD_STONE, this, [this, raw](platform::Event& e) {
            if (auto* event = dynamic_cast<GamblerEvent*>(&e)) addGamblerStone(raw, event->stone());
        });
    };
    listen(m_listenedOne, table->gamblerOne());
    listen(m_listenedTwo, table->gamblerTwo());
}

void TableMediator::addGamblerStone(GamblerVO* gambler, const StonePtr& stone) {
    const auto table = model();
    if (!table || !stone) return;
    // A gambler counts as the opponent when it is gamblerTwo and not also gamblerOne; anything
    // else goes to the player's own rack.
    const bool opponent = table->gamblerTwo() && gambler == table->gamblerTwo().get() &&
                          !(table->gamblerOne() && gambler == table->gamblerOne().get());
    if (opponent) {
        std::shared_ptr<platform::DisplayObject> sprite;
        if (stone->hiden)
            sprite = platform::art().create(HighlightPlace::BACK_SYMBOL);
        else
            sprite = std::make_shared<DominoStone>(stone, table->stoneStyle());
        // The pip key as name is how onGamblerMoveChange finds the sprite of a model stone in the
        // own rack.
        sprite->setName(LineOfPlay::pipKey(*stone));
        m_opponentRack->append(sprite, kGap);
    } else {
        auto sprite = std::make_shared<DominoStone>(stone, table->stoneStyle());
        sprite->setName(LineOfPlay::pipKey(*stone));
        // Presses on the face's inner parts then arrive at the stone itself.
        sprite->setMouseChildren(false);
        // Reacts only after the next enabling pass.
        sprite->setMouseEnabled(false);
        listenToOwnStone(sprite);
        m_ownRack->append(sprite, kGap);
    }
    refitRacks();
    onResize();
}

void TableMediator::listenToOwnStone(const std::shared_ptr<DominoStone>& sprite) {
    // The sprite owns this listener, so a strong pointer inside it would form a cycle and the
    // sprite would never be freed.
    std::weak_ptr<DominoStone> weak = sprite;
    sprite->addEventListener(platform::eventTypes::mouseDown, this, [this, weak](platform::Event&) {
        if (const auto pressed = weak.lock(); pressed && pressed->mouseEnabled()) onStonePressed(pressed);
    });
}

void TableMediator::onGamblerTwoStonesChange() {
    const auto table = model();
    if (!table) return;
    // A negative count is taken as an empty rack. The rack is then brought to the count from its
    // right end: with 7 backs shown and 5 wanted, the last two go.
    const int wanted = std::max(0, table->gamblerTwoStonesCount());
    while (m_opponentRack->count() < wanted)
        m_opponentRack->append(platform::art().create(HighlightPlace::BACK_SYMBOL), kGap);
    while (m_opponentRack->count() > wanted) m_opponentRack->removeLast();
    refitRacks();
    onResize();
}

void TableMediator::onGamblerMoveChange() {
    const auto table = model();
    if (!table || !table->gamblerOne()) return;
    const GamblerVO& own = *table->gamblerOne();
    const auto& active = table->activeDominoes();
    for (const StonePtr& record : own.stonesList()) {
        if (!record) continue;
        platform::DisplayObject* sprite = m_ownRack->byName(LineOfPlay::pipKey(*record));
        if (!sprite) continue;
        bool enabled = false;
        // Without an active gambler the whole rack is disabled. With one, an empty list of active
        // dominoes and a beginning stone of 6-6 enable 6-6 alone; otherwise a stone is enabled
        // when its pips match an entry of the list.
        if (table->activeGambler()) {
            if (own.beginingStone && active.empty())
                enabled = samePips(*own.beginingStone, *record);
            else
                enabled = std::any_of(active.begin(), active.end(),
                                      [&](const StonePtr& a) { return a && samePips(*a, *record); });
        }
        setStoneEnabled(sprite, enabled);
    }
}

// --- Reserve ---

void TableMediator::reservStonesChange() {
    const auto table = model();
    if (!table) return;
    // Counted before countChanged alters the slots. The comparison chooses the log text alone; the
    // step itself is decided by the grid.
    const int backs = static_cast<int>(m_reserve->reserveSlots().backs().size());
    if (backs < table->reservCount()) {
        diagnostic(QStringLiteral("_reserveStonesCont.numChildren < _tableModel.reservCount = true; adding "
                                  "reserve stones- count:") +
                   QString::number(table->reservCount()));
    } else {
        diagnostic(QStringLiteral("_reserveStonesCont.numChildren < _tableModel.reservCount = false; removing "
                                  "reserve stone- id:") +
                   QString::number(table->reservDominoId()));
    }
    const ReserveGrid::Step step =
        m_reserve->countChanged(table->reservCount(), table->reservDominoId(), table->choosenReservDominos());
    if (step == ReserveGrid::Step::Removed)
        diagnostic(QStringLiteral("stone removed... id:") + QString::number(table->reservDominoId()));
    // Applied after the backs have changed, so that they agree with the model's present need for a
    // draw.
    m_reserve->setActive(table->reserveRequired());
}

void TableMediator::reservStatusChange() {
    const auto table = model();
    if (!table) return;
    const bool required = table->reserveRequired();
    // Switches the taps off before the slide out starts, so a back cannot be drawn while the
    // reserve is leaving.
    m_reserve->setActive(required);
    if (required) {
        m_reserve->slideIn();
        play(&link::Sounds::activateMarketSound);
    } else {
        m_reserve->slideOut();
    }
}

void TableMediator::askForReserve(int slot) {
    diagnostic(m_reserve->reserveSlots().drawRequestLog(slot));
    // Just asks for the stone. The back stays on screen until a reserve change from the model
    // removes it.
    if (m_requests.getDominoFromReserve) m_requests.getDominoFromReserve(slot);
    play(&link::Sounds::clickMarketSound);
}

// --- Input ---

void TableMediator::onStonePressed(const std::shared_ptr<DominoStone>& stone) {
    if (m_selected && m_selected != stone) m_selected->removeEventListeners(this);
    // Drawn over everything while dragged, the other mediator's layers included.
    m_view->setChildIndex(m_ownRack.get(), m_view->numChildren() - 1);
    // Starts each press as a tap; the first mouse move turns it into a drag, and the release picks
    // its target accordingly.
    m_mouseMoved = false;
    removeMarkers();
    m_selected = stone;
    platform::Sprite* row = m_ownRack->row();
    // Must be read before the stone is raised to the top of the row below, since the release uses
    // it to restore both the order and the x position.
    m_oldIndex = row->getChildIndex(stone.get());
    stone->startDrag();
    row->setChildIndex(stone.get(), row->numChildren() - 1);
    stone->addEventListener(platform::eventTypes::mouseMove, this, [this](platform::Event&) { m_mouseMoved = true; });
    stone->addEventListener(platform::eventTypes::mouseUp, this, [this](platform::Event&) { onStoneReleased(); });
    stone->addEventListener(platform::eventTypes::releaseOutside, this,
                            [this](platform::Event&) { onStoneReleased(); });
    // Offering changes the geometry only, so the redraw is needed before the markers can be seen.
    const int offered = m_line.offerPlaces(stone->stoneVO());
    redrawLine();
    if (offered > 0) diagnostic(m_line.lastLog());
}

void TableMediator::onStoneReleased() {
    const Config& config = Config::instance();
    // The selected stone may have left the row before this release, for instance when it was
    // already played. There is then nothing to drop, and no REORDER is sent.
    if (!m_selected || m_selected->parent() != m_ownRack->row()) {
        diagnostic(QStringLiteral("OnMouseUp SelectedStone is Null...UserName=") + config.userName +
                   QStringLiteral(" TableId=") + config.tableId);
        return;
    }
    // Collects a number after each finished step, so that an error's log line shows how far the
    // release got. A trail of "1,2," means that it failed after the target was chosen.
    QString trail;
    try {
        // Holds the stone on its own, so it stays valid whatever happens to m_selected during the
        // play.
        const std::shared_ptr<DominoStone> stone = m_selected;
        stone->removeEventListener(platform::eventTypes::mouseMove, this);
        trail += QStringLiteral("1,");
        const auto table = model();
        // Measured where the line is laid, not where its easing shows it now.
        const QRectF face = (stone->stoneBg() ? stone->stoneBg()->getBounds(m_view) : stone->getBounds(m_view))
                                .translated(m_lineView->shownZoomOffset());
        // A drag goes to the place under the stone's face, while a plain tap leaves the choice to
        // tapTarget(). The face is measured before the drag stops and the stone is moved.
        const LineElement* target =
            m_mouseMoved ? m_line.geometry().dropTarget(face) : m_line.geometry().tapTarget();
        trail += QStringLiteral("2,");
        stone->stopDrag();
        stone->removeEventListener(platform::eventTypes::mouseUp, this);
        stone->removeEventListener(platform::eventTypes::releaseOutside, this);
        platform::Sprite* row = m_ownRack->row();
        // The row may have become shorter during the drag: an old index of 6 in a row that now
        // holds 5 stones becomes 4.
        row->setChildIndex(stone.get(), std::min(m_oldIndex, row->numChildren() - 1));
        trail += QStringLiteral("3,");
        if (target && table && !table->isOpponentDisconnected()) {
            // Copied because playAt removes the markers from the geometry, which would leave the
            // pointer to this element dangling.
            const LineElement chosen = *target;
            playAt(chosen);
            trail += QStringLiteral("4,");
        } else {
            // Reached without a target, without a table model or with the opponent disconnected;
            // the stone glides back to its slot and nothing is sent.
            returnToRow(*stone, m_oldIndex);
            trail += QStringLiteral("5,");
        }
    } catch (const std::exception& error) {
        diagnostic(QStringLiteral("ERROR: Line Log: ") + trail + QString::fromUtf8(error.what()) +
                   QStringLiteral(" "));
    }
    // Also sent after a stone went back or an error was caught.
    sendNotification(AF::REORDER);
}

void TableMediator::onStoneLayerClick(platform::DisplayObject* target) {
    // A tap on a marker plays the stone pressed last there; any tap then takes the markers away.
    for (platform::DisplayObject* at = target; at && at != m_lineView->stoneLayer(); at = at->parent()) {
        // The click may land on a part inside the marker's art, so the loop climbs through the
        // parents until it meets a marker or the stone layer.
        auto* marker = dynamic_cast<HighlightPlace*>(at);
        if (!marker) continue;
        const Config& config = Config::instance();
        diagnostic(QStringLiteral("GOTOTALBE STARTED...UserName=") + config.userName + QStringLiteral(" TableId=") +
                   config.tableId);
        const LineElement* element = m_line.geometry().find(marker->name());
        const auto table = model();
        // The selected stone must still be in the own rack, which rules out one that is already
        // laid or sent.
        if (element && m_selected && m_selected->parent() == m_ownRack->row() && table &&
            !table->isOpponentDisconnected()) {
            try {
                // Copied for the same reason as in onStoneReleased: the element is gone once
                // playAt has removed the markers.
                const LineElement chosen = *element;
                playAt(chosen);
            } catch (const std::exception& error) {
                diagnostic(QStringLiteral("ERROR: Line Log: 1,") + QString::fromUtf8(error.what()) +
                           QStringLiteral(" "));
            }
        }
        break;
    }
    removeMarkers();
}

void TableMediator::playAt(const LineElement& target) {
    const std::shared_ptr<DominoStone> stone = m_selected;
    const auto table = model();
    if (!stone || !table) return;
    const StonePtr record = stone->stoneVO();
    // Noted up front, since the record is prepared differently when it opens the line.
    const bool opening = m_line.line().isEmpty();
    removeMarkers();
    platform::Sprite* row = m_ownRack->row();
    // The index and a copy of the record are saved before the stone leaves the row and its record
    // gets a position and orientation. restoreRefusedPlay needs both as they were.
    if (stone->parent() == row) m_sent = SentPlay{stone, row->getChildIndex(stone.get()), record ? *record : StoneVO{}};
    m_ownRack->remove(stone.get());
    // Takes the press listener away too, so a stone that comes back to the rack has to be listened
    // to again.
    stone->removeEventListeners(this);
    stone->setMouseEnabled(false);
    slideRowIntoPlace();
    refitRacks();
    if (record) {
        // The chosen side and axis go into the shared record, which the model's hand also refers
        // to, so a refusal has to undo them.
        record->position = target.side;
        record->orientation = target.axis;
        LineOfPlay::prepareOpening(*record, opening);
        if (m_requests.gamblerAction) m_requests.gamblerAction(*record);
    }
    // Blocks a second play while the first awaits its answer; the next onGamblerMoveChange enables
    // stones again from the model.
    for (int i = 0; i < row->numChildren(); ++i) setStoneEnabled(row->getChildAt(i), false);
}

void TableMediator::slideRowIntoPlace() {
    platform::Sprite* row = m_ownRack->row();
    // Closes the gap a stone left or opens one for a stone put back. With stones 60 wide, the one
    // at index 3 glides to x 190.5.
    for (int i = 0; i < row->numChildren(); ++i) {
        platform::DisplayObject* rest = row->getChildAt(i);
        platform::TweenVars vars;
        vars.x = i * (rest->width() + kGap);
        vars.owner = m_tweenOwner;
        platform::tweens().to(rest, 0.2, vars);
    }
}

void TableMediator::forgetSentPlay() {
    // From here on a refusal finds nothing to restore.
    m_sent.reset();
}

void TableMediator::restoreRefusedPlay() {
    if (!m_sent) {
        platform::trace("dom", "a refused play without a stone sent; nothing to put back");
        return;
    }
    // Taken out and reset before the checks, so one sent play is restored at most once, even if a
    // second refusal arrives.
    SentPlay sent = std::move(*m_sent);
    m_sent.reset();
    const auto table = model();
    const StonePtr record = sent.stone->stoneVO();
    // Still in hand by the model: the server never took it.
    if (!table || !table->gamblerOne() || !record || !table->gamblerOne()->hasStone(record) ||
        sent.stone->parent()) {
        platform::trace("dom", "a refused play whose stone is no longer in hand; nothing put back");
        return;
    }
    *record = sent.before;
    platform::Sprite* row = m_ownRack->row();
    // The row may have shrunk since the play: a saved index of 6 with 4 stones left becomes 4,
    // which puts the stone at the end.
    const int index = std::clamp(sent.index, 0, row->numChildren());
    // Set directly to its slot, while the stones after it glide aside in slideRowIntoPlace.
    sent.stone->setPosition(index * (sent.stone->width() + kGap), 0);
    row->addChildAt(sent.stone, index);
    // playAt removed the stone's listeners, so without this it could not be pressed again.
    listenToOwnStone(sent.stone);
    slideRowIntoPlace();
    refitRacks();
    platform::trace("dom", QStringLiteral("play refused; stone ") + LineOfPlay::pipKey(*record) +
                               QStringLiteral(" back in the rack"));
    // playAt disabled the sent stone and the rest of the row, so the playable ones are worked out
    // anew.
    onGamblerMoveChange();
}

void TableMediator::returnToRow(DominoStone& stone, int index) {
    platform::TweenVars vars;
    // Aims at the slot's x in row coordinates: index 2 with a stone 60 wide gives 127. The y of 0
    // is the height at which append lays stones.
    vars.x = index * (stone.width() + kGap);
    vars.y = 0;
    vars.owner = m_tweenOwner;
    platform::tweens().to(&stone, 0.1, vars);
}

}  // namespace dom
