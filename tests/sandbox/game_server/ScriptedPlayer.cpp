/*
 * Plays one backgammon seat from the client's collected messages and checks the server against its
 * own reckoning. The table event fixes colour and variant, a new roll event leads to roll(), and a
 * dice event leads to play(), which plans a turn, keeps the board it should produce in m_expected
 * and sends the moves. A later step() compares the server's answer with that board. Colour and
 * variant have to be set before the first dice, by the table event or by seatAs().
 */
#include "ScriptedPlayer.h"

#include "backgammon/MoveText.h"
#include "backgammon/SideBoard.h"
#include "backgammon/TurnPlanner.h"
#include "link/codec/JsonFields.h"

namespace sandbox_test {

namespace bg = sandbox::backgammon;
using link::JsonFields;

void ScriptedPlayer::step() {
    // Answers go first because play() overwrites m_expected: the reply to the last move must be
    // compared before dice in the same batch plan the next one.
    checkAnswers();
    const auto& events = m_client.events();
    for (; m_nextEvent < events.size(); ++m_nextEvent) {
        const auto& [code, event] = events[m_nextEvent];
        switch (code) {
            case 6: {  // COMPLETE_TABLE
                const link::Json& table = JsonFields::member(event, "Table");
                // Only 1 means White; any other number gives Black.
                m_colour = JsonFields::integer(JsonFields::member(table, "Color")) == 1 ? bg::Colour::White
                                                                                        : bg::Colour::Black;
                m_variant =
                    static_cast<bg::Variant>(JsonFields::integer(JsonFields::member(table, "GameType")));
                break;
            }
            case 23:  // NEW_ROLL
                if (!beforeRoll || !beforeRoll(event)) roll();
                break;
            case 22:  // DICE_NUMBERS
                play(event);
                break;
            case 28: {  // NEW_BOARD_STATE: the other side's moves
                // The parsed board is not kept, since each dice event brings its own BoardState.
                if (!bg::Board::parse(JsonFields::text(event, "BoardState")))
                    m_problems << QStringLiteral("unreadable board after the opponent's move");
                break;
            }
            case 4:   // FINISH_TABLE
            case 51:  // FINISH_TOURNAMENT_TABLE
                m_finished = true;
                break;
            default:
                break;
        }
    }
}

void ScriptedPlayer::play(const link::Json& dice) {
    const bool current = JsonFields::member(dice, "IsCurrent").is_boolean() && dice["IsCurrent"].get<bool>();
    const bool first =
        JsonFields::member(dice, "IsFirstRoll").is_boolean() && dice["IsFirstRoll"].get<bool>();
    const int count = JsonFields::integer(JsonFields::member(dice, "MovesCount"));
    // Dice are passed over when they are not this player's, when no move is possible, and on a
    // first roll outside the International variant, even if that one is marked current.
    if (!current || (first && m_variant != bg::Variant::International) || count == 0) return;
    const auto board = bg::Board::parse(JsonFields::text(dice, "BoardState"));
    if (!board) {
        m_problems << QStringLiteral("unreadable board with the dice");
        return;
    }
    const int die1 = JsonFields::integer(JsonFields::member(dice, "Dice1"));
    const int die2 = JsonFields::integer(JsonFields::member(dice, "Dice2"));
    const bg::SideBoard side = bg::SideBoard::from(*board, m_colour, m_variant);
    const bg::TurnPlanner planner(side, die1, die2);
    // The planner must agree with the server on the number of steps: if it finds 4 for 3-3 and
    // MovesCount says 2, the problem is noted and nothing is sent. The empty test also guards
    // front() below.
    if (planner.plays().empty() || planner.maxSteps() != count) {
        m_problems << QStringLiteral("MovesCount %1 for %2-%3, expected %4")
                          .arg(count)
                          .arg(die1)
                          .arg(die2)
                          .arg(planner.maxSteps());
        return;
    }
    const auto& chosen = planner.plays().front();
    bg::SideBoard after = side;
    for (const auto& s : chosen) after.apply(s.from, s.to, s.die);
    // Fixed from the legal play even when chooseMoves alters the text, so an altered move that the
    // server accepts shows up as a differing board.
    m_expected = after.toBoard();
    const QString legal = bg::MoveText::playerText(chosen, m_colour, m_variant);
    m_client.sendMoves(chooseMoves ? chooseMoves(legal) : legal);
    ++m_movesSent;
}

void ScriptedPlayer::checkAnswers() {
    const auto& responses = m_client.responses();
    for (; m_nextResponse < responses.size(); ++m_nextResponse) {
        const auto& response = responses[m_nextResponse];
        if (response.code != 9) continue;
        if (response.returnCode != 0) {
            m_problems << QStringLiteral("move refused with %1").arg(response.returnCode);
            continue;
        }
        const QString board = JsonFields::text(response.answer, "BoardState");
        // An accepted move with no expected board is a problem too, reported with "(none)".
        if (!m_expected || board != m_expected->toBoardString())
            m_problems << QStringLiteral("server board %1 differs from the client's %2")
                              .arg(board,
                                   m_expected ? m_expected->toBoardString() : QStringLiteral("(none)"));
    }
}

}  // namespace sandbox_test
