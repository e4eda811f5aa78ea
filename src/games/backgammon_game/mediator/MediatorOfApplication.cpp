/*
 * Builds the table screen's display tree and refits it to the stage. registerFor unwraps the root
 * and puts the mediator on the bus; the constructor creates the views, and onRegister attaches
 * them, takes the height ratio, starts following the stage and then registers the other mediators.
 * From then on each resize event leads to applyLayout. A reset notification stops the following,
 * and a loaded-again notification resumes it with a fresh layout.
 */
#include "games/backgammon_game/mediator/MediatorOfApplication.h"

#include <QStringList>

#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfBackground.h"
#include "games/backgammon_game/mediator/MediatorOfButtons.h"
#include "games/backgammon_game/mediator/MediatorOfGameBoard.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/mediator/MediatorOfRightField.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/view/ViewOfBackground.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace bg {

namespace {
// The right field's right edge stands this far beyond the board's tray hit areas.
constexpr double kRightFieldOverhang = 16;
}  // namespace

MediatorOfApplication::MediatorOfApplication(platform::DisplayObjectContainer* root)
    : platform::Mediator(NAME, root),
      m_root(root),
      m_container(std::make_shared<platform::Sprite>()),
      m_background(std::make_shared<ViewOfBackground>()),
      m_board(std::make_shared<ViewOfGameBoard>()) {
    // The right field takes its height from the board, so the board has to be created first.
    m_rightField = std::make_shared<ViewOfRightField>(m_board->height());
}

MediatorOfApplication::~MediatorOfApplication() {
    // The resize listener captures this, so it must be off the stage before the object is gone.
    followStage(false);
}

// any_cast matches the exact pointer type only, so a DisplayObject* and a DisplayObjectContainer*
// need separate attempts. A null pointer, an object that yields no container or a body of another
// type registers nothing.
void MediatorOfApplication::registerFor(const std::any& root) {
    platform::DisplayObjectContainer* container = nullptr;
    if (const auto* object = std::any_cast<platform::DisplayObject*>(&root)) {
        container = *object ? (*object)->asContainer() : nullptr;
    } else if (const auto* direct = std::any_cast<platform::DisplayObjectContainer*>(&root)) {
        container = *direct;
    }
    if (!container) return;
    platform::Facade::getInstance().registerMediator(std::make_shared<MediatorOfApplication>(container));
}

void MediatorOfApplication::onRegister() {
    m_root->addChild(m_background);
    m_container->addChild(m_rightField);
    m_container->addChild(m_board);
    // With the board at x 0 and 1000 wide and a right field 300 wide, x is 0 + 1000 - 300 + 16 =
    // 716, which puts the right edge at 1016. The right field was added first, so the board is
    // drawn over the part they share.
    m_rightField->setPosition(m_board->x() + m_board->width() - m_rightField->width() + kRightFieldOverhang,
                              m_board->y());
    m_root->addChild(m_container);
    // Taken once, before the first applyLayout, which needs it and is also the first to scale the
    // container. Contents 972 high give 0.9, so a wide stage is filled to 90 percent of its
    // height.
    m_heightRatio = m_container->height() / DESIGN_HEIGHT;
    followStage(true);
    applyLayout();
    if (platform::Stage* stage = m_root->stage()) {
        stage->setAlign(QStringLiteral("TL"));
        stage->setScaleMode(platform::Stage::ScaleMode::NoScale);
    }

    platform::Facade& bus = facade();
    // The background and right field mediators get raw pointers to views that this object owns, so
    // they must not use them after it is destroyed. The board's mediator shares ownership instead.
    bus.registerMediator(std::make_shared<MediatorOfBackground>(m_background.get()));
    bus.registerMediator(std::make_shared<MediatorOfGameBoard>(m_board));
    bus.registerMediator(std::make_shared<MediatorOfPopup>(m_root));
    bus.registerMediator(std::make_shared<MediatorOfRightField>(m_rightField.get()));
    bus.registerMediator(std::make_shared<MediatorOfButtons>());
}

QStringList MediatorOfApplication::listNotificationInterests() const {
    return {notes::APPLICATION_FULL_SCREEN_CLICKED, notes::APPLICATION_INFO_VIEW_UPDATE,
            notes::APPLICATION_RESET, notes::APPLICATION_LOADED_AGAIN};
}

void MediatorOfApplication::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    if (name == notes::APPLICATION_RESET) {
        followStage(false);
    } else if (name == notes::APPLICATION_LOADED_AGAIN) {
        // Without a stage the request is dropped before followStage, which leaves the present
        // following state unchanged.
        if (!m_root->stage()) return;
        followStage(true);
        applyLayout();
    } else if (name == notes::APPLICATION_FULL_SCREEN_CLICKED) {
        if (platform::Stage* stage = m_root->stage()) {
            stage->setDisplayState(stage->displayState() == platform::Stage::DisplayState::Normal
                                       ? platform::Stage::DisplayState::FullScreen
                                       : platform::Stage::DisplayState::Normal);
        }
    }
}

// The old listener is removed before a new one is added, so repeated calls with true never stack
// listeners, and a move to another stage leaves none behind. The weak life token shows whether the
// remembered stage still exists; if it has expired, the raw pointer is only cleared, not used.
// With true but no stage, nothing is followed.
void MediatorOfApplication::followStage(bool on) {
    if (m_stage && !m_stageLife.expired()) m_stage->removeEventListener(platform::eventTypes::resize, this);
    m_stage = nullptr;
    if (!on) return;
    platform::Stage* stage = m_root->stage();
    if (!stage) return;
    stage->addEventListener(platform::eventTypes::resize, this, [this](platform::Event&) { applyLayout(); });
    m_stage = stage;
    m_stageLife = stage->lifeToken();
}

// Example with xOffset 0, contents of 1800 x 1080 and a height ratio of 1: a 2560 x 1080 stage has
// proportion 2.37, above 1.78, so the scale is 1080 / 1080 = 1 and x is (2560 - 1800) / 2 = 380. A
// 900 x 1080 stage has 0.83, so the scale is 900 / 1800 = 0.5 and y is (1080 - 540) / 2 = 270.
void MediatorOfApplication::applyLayout() {
    platform::Stage* stage = m_root->stage();
    if (!stage) return;
    const double xOffset = Config::instance().xOffset;
    const double stageHeight = stage->stageHeight();
    const double W = stage->stageWidth() - xOffset;
    // An empty or negative area keeps the previous layout; this also protects the division by
    // stageHeight below.
    if (W <= 0 || stageHeight <= 0) return;
    // Width and height include the current scale, so it is reset before measuring. Otherwise each
    // resize would build on the result of the last one.
    m_container->setScale(1);
    const double unscaledWidth = m_container->width();
    const double unscaledHeight = m_container->height();
    if (unscaledWidth <= 0 || unscaledHeight <= 0) return;
    // Equal proportions count as wide.
    const double scale = W / stageHeight >= (DESIGN_WIDTH - xOffset) / DESIGN_HEIGHT
                             ? stageHeight * m_heightRatio / unscaledHeight
                             : W / unscaledWidth;
    m_container->setScale(scale);
    m_container->setPosition((W - m_container->width()) / 2, (stageHeight - m_container->height()) / 2);
    // The background is a child of the root, not of the scaled container, so it is sized directly
    // and may lose its proportions.
    m_background->setWidth(W);
    m_background->setHeight(stageHeight);
}

}  // namespace bg
