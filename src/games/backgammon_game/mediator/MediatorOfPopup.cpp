/*
 * Keeps a table from notification name to a kind of popup, filled once at registration, and drives
 * a single popup window from it. A notification is looked up by name; its kind may run a step
 * before, make or hand back a popup, have it opened over the root, and run a step after. Two
 * popups, the wait list and the match results, are made once and reused, so they can change while
 * closed. The same object lends the server connection a set of hooks, so registration must come
 * before the connection uses them and destruction takes them back.
 */
#include "games/backgammon_game/mediator/MediatorOfPopup.h"

#include <QStringList>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/TableExit.h"
#include "games/backgammon_game/connection/JsonFields.h"
#include "games/backgammon_game/view/popups/PopupOfCreateTable.h"
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"
#include "games/backgammon_game/view/popups/PopupOfMatchResults.h"
#include "games/backgammon_game/view/popups/PopupOfMessageWithCloseButton.h"
#include "games/backgammon_game/view/popups/PopupOfMessages.h"
#include "games/backgammon_game/view/popups/PopupOfPlayAgain.h"
#include "games/backgammon_game/view/popups/PopupOfSurrendingOffer.h"
#include "games/backgammon_game/view/popups/PopupOfSurrendingSettings.h"
#include "games/backgammon_game/view/popups/PopupOfWaiting.h"
#include "games/backgammon_game/view/popups/PopupOfWaitingWithTime.h"
#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"
#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "kit/PopupWindow.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"

namespace bg {

namespace {

// Every name the overlay hears, in the order it lists them.
const QStringList kInterests{notes::POPUP_CREATE_TABLE,
                             notes::POPUP_RECREATE_TABLE,
                             notes::POPUP_SURRENDER_OFFER,
                             notes::POPUP_SURRENDER_SETTINGS,
                             notes::CLOSE_POPUP,
                             notes::POPUP_MATCH_RESULTS,
                             notes::POPUP_MATCH_RESULTS_TOURNAMENTS,
                             notes::POPUP_DOUBLE_OFFER,
                             notes::POPUP_WAITING,
                             notes::POPUP_WAITING2,
                             notes::POPUP_WAIT_LIST,
                             notes::POPUP_WAITING_WITH_TIME,
                             notes::POPUP_ERROR_MESSAGE,
                             notes::POPUP_PLAY_AGAIN,
                             notes::POPUP_TABLE_CREATION_STARTED,
                             notes::POPUP_TABLE_CANCELED,
                             notes::APPLICATION_RESET};

// Looked up on the bus at each call instead of being kept, so callers test the result for null
// before they use it.
std::shared_ptr<ModelOfGame> game() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

// A notification without a text body gives an empty text, so the message popups are still made.
QString textBody(const platform::Notification& notification) {
    return notification.bodyOr(QString());
}

// An offer to be answered: the move clocks leave the opponent's time shown while it is open.
void markOfferOpen(const platform::Notification&) {
    if (const auto model = game()) model->setIsPopupOpened(true);
}

// A member of a finish record, or the fallback when it is missing or of another type.
QString textIn(const link::Json& record, const char* name) {
    // The order of the tests matters: the name is looked up only in an object, and the value is
    // read only once its type is known. A "WonPlayer" sent as a number therefore reads as an empty
    // text.
    return record.is_object() && record.contains(name) && record[name].is_string() ? fields::textOf(record, name)
                                                                                   : QString();
}
double numberIn(const link::Json& record, const char* name, double fallback) {
    // Numbers sent as text are not converted: a "WonAmount" of "12" in quotes gives the fallback,
    // while 12 gives 12.0.
    return record.is_object() && record.contains(name) && record[name].is_number() ? record[name].get<double>()
                                                                                   : fallback;
}
bool flagIn(const link::Json& record, const char* name, bool fallback) {
    return record.is_object() && record.contains(name) && record[name].is_boolean() ? record[name].get<bool>()
                                                                                    : fallback;
}

// Adapts the game's diagnostics to the plain callback that the popup window's settings take, so
// the window needs no knowledge of the sink.
void reportOverlayError(const QString& message, const QString& place) {
    DiagnosticsSink::reportError(message, place);
}

}  // namespace

MediatorOfPopup::MediatorOfPopup(platform::DisplayObjectContainer* root) : platform::Mediator(NAME, root) {
    kit::PopupWindowSettings settings;
    // The tween owner is taken from the settings at construction, so Config's main has to be set
    // before this mediator is made.
    settings.tweenOwner = Config::instance().main;
    settings.reportError = &reportOverlayError;
    m_window = std::make_shared<kit::PopupWindow>(std::move(settings));
}

// The hooks live in the ServerCommunication singleton, which outlives this object, and four of
// them capture this. Left in place, the next wait list message would call into a destroyed
// mediator.
MediatorOfPopup::~MediatorOfPopup() {
    SessionHooks& hooks = ServerCommunication::instance().hooks();
    hooks.stopCountdown = nullptr;
    hooks.waitListExists = nullptr;
    hooks.addWaitListRow = nullptr;
    hooks.removeWaitListRow = nullptr;
    hooks.waitListOfferAmount = nullptr;
}

void MediatorOfPopup::onRegister() {
    // Has to come first: it creates the wait list, which the row hooks below dereference without a
    // test.
    addOwnPopups();
    SessionHooks& hooks = ServerCommunication::instance().hooks();
    hooks.stopCountdown = [] {
        // The countdown is found through its own static instance, so the hook does nothing when
        // there is none.
        if (PopupOfWaitingWithTime* countdown = PopupOfWaitingWithTime::instance()) countdown->stopTimer();
    };
    // Tells that the wait list object has been made, not that it is on the screen. The row hooks
    // work on the same kept grid, so offers can be added or removed while the popup is closed.
    hooks.waitListExists = [this] { return m_waitList != nullptr; };
    hooks.addWaitListRow = [this](const link::Json& offer) { m_waitList->grid()->addRow(offer); };
    hooks.removeWaitListRow = [this](const QString& name) { m_waitList->grid()->removeRowByUserName(name); };
    hooks.waitListOfferAmount = [this] { return m_waitList->grid()->offerAmount(); };
}

QStringList MediatorOfPopup::listNotificationInterests() const {
    return kInterests;
}

void MediatorOfPopup::addPopup(const QString& notificationName, PopupKind kind) {
    m_kinds[notificationName] = std::move(kind);
}

void MediatorOfPopup::addOwnPopups() {
    // Every sender of this notice (a double, a surrender, another match, an offer pending at a
    // rejoin) waits for the opponent's answer, never for the table owner's.
    addPopup(notes::POPUP_WAITING, {[](const platform::Notification&) {
                 return std::make_shared<PopupOfWaiting>(QStringLiteral("words.doubleAnswer"));
             }});
    PopupKind waiting2{[](const platform::Notification&) {
        return std::make_shared<PopupOfWaiting>(QStringLiteral("words.waitingForOpponent2"));
    }};
    // This notice leaves the table undimmed; the other kinds registered here keep the dim.
    waiting2.withDim = false;
    addPopup(notes::POPUP_WAITING2, std::move(waiting2));
    addPopup(notes::POPUP_ERROR_MESSAGE, {[](const platform::Notification& notification) {
                 return std::make_shared<PopupOfMessages>(textBody(notification));
             }});
    addPopup(notes::POPUP_TABLE_CANCELED, {[](const platform::Notification& notification) {
                 const TableCanceledBody body = notification.bodyOr(TableCanceledBody{});
                 return std::make_shared<PopupOfMessageWithCloseButton>(body.text, body.objectToClose);
             }});
    // The braces fill PopupKind in order: make, withDim, before. markOfferOpen is thus the before
    // step, and the model's flag is already set when the popup is constructed.
    addPopup(notes::POPUP_DOUBLE_OFFER, {[](const platform::Notification& notification) {
                                             return std::make_shared<PopupOfDoubleOffer>(notification.bodyOr(false));
                                         },
                                         true, &markOfferOpen});
    addPopup(notes::POPUP_SURRENDER_OFFER, {[](const platform::Notification& notification) {
                                                return std::make_shared<PopupOfSurrendingOffer>(notification.bodyOr(0));
                                            },
                                            true, &markOfferOpen});
    auto* root = viewAs<platform::DisplayObjectContainer>();
    // The stage is read once, here at registration; without a root the list is built with a null
    // stage.
    m_waitList = std::make_shared<ViewOfWaitList>(root ? root->stage() : nullptr);
    // Hands back the same object at each notice, so rows gathered through the hooks are there when
    // the list opens.
    PopupKind waitList{[this](const platform::Notification&) { return m_waitList; }};
    waitList.before = [](const platform::Notification&) {
        // Set before the list opens; closeNotice clears it again.
        if (const auto model = game()) model->setWaitListShown(true);
    };
    addPopup(notes::POPUP_WAIT_LIST, std::move(waitList));
    m_matchResults = std::make_shared<PopupOfMatchResults>();
    PopupKind results{[this](const platform::Notification&) { return m_matchResults; }};
    // Runs once the window has opened the kept popup, and fills it from the finish record. Each
    // missing member has its own fallback: a record with only "WonPlayer" gives an amount of 0,
    // empty player names, both ranks NOT_SHOWN and play again allowed. A notice without a record
    // is treated the same way, as a null record.
    results.after = [this](const platform::Notification& notification) {
        const link::Json record = notification.bodyOr(link::Json());
        m_matchResults->setData(textIn(record, "WonPlayer"), numberIn(record, "WonAmount", 0),
                                textIn(record, "Player1"), textIn(record, "Player2"),
                                static_cast<int>(numberIn(record, "Player1Rank", PopupOfMatchResults::NOT_SHOWN)),
                                static_cast<int>(numberIn(record, "Player2Rank", PopupOfMatchResults::NOT_SHOWN)),
                                flagIn(record, "CanPlayAgain", true));
    };
    addPopup(notes::POPUP_MATCH_RESULTS, std::move(results));
    PopupKind tournament{[this](const platform::Notification&) { return m_matchResults; }};
    // Without a record the popup shows as last drawn.
    tournament.after = [this](const platform::Notification& notification) {
        const link::Json* record = notification.bodyAs<link::Json>();
        if (!record || !record->is_object()) return;
        // Only the three names come from the record here. The amount and both ranks are passed as
        // NOT_SHOWN and play again as false, even if the record carries "WonAmount" or
        // "CanPlayAgain".
        m_matchResults->setData(textIn(*record, "WonPlayer"), PopupOfMatchResults::NOT_SHOWN,
                                textIn(*record, "Player1"), textIn(*record, "Player2"),
                                static_cast<int>(PopupOfMatchResults::NOT_SHOWN),
                                static_cast<int>(PopupOfMatchResults::NOT_SHOWN), false);
    };
    addPopup(notes::POPUP_MATCH_RESULTS_TOURNAMENTS, std::move(tournament));
    // Nothing new is shown: the results on screen tell that the next table is being made.
    PopupKind creation;
    // This kind has no make function, so show() runs this step and then returns at the null popup,
    // leaving the window as it is.
    creation.before = [this](const platform::Notification&) { m_matchResults->tableCreationStarted(); };
    addPopup(notes::POPUP_TABLE_CREATION_STARTED, std::move(creation));
    addPopup(notes::POPUP_CREATE_TABLE,
             {[](const platform::Notification&) { return std::make_shared<PopupOfCreateTable>(); }});
    addPopup(notes::POPUP_RECREATE_TABLE, {[](const platform::Notification& notification) {
                 // The fallback is an empty object, not a JSON null, so the popup receives an
                 // object when the notice has no body.
                 return std::make_shared<PopupOfCreateTable>(notification.bodyOr(link::Json::object()));
             }});
    addPopup(notes::POPUP_SURRENDER_SETTINGS, {[](const platform::Notification&) {
                 return std::make_shared<PopupOfSurrendingSettings>();
             }});
    addPopup(notes::POPUP_PLAY_AGAIN, {[](const platform::Notification& notification) {
                 return std::make_shared<PopupOfPlayAgain>(textBody(notification));
             }});
    addPopup(
        notes::POPUP_WAITING_WITH_TIME, {[this](const platform::Notification& notification) {
            const WaitingWithTimeBody body = notification.bodyOr(WaitingWithTimeBody{});
            PopupOfWaitingWithTime::Hooks hooks;
            // The countdown asks back through this hook whether it is still the one on display,
            // since only the mediator knows the window.
            hooks.isShown = [this](const PopupOfWaitingWithTime& countdown) { return isShown(countdown); };
            // The timer belongs to the mediator, not to the popup: closing the popup does not
            // cancel a scheduled leave, while APPLICATION_RESET does.
            hooks.leaveTableLater = [this](int delayMs) { m_leave.callLater(delayMs, &TableExit::leave); };
            return PopupOfWaitingWithTime::create(body.timeAmount, body.maxTimeAmount, body.message,
                                                  body.currentDisconnected, std::move(hooks));
        }});
}

bool MediatorOfPopup::isShown(const PopupOfWaitingWithTime& countdown) const {
    // During the closing fade the window counts as not showing the countdown. The address
    // comparison makes an older countdown answer false once another popup, even a newer countdown,
    // has taken its place.
    return m_window->isShown() && !m_window->isClosing() && m_window->popup() == &countdown;
}

// Closing and resetting act on what is already there, so they are handled apart; the remaining
// names go through the table of kinds.
void MediatorOfPopup::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    if (name == notes::CLOSE_POPUP) {
        closeNotice(notification);
    } else if (name == notes::APPLICATION_RESET) {
        // The module left the display: nothing scheduled by its popups may act on the next table.
        m_leave.stop();
        // Stopping m_leave cancels only a leave already scheduled; the countdown's own timer is
        // stopped too, so that it cannot go on to ask for a new one.
        if (PopupOfWaitingWithTime* countdown = PopupOfWaitingWithTime::instance()) countdown->stopTimer();
    } else {
        show(name, notification);
    }
}

// The steps run in a fixed order: before, make, open, after, size. A name without a kind is
// ignored, so an interest may be listed with no popup registered for it.
void MediatorOfPopup::show(const QString& name, const platform::Notification& notification) {
    const auto kind = m_kinds.find(name);
    if (kind == m_kinds.end()) return;
    // Runs even if no popup follows, because the test for a null popup or root comes later. Model
    // flags set here therefore change regardless of whether anything opens.
    if (kind->second.before) kind->second.before(notification);
    auto* root = viewAs<platform::DisplayObjectContainer>();
    std::shared_ptr<platform::DisplayObject> popup =
        kind->second.make ? kind->second.make(notification) : nullptr;
    if (!popup || !root) return;
    m_window->openPopup(popup, root, kind->second.withDim);
    // Skipped when nothing was opened, so an after step may count on its popup being in the
    // window.
    if (kind->second.after) kind->second.after(notification);
    // Laid out once drawn: a popup drawn after it is opened (the results) is centred as well.
    if (platform::Stage* stage = root->stage()) m_window->setSize(stage->stageWidth(), stage->stageHeight());
}

void MediatorOfPopup::closeNotice(const platform::Notification& notification) {
    const auto model = game();
    // While the user is disconnected the wait list flag keeps its value, though the window is
    // closed all the same.
    if (model && !model->userHasDisconnected()) model->setWaitListShown(false);
    m_window->closePopup();
    // A body of true asks for the closing to be reported as well, with the notification's type as
    // the message; with false or no body the popup just closes.
    if (notification.bodyOr(false)) DiagnosticsSink::reportMessage(notification.type());
}

}  // namespace bg
