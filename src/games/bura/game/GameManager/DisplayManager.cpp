/*
 * Copies values from the shared game and session proxies to the table view, formatting them on the
 * way. Each call looks up the view and the proxy afresh and does nothing when one it needs is
 * absent, so callers may run it with no table open. Nothing here watches the model: after changing
 * a value, the caller has to invoke the matching update.
 */
#include "games/bura/game/GameManager/DisplayManager.h"

#include <cmath>

#include "games/bura/com/Access.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/view/ITableView.h"

namespace bura {

namespace {

QString money(double value) {
    return QString::number(std::isfinite(value) ? value : 0.0, 'f', 2);
}

}  // namespace

void DisplayManager::updateBallance() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (view && game) view->setBalance(money(game->ballance));
}

void DisplayManager::updateStake() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    // The bet shown is twice the stored stake: a stake of 2.5 appears as "5.00".
    if (view && game) view->setBet(money(game->stake * 2));
}

void DisplayManager::updateScoreCount() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (view && game) view->setScoreCount(QString::number(game->scoreCount));
}

void DisplayManager::showRules() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (view && game)
        view->setRulesKey(game->isThreeOfKindEnabled ? QStringLiteral("gameSetting.noTurn")
                                                     : QStringLiteral("gameSetting.turn"));
}

void DisplayManager::showTableID() {
    ITableView* view = Access::tableView();
    const auto session = Access::userSessionProxy();
    if (view && session) view->setTableId(session->tableID);
}

void DisplayManager::updateUsernames() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (view && game) view->setNames(game->player1Name, game->player2Name);
}

void DisplayManager::updateGamblerScores() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (view && game) view->setScores(game->playerScore, game->rivalScore);
}

void DisplayManager::startTimer(bool player) {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    // A positive restoreTime overrides the normal turn length for one start. With restoreTime 12
    // and timer 30, this start runs from 12 and the next from 30, because the field is zeroed
    // below. The early return above leaves it unspent when there is no view.
    const int seconds = game->restoreTime > 0 ? game->restoreTime : game->timer;
    view->startTimer(player, seconds, game->wholeTime);
    game->restoreTime = 0;
}

void DisplayManager::StartPlayerTimer() {
    startTimer(true);
}

void DisplayManager::StartRivalTimer() {
    startTimer(false);
}

void DisplayManager::StopTimers() {
    if (ITableView* view = Access::tableView()) view->resetTimers();
}

void DisplayManager::HideButtons() {
    if (ITableView* view = Access::tableView()) view->hideButtons();
}

void DisplayManager::RestoreButtons() {
    if (ITableView* view = Access::tableView()) view->showCachedButtons();
}

// Clears the scores in the model only; the view keeps the old ones until updateGamblerScores runs.
// scoreCount is left as it is.
void DisplayManager::resetStates() {
    if (const auto game = Access::gameproxy()) {
        game->playerScore = 0;
        game->rivalScore = 0;
    }
}

}  // namespace bura
