/*
 * Builds the full-screen tab for creating a table, stacks its controls for a given width and turns
 * a tap on the create button into a server request. The constructor wires the controls and ends
 * with a first layout. From then on the owner sizes the tab with resizeWidth, then scaleWidth to
 * shrink it, and resizeHeight for the background. Positions are in the container's own
 * coordinates, so the container's scale shrinks the controls as one. clear() empties the pointers,
 * and m_cleared makes the sizing methods return before they would touch them.
 */
#include "games/backgammon_lobby/view/CreateTableTab.h"

#include <exception>
#include <limits>

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/LimitBounds.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/Header.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "kit/CreateTableForm.h"
#include "kit/RadioController.h"
#include "kit/ViewOfTerms.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "kit/datagrid/OrangeButton.h"
#include "link/widgets/Tunner.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bglobby {

namespace {
// Same as the starting value of m_width, so the header's first width and the constructor's layout
// agree before the owner sends a real size.
constexpr double kDesignWidth = 1080;

// Looks the lobby model up on each call, so the result is the figure of the moment. Without a
// model it is NaN, which fails ordered comparisons, so it can't pass for a real amount in a range
// test.
double fromModel(double (ModelOfLobby::*field)() const) {
    const auto lobby = LobbySession::model();
    return lobby ? ((*lobby).*field)() : std::numeric_limits<double>::quiet_NaN();
}
}  // namespace

CreateTableTab::CreateTableTab() {
    m_back = platform::art().create(QStringLiteral("VisualOfMainBack"));
    addChild(m_back);
    m_container = std::make_shared<platform::Sprite>();
    m_container->setY(10);
    addChild(m_container);

    m_header = std::make_shared<Header>(kDesignWidth - 40, QStringLiteral("Create Table"));
    m_container->addChild(m_header);
    m_header->backButton()->addEventListener(platform::eventTypes::click, this, [](platform::Event&) {
        platform::Facade::getInstance().sendNotification(CLOSE_CREATE_TABLE_TAB);
    });

    kit::CreateTableFormSettings settings;
    settings.texts = &LobbyLook::texts();
    settings.bar = LobbyLook::bar();
    settings.captionFontSize = 53;
    settings.termScale = 1;
    settings.terms.fillCaption = true;
    // The limits go in as functions, not numbers: the form reads the model when it asks, even if
    // the model came or changed after the tab was built.
    settings.startingBet = [] { return fromModel(&ModelOfLobby::startingBet); };
    settings.maxLimit = [] { return fromModel(&ModelOfLobby::maxLimit); };
    settings.seriesBound = [](double stake) { return LimitBounds::getSeriesBoundByMoneyBound(stake); };
    m_form = std::make_shared<kit::CreateTableForm>(std::move(settings));
    m_container->addChild(m_form);

    m_create =
        std::make_shared<kit::OrangeButton>(LobbyLook::orangeButton(), QStringLiteral("words.createTable"));
    // The tab is the listener's key here and on the back button; clear() removes both listeners by
    // the same key.
    m_create->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { create(); });
    m_container->addChild(m_create);
    layout();
}

CreateTableTab::~CreateTableTab() = default;

// Values are read from the form at the tap, after the popup notification has gone out. An
// exception derived from std::exception in one of these steps is traced and ends the attempt, so
// it doesn't escape into the event dispatch; if collect() throws, no request is sent.
void CreateTableTab::create() {
    try {
        platform::Facade::getInstance().sendNotification(Notifications::ACTION_CLOSE_POPUP);
        const kit::CreateTableForm::Values v = m_form->collect();
        const Config& config = Config::instance();
        // The session drops it while the balance is below the stake; the tab stays open either way.
        ServerCommunication::instance().createTable(config.operatorId, v.gameType, v.stake, v.limit, false,
                                                    v.timeTypeId, false, v.tableTypeId, config.userName,
                                                    v.rules, v.score);
    } catch (const std::exception& error) {
        platform::trace("bglobby", QStringLiteral("create-table tab: ") + QString::fromUtf8(error.what()));
    }
}

// Works from top to bottom, each control taking its y from the bottom of the one above, so the
// order of the calls matters. A header 100 high at y 0 puts the next control at 0 + 100 + 20 =
// 120.
void CreateTableTab::layout() {
    if (m_cleared) return;
    kit::CreateTableForm& f = *m_form;
    auto below = [](const platform::DisplayObject& above, double gap) {
        return above.y() + above.height() + gap;
    };
    m_header->setPosition(20, 0);
    f.kind()->setPosition(0, below(*m_header, 20));
    f.variant()->setPosition(0, below(*f.kind(), 20));
    f.stakeCaption()->setPosition(20, below(*f.variant(), 20));
    f.stake()->setPosition(20, below(*f.stakeCaption(), 5));
    f.limitCaption()->setPosition(20, below(*f.stake(), 20));
    f.limit()->setPosition(20, below(*f.limitCaption(), 5));
    f.timeType()->setPosition(20, below(*f.limit(), 40));
    const double termsY = below(*f.timeType(), 20);
    kit::ViewOfTerms* d = f.term('d');
    kit::ViewOfTerms* b = f.term('b');
    kit::ViewOfTerms* j = f.term('j');
    kit::ViewOfTerms* c = f.term('c');
    // The row spans the width the controls were laid out for, whatever the container's scale.
    d->setPosition(20, termsY);
    j->setPosition(m_width - 40 - j->width(), termsY);
    // The free space between the left and right terms, halved around the middle one. With m_width
    // 1080, d 200 wide and j 240 wide, j starts at 800 and d ends at 220, leaving 580; a b 180
    // wide then starts at 220 + 200 = 420.
    const double between = j->x() - (d->x() + d->width());
    b->setPosition(d->x() + d->width() + (between - b->width()) / 2, termsY);
    // Lines up the right edges of c and j, so j has to be placed first.
    c->setPosition(j->x() + j->width() - c->width(), termsY);
    m_create->setPosition(20, termsY + d->height() + 100);
}

void CreateTableTab::resizeWidth(double v) {
    if (m_cleared) return;
    m_width = v;
    m_back->setWidth(v);
    m_header->resizeWidth(v - 40);
    m_form->kind()->resizeWidth(v);
    m_form->variant()->resizeWidth(v);
    m_form->stake()->resizeWidth(v - 40);
    m_form->limit()->resizeWidth(v - 40);
    m_form->timeType()->resizeWidth(v - 40);
    m_create->resizeWidth(v - 40);
    // Undoes an earlier scaleWidth. That method multiplies the current y, so without this reset a
    // second pass at 0.5 would take the offset from 5 to 2.5 instead of from 10 to 5.
    m_container->setScale(1);
    m_container->setY(10);
    layout();
}

// Meant to follow resizeWidth, which leaves the container at scale 1 and y 10; the offset shrinks
// along with the controls.
void CreateTableTab::scaleWidth(double s, double) {
    if (m_cleared) return;
    m_container->setScale(s);
    m_container->setY(m_container->y() * s);
    layout();
}

void CreateTableTab::resizeHeight(double h) {
    if (m_cleared) return;
    m_back->setHeight(h);
}

void CreateTableTab::clear() {
    if (m_cleared) return;
    // Set before the teardown starts, so a sizing call that arrives during it, or a second
    // clear(), does nothing.
    m_cleared = true;
    m_header->backButton()->removeEventListeners(this);
    m_create->removeEventListeners(this);
    m_header->clear();
    m_form->clear();
    m_create->clear();
    link::Tunner::clearAllOf(this);
    // The pointers are given up last because the calls above still go through them.
    m_header.reset();
    m_form.reset();
    m_create.reset();
    m_container.reset();
    m_back.reset();
}

}  // namespace bglobby
