/*
 * Routes game notifications to the right field's view through one static table of names and
 * handlers. The same table yields the list of interests and the dispatch, so a new entry is both
 * subscribed and handled. Some handlers unpack a typed body, others take the present value from
 * the game model, and the on and off notices just set a state. The full table information is the
 * exception: it needs several model values together and has its own method.
 */
#include "games/backgammon_game/mediator/MediatorOfRightField.h"

#include <QStringList>

#include <functional>
#include <map>

#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/connection/TableBodies.h"
#include "games/backgammon_game/controller/PipsBody.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

using Handler = std::function<void(ViewOfRightField&, const platform::Notification&)>;

// Null until the model is registered; the handlers that use it then leave the view as it was.
std::shared_ptr<ModelOfGame> game() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

// The interests in their order, each with its effect.
const std::vector<std::pair<QString, Handler>>& handlers() {
    using N = const platform::Notification&;
    // Built on the first call and shared afterwards. The handlers capture nothing and get the view
    // as an argument, so the table holds no pointer that could outlive a view.
    static const std::vector<std::pair<QString, Handler>> table{
        {notes::ENABLE_ROLL, [](ViewOfRightField& v, N) { v.setRollEnabled(true); }},
        {notes::DISABLE_ROLL, [](ViewOfRightField& v, N) { v.setRollEnabled(false); }},
        {notes::ENABLE_ACCEPT, [](ViewOfRightField& v, N) { v.setAcceptEnabled(true); }},
        {notes::DISABLE_ACCEPT, [](ViewOfRightField& v, N) { v.setAcceptEnabled(false); }},
        {notes::ENABLE_UNDO, [](ViewOfRightField& v, N) { v.setUndoEnabled(true); }},
        {notes::DISABLE_UNDO, [](ViewOfRightField& v, N) { v.setUndoEnabled(false); }},
        {notes::ENABLE_DOUBLE, [](ViewOfRightField& v, N) { v.setDoubleEnabled(true); }},
        {notes::DISABLE_DOUBLE, [](ViewOfRightField& v, N) { v.setDoubleEnabled(false); }},
        {notes::ENABLE_SURRENDER, [](ViewOfRightField& v, N) { v.setSurrenderEnabled(true); }},
        {notes::DISABLE_SURRENDER, [](ViewOfRightField& v, N) { v.setSurrenderEnabled(false); }},
        {notes::HIGHLIGHT_BEAR_PLACE, [](ViewOfRightField& v, N) { v.highlightBearPlace(); }},
        {notes::UNHIGHLIGHT_BEAR_PLACE, [](ViewOfRightField& v, N) { v.unhighlightBearPlace(); }},
        {notes::UPDATE_TIME,
         [](ViewOfRightField& v, N n) {
             // A notice without this body falls back to a default TimeBody, and the view is still
             // updated with it; the other handlers with typed bodies work alike.
             const TimeBody body = n.bodyOr(TimeBody{});
             v.updateUserTime(body.current, body.actionTime, body.ratio, body.time, body.isReset);
         }},
        {notes::UPDATE_PIPS,
         [](ViewOfRightField& v, N n) {
             const PipsBody body = n.bodyOr(PipsBody{});
             v.updateUserPips(body.currnet, body.pips);
         }},
        {notes::UPDATE_RANK,
         [](ViewOfRightField& v, N n) {
             const RankBody body = n.bodyOr(RankBody{});
             v.updateUserRank(body.current, body.rank, body.rankColor);
         }},
        {notes::UPDATE_USER_NAME,
         [](ViewOfRightField& v, N n) {
             const UserNameBody body = n.bodyOr(UserNameBody{});
             v.updateUserName(body.current, body.name);
         }},
        {notes::UPDATE_INFO, {}},  // handled by showTableInfo
        {notes::UPDATE_SCORE,
         [](ViewOfRightField& v, N n) {
             // One body carries both scores, so both sides are updated together: player1Score goes
             // to the side addressed by true, player2Score to the one addressed by false.
             const ScoreBody body = n.bodyOr(ScoreBody{});
             v.updateScore(true, body.player1Score);
             v.updateScore(false, body.player2Score);
         }},
        {notes::UPDATE_BALANCE,
         [](ViewOfRightField& v, N) {
             // The notice is only a signal: its body is ignored and the balance is read from the
             // model, which must be updated before the notice is sent. The match id and stake
             // below follow the same rule.
             if (const auto model = game()) v.setBalance(model->currentUser()->balance());
         }},
        {notes::UPDATE_MATCH_ID,
         [](ViewOfRightField& v, N) {
             if (const auto model = game()) v.setMatchId(model->matchId());
         }},
        {notes::UPDATE_STAKE,
         [](ViewOfRightField& v, N) {
             if (const auto model = game()) v.setStake(model->stake());
         }},
        {notes::UPDATE_DOUBLING_RULES,
         [](ViewOfRightField& v, N n) {
             const DoublingRulesBody body = n.bodyOr(DoublingRulesBody{});
             v.setDoublingRules(body.rules, body.score);
         }},
    };
    return table;
}

}  // namespace

MediatorOfRightField::MediatorOfRightField(ViewOfRightField* view) : platform::Mediator(NAME, view) {}

QStringList MediatorOfRightField::listNotificationInterests() const {
    QStringList names;
    // Includes UPDATE_INFO although its handler is empty; without that entry the notice would not
    // be subscribed to.
    for (const auto& [name, handler] : handlers()) names << name;
    return names;
}

void MediatorOfRightField::handleNotification(const platform::Notification& notification) {
    ViewOfRightField* view = viewAs<ViewOfRightField>();
    if (!view) return;
    // Must be tested before the loop: the entry for this name holds an empty std::function, and
    // calling it would throw std::bad_function_call.
    if (notification.name() == notes::UPDATE_INFO) {
        showTableInfo(*view);
        return;
    }
    // A linear search that stops at the first match, so a second entry with the same name would
    // never run.
    for (const auto& [name, handler] : handlers()) {
        if (name == notification.name()) {
            handler(*view, notification);
            return;
        }
    }
}

// Refreshes the names, ranks and table terms in one go from the model. The first argument of the
// user updates picks the side: true for the current user, false for the opponent.
void MediatorOfRightField::showTableInfo(ViewOfRightField& view) {
    const auto model = game();
    if (!model) return;
    const auto& own = model->currentUser();
    const auto& opponent = model->opponentUser();
    view.updateUserName(true, own->userName());
    view.updateUserName(false, opponent->userName());
    view.updateUserRank(true, own->rank(), own->rankColor());
    view.updateUserRank(false, opponent->rank(), opponent->rankColor());
    // Both conditions are needed to show tournament facts. Stake 0 with a level set shows the
    // level and points; stake 5 with the same level shows the stake and limit, and so does stake 0
    // with an empty level.
    if (model->stake() == 0 && !model->tournamentLevel().isEmpty()) {
        view.updateLevelPoint(model->tournamentLevel(), model->tournamentPoints());
    } else {
        view.setStake(model->stake());
        view.setLimit(model->limit(), model->score());
    }
}

}  // namespace bg
