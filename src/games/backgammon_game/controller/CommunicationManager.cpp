/*
 * Replays the moves of a server event one by one on the board, spaced by timers. newAction
 * registers the move command, posts the first move and queues one timer for each step; step posts
 * the next move or, after the last, removes the command and compares the board with the server's
 * position. The move list, index, pending timers and running flag describe the one replay under
 * way. A new event first completes the old replay, while stop drops it.
 */
#include "games/backgammon_game/controller/CommunicationManager.h"

#include "games/backgammon_game/calculations/BoardLayout.h"
#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/controller/IBoardView.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "link/codec/JsonFields.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

void post(const QString& command, const DieStep& move) {
    platform::Facade::getInstance().sendNotification(command,
                                                     MoveBody{move.startingIndex, move.endingIndex, {}, {}});
}

// A text member as the server sends it; a number is read as its decimal text.
std::optional<QString> textMember(const link::Json& event, const char* name) {
    if (!event.is_object() || !event.contains(name)) return std::nullopt;
    const link::Json& value = event[name];
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return std::nullopt;
}

// The mover's colour, a number or a text holding one; 0 when absent or out of range (traced).
int colorOf(const link::Json& event) {
    const link::Json& value = link::JsonFields::member(event, "Color");
    if (value.is_null()) return 0;
    const int color = link::JsonFields::integer(value);
    // The integer reader gives 0 for a real 0 and for a number it cannot use; the second reading
    // tells them apart, so that only the latter is traced.
    if (color == 0 && link::JsonFields::number(value) != 0) {
        platform::trace("bg", QStringLiteral("moves event with an unusable Color: read as 0"));
    }
    return color;
}

}  // namespace

CommunicationManager& CommunicationManager::instance() {
    static CommunicationManager manager{Token{}};
    return manager;
}

// The name is worked out from the status at each call and stored nowhere. Registering, posting and
// removing match only while the status stays the same during a replay.
QString CommunicationManager::replayCommand() {
    return Config::instance().status == Status::GUEST_JOIN ? ControllerOfGameBoard::MAKE_A_MOVE_FOR_GUEST
                                                           : ControllerOfGameBoard::MAKE_A_MOVE_OF_OPPONENT;
}

void CommunicationManager::cancelPending() {
    for (const platform::TimerId id : m_pending) platform::clock().cancel(id);
    m_pending.clear();
}

void CommunicationManager::newAction(const link::Json& event) {
    platform::Facade& bus = platform::Facade::getInstance();
    if (const auto board = bus.retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME)) {
        // Done before the moves are checked, so an event without moves still updates it. A missing
        // colour reads as 0 and therefore gives true.
        board->setIsCurrentForViewer(colorOf(event) != 1);
    }
    const auto movesText = textMember(event, "Moves");
    if (!movesText) {
        platform::trace("bg", QStringLiteral("moves event without a Moves text: nothing replayed"));
        return;
    }
    const std::vector<DieStep> moves = DataStringParser::instance().decomposeActionString(*movesText);
    // An empty list also leaves a replay under way untouched.
    if (moves.empty()) return;

    const QString command = replayCommand();
    // A replay still under way is finished at once: its moves are on the server's board already.
    if (!m_pending.empty()) finishAtOnce(command);

    m_running = true;
    m_moves = moves;
    m_index = 0;
    const auto boardState = textMember(event, "BoardState");
    m_hasBoardState = boardState.has_value();
    m_boardState = boardState.value_or(QString());
    bus.registerCommand<ControllerOfGameBoard>(command);
    post(command, m_moves.front());
    // There are as many timers as moves, though the first move is already posted. With three
    // moves, the timers at one and two delays post the second and third, and the one at three
    // delays ends the replay.
    for (size_t k = 1; k <= m_moves.size(); ++k) {
        m_pending.push_back(
            platform::clock().callLater(static_cast<int>(k) * STEP_DELAY_MS, [this] { step(); }));
    }
}

void CommunicationManager::step() {
    // The delays rise with the queue, so the timer now firing is the front one.
    if (!m_pending.empty()) m_pending.erase(m_pending.begin());
    ++m_index;
    const QString command = replayCommand();
    if (m_index < m_moves.size()) {
        post(command, m_moves[m_index]);
        return;
    }
    m_running = false;
    platform::Facade::getInstance().removeCommand(command);
    if (m_hasBoardState) DataStringParser::instance().compareBoardAlignmentAndRestore(m_boardState);
}

void CommunicationManager::killTweens() {
    // The board view is reached through its mediator.
    const auto mediator = platform::Facade::getInstance().retrieveMediator(notes::MEDIATOR_OF_GAME_BOARD);
    // Without a mediator, or with one that is not a board view, the cast gives null and nothing
    // happens.
    if (auto* view = dynamic_cast<IBoardView*>(mediator.get())) view->killTweens();
}

void CommunicationManager::finishAtOnce(const QString& command) {
    cancelPending();
    platform::Facade& bus = platform::Facade::getInstance();
    // The old replay's own end position, when it came with one; otherwise its remaining moves
    // are applied and the board is laid out anew from the result. Either way the board view
    // rebuilds the position at once, without animation.
    std::optional<QStringList> position;
    if (m_hasBoardState) position = DataStringParser::instance().docomposeBoardAlignmentString(m_boardState);
    if (!position) {
        // The move at the current index is already posted, so the rest starts one later: at index
        // 0 of three moves, the second and third are posted.
        for (size_t i = m_index + 1; i < m_moves.size(); ++i) post(command, m_moves[i]);
        if (const auto board = bus.retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME)) {
            BoardLayout layout{};
            for (int i = 0; i < CheckerBoard::PLACE_COUNT; ++i) {
                const CheckerPlace& place = board->virtualBoard().getCheckerPlaceOn(i);
                layout[static_cast<size_t>(i)] = PlaceContent{place.numCheckers(), place.color()};
            }
            position = toPositionTexts(layout);
        }
    }
    m_index = m_moves.size();
    // Running animations are ended before the position is rebuilt, so they cannot move checkers
    // afterwards.
    killTweens();
    if (position) bus.sendNotification(notes::RESTORE_BOARD_STATE, *position);
}

// Ends a replay without completing it: remaining moves are dropped and no position is sent. The
// command is removed only while a replay runs, since a finished one has removed it already.
void CommunicationManager::stop() {
    cancelPending();
    if (m_running) platform::Facade::getInstance().removeCommand(replayCommand());
    m_running = false;
    m_moves.clear();
    m_index = 0;
    m_hasBoardState = false;
    m_boardState.clear();
    killTweens();
}

// Acts only during a replay. A text that does not decode still stops the timers and animations,
// but sends no position.
void CommunicationManager::resetOpponentMovesAnimation(const QString& boardState) {
    if (!m_running || !platform::Facade::getInstance().hasCommand(replayCommand())) return;
    cancelPending();
    killTweens();
    if (const auto position = DataStringParser::instance().docomposeBoardAlignmentString(boardState)) {
        platform::Facade::getInstance().sendNotification(notes::RESTORE_BOARD_STATE, *position);
    }
}

}  // namespace bg
