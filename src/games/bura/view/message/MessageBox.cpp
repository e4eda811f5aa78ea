/*
 * Drives one message window that shows a text, a form, the leave countdown or the wait list, and
 * records in m_shown which of them was put up last. Forms go through showView(), which clears the
 * old text, stops the countdowns and only then swaps the content; the caller fills the form
 * afterwards. The wait list has its own path, because its rows outlast other content and it can
 * hide the window by itself. So shown() checks the window and the list as well as m_shown.
 */
#include "games/bura/view/message/MessageBox.h"

#include "games/bura/game/model/WireValues.h"
#include "games/bura/view/TimerObject.h"
#include "games/bura/view/forms/JoinPending.h"
#include "games/bura/view/forms/NewGameOffer.h"
#include "games/bura/view/forms/ReCreateGame.h"
#include "games/bura/view/forms/WaitForSecondPlayer.h"
#include "games/bura/view/forms/WaitList.h"
#include "games/bura/view/forms/YouWonNewHand.h"
#include "kit/lobbyview/MessageWindow.h"
#include "platform/Trace.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

namespace bura {

namespace {
constexpr double kWaitListHeight = 100;
}

// The initialisers rely on the members' declaration order: the window and the forms are built from
// m_settings, the box's own copy, and the wait list needs the window.
MessageBox::MessageBox(const kit::LobbyKitSettings& settings)
    : m_settings(settings),
      m_window(std::make_shared<kit::MessageWindow>(m_settings, [this] { onOkClick(); })),
      m_leaveTimer(std::make_shared<TimerObject>()),
      m_waitList(std::make_shared<WaitList>(*m_window)),
      m_waiting(std::make_shared<WaitForSecondPlayer>(m_settings)),
      m_won(std::make_shared<YouWonNewHand>(m_settings)),
      m_joinPending(std::make_shared<JoinPending>(m_settings)),
      m_reCreate(std::make_shared<ReCreateGame>(m_settings, [this] { hideMessage(); })),
      m_newGameOffer(std::make_shared<NewGameOffer>(m_settings)) {
    // The window remembers the box as its parent and comes back to it at each show.
    addChild(m_window);
    // The handler is looked up at each click, so it can be set or replaced after construction. It
    // gets the position in stage coordinates.
    m_window->blocker()->addEventListener(platform::eventTypes::click, this, [this](platform::Event& event) {
        const auto* mouse = dynamic_cast<platform::MouseEvent*>(&event);
        if (mouse && m_passThrough) m_passThrough(QPointF(mouse->stageX(), mouse->stageY()));
    });
    m_window->hideWindow(false);
}

// The listener captures this, and the window is shared, so its blocker could outlast the box.
MessageBox::~MessageBox() {
    m_window->blocker()->removeEventListeners(this);
}

void MessageBox::resize(double absoluteWidth, double width, double height) {
    m_window->resize(absoluteWidth, width, height);
}

void MessageBox::setVertical(bool portrait) {
    m_vertical = portrait;
    m_window->viewBox()->setRotation(portrait ? -90 : 0);
    m_window->resize();
}

void MessageBox::showText(const QString& key, bool showOk) {
    m_window->showWindow(true, showOk, true);
    m_window->setMessage(key);
    m_text = key;
    m_shown = Shown::Text;
}

void MessageBox::hideMessage() {
    // The state is reset before the fade starts, so shown() and showsText() report nothing at
    // once, even while the window is still fading.
    m_text.clear();
    m_shown = Shown::Nothing;
    stopCountdowns();
    m_window->hideWindow(true);
}

IMessageBox::Shown MessageBox::shown() const {
    // The wait list hides the window itself when it runs empty.
    if (!m_window->isShown()) return Shown::Nothing;
    if (m_shown == Shown::WaitList && !m_waitList->isShown()) return Shown::Nothing;
    return m_shown;
}

// The forms are kept while out of view, so their countdowns have to be stopped explicitly when the
// content changes or the box hides.
void MessageBox::stopCountdowns() {
    m_leaveTimer->stopTimer(false);
    m_won->countdown().stopTimer(false);
    m_reCreate->countdown().stopTimer(false);
    m_newGameOffer->countdown().stopTimer(false);
}

bool MessageBox::showsText(const QString& key) const {
    // m_text is empty whenever a form or the wait list is up, so without the first test an empty
    // key would match them.
    return !key.isEmpty() && m_text == key && m_window->isShown();
}

void MessageBox::showView(std::shared_ptr<platform::DisplayObject> view, Shown what, const QString& title) {
    m_text.clear();
    stopCountdowns();
    m_shown = what;
    m_window->showWindow(true, false, true);
    m_window->setView(std::move(view), title, false);
}

void MessageBox::showWaiting() {
    // An ask can come before the waiting form: the form must not cover the askers, who are
    // answered from the list.
    if (!m_waitList->gridItems().empty()) {
        platform::trace(
            "bura", QStringLiteral("players ask to join: the wait list stays in place of the waiting form"));
        // A list that is already up is left alone, without showing the window again.
        if (!m_waitList->isShown()) showWaitList();
        return;
    }
    showView(m_waiting, Shown::Waiting);
}

void MessageBox::showWon(int hasWon, int seconds) {
    showView(m_won, Shown::Won);
    // Must follow showView(), which stops all the countdowns and would stop the one started here.
    // The other forms and the leave timer keep the same order.
    m_won->update(hasWon, seconds);
}

void MessageBox::showReCreateGame(const link::Json& rematchTable) {
    showView(m_reCreate, Shown::ReCreateGame);
    m_reCreate->update(rematchTable);
}

void MessageBox::showNewGameOffer(const link::Json& rematchTable) {
    showView(m_newGameOffer, Shown::NewGameOffer);
    m_newGameOffer->show(rematchTable);
}

void MessageBox::showUserLeave(int seconds, const QString& titleKey) {
    showView(m_leaveTimer, Shown::UserLeave, titleKey);
    m_leaveTimer->startTimer(seconds, seconds);
}

void MessageBox::setLeaveJoinPending(std::function<void()> leave) {
    m_joinPending->setOnLeave(std::move(leave));
}

void MessageBox::showJoinPending(const link::Json& reply) {
    showView(m_joinPending, Shown::JoinPending);
    m_joinPending->showJoinPending(reply);
}

void MessageBox::addPlayerToWaitList(const link::Json& applicant, const QString& titleKey) {
    // Rows are answered and withdrawn by user name, so an applicant without one gets no row, and
    // the window and its title stay as they were.
    if (WireValues::toText(WireValues::member(applicant, "UserName")).isEmpty()) {
        platform::trace("bura", QStringLiteral("a join request without a user name: not listed"));
        return;
    }
    m_waitListTitle = titleKey;
    // The list goes up before the row is added, so that WaitList::addObject() finds itself shown
    // and resizes the window around the new row.
    showWaitList();
    m_waitList->addObject(applicant);
}

void MessageBox::showWaitList() {
    m_text.clear();
    m_shown = Shown::WaitList;
    m_window->showWindow(true, false, true);
    m_waitList->resize(0, m_window->viewBoxWidth(), kWaitListHeight);
    // The title is the one kept from the last ask, so showWaiting() can bring the list back
    // without being given a title.
    m_window->setView(m_waitList, m_waitListTitle, false);
}

void MessageBox::removePlayerByName(const QString& userName) {
    m_waitList->removePlayerByName(userName);
}

void MessageBox::clearWaitList() {
    // Only a list on display takes the window with it; any other content stays up while the rows
    // are cleared.
    const bool shown = m_waitList->isShown();
    m_waitList->clearGrid();
    if (shown) hideMessage();
}

}  // namespace bura
