/*
 * Decides whether a return code or an event reaches the message box, and in which form. A code
 * becomes a text key through a fixed table and then passes rules about the current window type and
 * a screen switch in progress, while forms go to the box directly. Nothing is cached: box, session
 * and game are looked up on each call, and again when the delayed waiting form is due. The two
 * delayed actions go through the one DelayedReturn instance.
 */
#include "games/bura/game/GameManager/MessageBoxManager.h"

#include <QHash>

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/view/IMessageBox.h"
#include "platform/Trace.h"

namespace bura {

namespace {

// The key points to a string literal, which lives as long as the program, so the raw pointer stays
// valid. The flag decides about the OK button except where showErrorMessage or showError forces it
// on.
struct ErrorText {
    const char* key;
    bool closable;
};

// Built on first use and then shared. Code 51 has no entry, so it ends up as the unknown error
// with OK.
const QHash<int, ErrorText>& errorTable() {
    static const QHash<int, ErrorText> table = {
        {-1, {"errors.conOffline", false}},
        {1, {"errors.DbError", false}},
        {2, {"errors.UnknownSession", false}},
        {3, {"errors.InsuficientBalance", true}},
        {4, {"errors.UnknownError", true}},
        {5, {"errors.BadParameters", true}},
        {6, {"errors.UserIsAlreadyLogedIn", false}},
        {7, {"errors.SystemIsNotAlive", false}},
        {8, {"errors.InvalidRequest", true}},
        {9, {"errors.UserDoesNotExists", false}},
        {10, {"errors.UserNotAuthentificated", false}},
        {11, {"errors.UnknownOperation", true}},
        {12, {"errors.DifferentHandNumber", true}},
        {13, {"errors.UserBlocked", false}},
        {14, {"errors.IncorrectAmount", true}},
        {15, {"errors.DifferentCurrentGambler", true}},
        {16, {"errors.DifferentCurrentAction", true}},
        {17, {"errors.cannotJoinToHisTable", true}},
        {18, {"errors.gamblerHasNotBeenJoinedToLobby", true}},
        {19, {"errors.differentTableID", true}},
        {20, {"errors.hashIncorrect", false}},
        {21, {"errors.requestTransactionCanceled", true}},
        {22, {"errors.requestTransactionCompleted", true}},
        {23, {"errors.requestTransactionExist", true}},
        {24, {"errors.requestTransactionNotExist", true}},
        {25, {"errors.generalError", false}},
        {26, {"errors.invalidCardAmount", true}},
        {27, {"errors.tableCreationLimit", true}},
        {28, {"errors.handFinished", true}},
        {29, {"errors.tableIsActive", true}},
        {30, {"errors.incorrectLimit", true}},
        {31, {"errors.mustBeRejoin", false}},
        {32, {"errors.tableisnotPresent", true}},
        {33, {"errors.gamblerHasNotBeenJoinedToGame", false}},
        {34, {"errors.incorrectUserOrPass", false}},
        {35, {"errors.filed", false}},
        {36, {"errors.NotUniquePayment", false}},
        {37, {"errors.ServiceNotFound", false}},
        {38, {"errors.tournamentIsNotPresent", true}},
        {39, {"errors.TournamentIsActive", false}},
        {40, {"errors.UserIsAlreadyRegistered", false}},
        {41, {"errors.UniqueUserFilter", false}},
        {42, {"errors.UniqueIpFilter", false}},
        {43, {"errors.RegOnTwoTournamentsImpossible", false}},
        {44, {"errors.CannotJoinToTableTwice", false}},
        {45, {"errors.RegistrationFinished", false}},
        {46, {"errors.userNotRegisteredInTournament", true}},
        {47, {"errors.invalidCard", true}},
        {48, {"errors.RegistrationNotOpened", false}},
        {49, {"errors.maxPlayersRegistered", false}},
        {50, {"errors.tournamentDetailAlreadyOpened", false}},
        {52, {"errors.tableCreationTemporaryUnaviable", true}},
        {53, {"errors.CannotConfirmTableTwice", true}},
        {54, {"errors.TableWasCanceled", false}},
        {55, {"errors.impossibleAction", false}},
    };
    return table;
}

const QString kUnknownError = QStringLiteral("errors.UnknownError");

// Without a session the window counts as the lobby, so an error that comes that early follows the
// lobby's rules.
int windowType() {
    const auto session = Access::userSessionProxy();
    return session ? session->windowType : Config::LOBBY;
}

// Without a game proxy no switch is assumed, and messages are shown.
bool viewChanging() {
    const auto game = Access::gameproxy();
    return game && game->isViewChange;
}

// Shows a return code's text, once while it stands (a link that stays down is reported every
// second); a code without a text shows the generic error with OK rather than an empty box that
// blocks the screen.
void showError(int code, bool showOk) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    QString key = MessageBoxManager::parseErrors(code);
    if (key.isEmpty()) {
        platform::trace("bura",
                        QStringLiteral("return code %1 has no text: shown as an unknown error").arg(code));
        key = kUnknownError;
        showOk = true;
    }
    // Compared after the fallback key is chosen, so a repeated code without a text of its own is
    // also shown just once.
    if (box->showsText(key)) return;
    box->showText(key, showOk);
}

}  // namespace

QString MessageBoxManager::parseErrors(int code) {
    // Both calls return the same static table, so the iterator may be compared with that table's
    // end.
    const auto it = errorTable().find(code);
    return it == errorTable().end() ? QString() : QString::fromLatin1(it->key);
}

bool MessageBoxManager::canClose(int code) {
    const auto it = errorTable().find(code);
    // A code without an entry is reported as not closable, yet showError still gives it an OK
    // button when it replaces the text.
    return it != errorTable().end() && it->closable;
}

// The order of the tests matters, as special codes must be settled before the general rules. Code
// 26 in Config::GAME, for example, passes all the special cases, reaches the rule for ordinary
// codes and shows with OK, because its table entry is closable, unless a screen switch is running.
void MessageBoxManager::showErrorMessage(int code) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    const int w = windowType();
    // Set before any code is looked at, so the layout follows the window even when the call shows
    // nothing new.
    box->setVertical(w == Config::LOBBY);
    // A login ends only the offline notice: a form or another text stays.
    if (code == 0) {
        if (box->showsText(parseErrors(-1))) hideMessage();
        return;
    }
    // Code 31 takes down whatever the box shows. Its table text is not displayed on this path.
    if (code == 31) {
        hideMessage();
        return;
    }
    if (code == -1 && showsMatchEndForm()) {
        platform::trace("bura",
                        QStringLiteral("the link dropped after the match: the form stays for its return"));
        return;
    }
    // In the rejoin and tournament windows a code that gets this far shows with OK even if the
    // table marks it as not closable, and even during a screen switch. In the ordinary game window
    // this holds only for code 3.
    if ((code == 3 && w == Config::GAME) || w == Config::GAME_REJOIN || w == Config::TOURNAMENT) {
        showError(code, true);
        return;
    }
    if (code == 50 && w == Config::TOURNAMENT_WINDOW) return;
    // Codes 30 and 50 are held back here. The line further down shows 30 in the lobby only, and 50
    // shows nothing outside the windows handled above.
    if (code != 30 && code != 50) {
        if (!viewChanging()) showError(code, canClose(code));
        return;
    }
    if (code == 30 && w == Config::LOBBY && !viewChanging()) showError(30, true);
}

void MessageBoxManager::show(const QString& key, bool showOk) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    box->showText(key, showOk);
}

void MessageBoxManager::hideMessage() {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    box->hideMessage();
}

void MessageBoxManager::showTextMessage(const QString& key) {
    // The text is dropped and not kept for later, so a caller cannot count on it having been seen.
    if (viewChanging()) return;
    show(key, false);
}

void MessageBoxManager::showWaitingPlayer() {
    if (!Access::messageBox()) return;
    // Game and box are looked up again when the second is over, since either may be gone by then.
    // A rival's name that tableInfo stored in the meantime means nobody is waited for, and the
    // form is left out.
    DelayedReturn::instance().start(DelayedReturn::WAITING_CHECK_DELAY_MS, [] {
        const auto game = Access::gameproxy();
        IMessageBox* box = Access::messageBox();
        if (!game || !box || !game->player2Name.isEmpty()) return;
        box->showWaiting();
    });
}

void MessageBoxManager::showReCreateTableMessage(const link::Json& rematchTable) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    box->showReCreateGame(rematchTable);
}

void MessageBoxManager::showUserLeft(const link::Json& event) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    const int seconds = WireValues::toInt(WireValues::member(event, "disconnectTime"));
    // A negative time would make no countdown, so -5 starts at 0.
    box->showUserLeave(seconds < 0 ? 0 : seconds, QStringLiteral("errors.userLeft"));
}

void MessageBoxManager::hideUserLeft() {
    IMessageBox* box = Access::messageBox();
    // The rival may return while another form stands, so only the countdown itself is taken down.
    if (box && box->shown() == IMessageBox::Shown::UserLeave) box->hideMessage();
}

// These forms ask the player something after the match. The offline notice above and
// MessageManager::userLeft test for them so as not to cover the question.
bool MessageBoxManager::showsMatchEndForm() {
    IMessageBox* box = Access::messageBox();
    if (!box) return false;
    const IMessageBox::Shown shown = box->shown();
    return shown == IMessageBox::Shown::Won || shown == IMessageBox::Shown::ReCreateGame ||
           shown == IMessageBox::Shown::NewGameOffer;
}

bool MessageBoxManager::showsWaitingForm() {
    IMessageBox* box = Access::messageBox();
    if (!box) return false;
    const IMessageBox::Shown shown = box->shown();
    return shown == IMessageBox::Shown::Waiting || shown == IMessageBox::Shown::JoinPending;
}

void MessageBoxManager::showOfferList(const link::Json& applicant) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    box->addPlayerToWaitList(applicant, QStringLiteral("mBox.startGame"));
}

void MessageBoxManager::removePlayerFromWaitList(const QString& userName) {
    if (IMessageBox* box = Access::messageBox()) box->removePlayerByName(userName);
}

void MessageBoxManager::showJoinGameMessage(const link::Json& reply) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    box->showJoinPending(reply);
}

void MessageBoxManager::showWinMessage() {
    IMessageBox* box = Access::messageBox();
    const auto game = Access::gameproxy();
    if (!box || !game) return;
    // Both values come from the game proxy, so MessageManager::finished must have stored the
    // result before this form is asked for.
    box->showWon(game->hasWon, game->timer);
}

void MessageBoxManager::showReJoinGameMessage(const link::Json& rematchTable) {
    IMessageBox* box = Access::messageBox();
    if (!box) return;
    box->showNewGameOffer(rematchTable);
}

void MessageBoxManager::showYouWonMessage() {
    if (!Access::messageBox()) return;
    // While this flag is set MessageManager::userLeft ignores further events. joinGame,
    // joinTournament or reJoinToTable clears it.
    if (const auto game = Access::gameproxy()) game->isUserLeft = true;
    // Calls show directly and not showTextMessage, so the text also appears during a screen
    // switch.
    show(QStringLiteral("mBox.userLeftYouWon"), false);
    DelayedReturn::instance().start(DelayedReturn::CLOSE_DELAY_MS, [] { WindowManager::closeWindow(); });
}

}  // namespace bura
