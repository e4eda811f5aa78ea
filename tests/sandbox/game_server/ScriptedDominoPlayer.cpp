/*
 * Drives one domino seat from the messages its client has collected. step() first applies the
 * unread events in arrival order, then looks through the unread replies for refused stones, and
 * last lets act() send a draw or a stone. Events replace or adjust the hand, the line, the taken
 * slots and the turn flags; act() reads that state and sets m_waiting, which holds back further
 * sends until an event or a retried refusal clears it. Mismatches are gathered in m_problems and
 * do not stop play.
 */
#include "ScriptedDominoPlayer.h"

#include <algorithm>

#include "link/codec/JsonFields.h"

namespace sandbox_test {

using link::Json;
using link::JsonFields;
using sandbox::domino::DominoLine;
using sandbox::domino::Stone;

namespace {

constexpr int kNewGame = 2, kMove = 3, kReserve = 6, kHandFinished = 23, kReconnect = 24, kRefused = 25,
              kDoubleRequest = 28, kLocked = 41, kCloseWindow = 42, kRestore = 212;
constexpr int kGamblerAction = 12, kGetDominoe = 13, kPlayAgain = 17, kDoubleOffer = 18, kDoubleAnswer = 19;

Stone stoneOf(const Json& record) {
    return {JsonFields::integer(JsonFields::member(record, "SideA")),
            JsonFields::integer(JsonFields::member(record, "SideB"))};
}

// Anything but a JSON boolean true reads as false, so a number such as 1 does not set a turn or
// draw flag.
bool flag(const Json& record, const char* key) {
    const Json& value = JsonFields::member(record, key);
    return value.is_boolean() && value.get<bool>();
}

}  // namespace

// Replaces the whole hand; a value that is not an array leaves it empty.
void ScriptedDominoPlayer::readHand(const Json& list) {
    m_hand.clear();
    if (list.is_array())
        for (const Json& each : list) m_hand.push_back(stoneOf(each));
}

// Replays the list from an empty line in list order, since each stone is placed against those
// before it. m_line is assigned only at the end, so a stone that cannot be placed leaves the
// former line in force, while a value that is not an array gives an empty line. A differing
// spinner, neighbour or played side is noted and the replay goes on.
void ScriptedDominoPlayer::readTable(const Json& list) {
    DominoLine line;
    if (list.is_array()) {
        for (const Json& record : list) {
            const Stone stone = stoneOf(JsonFields::member(record, "Domino"));
            const int side = JsonFields::integer(JsonFields::member(record, "PositionSide"));
            const int axis = JsonFields::integer(JsonFields::member(record, "Position"));
            if (const auto why = line.play(stone, side, axis)) {
                m_problems << QStringLiteral("table list does not replay at %1: %2").arg(stone.key(), *why);
                return;
            }
            if (line.stones().back().spinner != flag(record, "IsStartUp"))
                m_problems << QStringLiteral("spinner flag of %1 differs").arg(stone.key());
            const auto& pre = line.stones().back().pre;
            // Both sides must agree on whether there is a neighbour at all, and then on which
            // stone it is. Once the first test has passed, a set pre means that sentPre is an
            // object, so it can be read as a stone.
            const Json& sentPre = JsonFields::member(record, "PreDomino");
            if (pre.has_value() != sentPre.is_object() || (pre && !pre->sameAs(stoneOf(sentPre))))
                m_problems << QStringLiteral("neighbour of %1 differs").arg(stone.key());
            if (line.stones().back().playedSide !=
                JsonFields::integer(JsonFields::member(record, "IsPlaySide")))
                m_problems << QStringLiteral("played side of %1 differs").arg(stone.key());
        }
    }
    m_line = line;
}

void ScriptedDominoPlayer::handle(const DominoClient::Event& event) {
    const Json& data = event.record;
    switch (event.code) {
        // A reconnect is treated just like a new game: hand, line, taken slots and both turn flags
        // are rebuilt from the record, and any outstanding wait is dropped. m_finished keeps its
        // value.
        case kNewGame:
        case kReconnect:
            m_matchOver = false;
            m_waiting = false;
            readHand(JsonFields::member(data, "68"));
            readTable(JsonFields::member(data, "80"));
            m_takenSlots.clear();
            if (JsonFields::member(data, "126").is_array())
                for (const Json& slot : data["126"]) m_takenSlots.push_back(JsonFields::integer(slot));
            m_myTurn = flag(data, "84");
            m_mustDraw = flag(data, "83");
            return;
        case kMove: {
            const Json& list = JsonFields::member(data, "80");
            // An empty list keeps the present line here, whereas a new game or reconnect would
            // clear it.
            if (list.is_array() && !list.empty()) readTable(list);
            m_myTurn = flag(data, "84");
            m_mustDraw = flag(data, "83");
            m_waiting = false;
            return;
        }
        case kReserve: {
            // The slot counts as taken in either case, but only a record with a stone object under
            // "50" extends this hand, renews the draw flag and ends the wait.
            m_takenSlots.push_back(JsonFields::integer(JsonFields::member(data, "126")));
            if (JsonFields::member(data, "50").is_object()) {
                m_hand.push_back(stoneOf(data["50"]));
                m_mustDraw = flag(data, "83");
                m_waiting = false;
            }
            return;
        }
        // The turn is set here without reading a flag from the record, so act() can send again at
        // the end of the same step().
        case kRestore:
            ++m_refusals;
            readHand(JsonFields::member(data, "68"));
            m_myTurn = true;
            m_waiting = false;
            return;
        case kLocked:
            ++m_blocked;
            return;
        case kHandFinished:
            ++m_handsEnded;
            m_myTurn = false;
            m_waiting = false;
            // A nonzero "31" ends the match and not just the hand. With playAgain unset nothing is
            // sent and the player finishes; with false it answers and finishes; with true it
            // answers and stays idle, since m_matchOver blocks act() until a new game or reconnect
            // clears it.
            if (JsonFields::number(JsonFields::member(data, "31")) != 0) {
                m_matchOver = true;
                if (!playAgain) {
                    m_finished = true;
                } else {
                    m_client.send(kPlayAgain, Json{{"8", ""}, {"37", *playAgain}, {"44", ""}});
                    if (!*playAgain) m_finished = true;
                }
            }
            return;
        case kDoubleRequest:
            m_client.send(kDoubleAnswer, Json{{"37", true}, {"111", false}, {"114", 0}});
            return;
        case kRefused:
        case kCloseWindow:
            m_finished = true;
            return;
        default:
            return;
    }
}

void ScriptedDominoPlayer::step() {
    const auto& events = m_client.events();
    while (m_nextEvent < events.size()) handle(events[m_nextEvent++]);
    const auto& responses = m_client.responses();
    for (; m_nextResponse < responses.size(); ++m_nextResponse) {
        const DominoClient::Response& answer = responses[m_nextResponse];
        if (answer.code != kGamblerAction) continue;
        // Without retryOnReplyCode a nonzero code is passed over, and m_waiting stays set until an
        // event clears it. With it, the stone returns to the hand and the wait ends, so act()
        // below can send again.
        if (answer.returnCode == 0 || !retryOnReplyCode || !m_sent) {
            m_sent.reset();
            continue;
        }
        ++m_codeRefusals;
        m_refusalCodes << answer.returnCode;
        m_hand.push_back(*m_sent);
        m_sent.reset();
        m_waiting = false;
    }
    act();
}

void ScriptedDominoPlayer::act() {
    if (!m_myTurn || m_waiting || m_matchOver || m_finished) return;
    if (m_mustDraw) {
        // Tries slots 0 to 13 from the lowest: with 0, 1 and 3 taken, it asks for slot 2. The slot
        // is not marked here but when the kReserve event arrives.
        for (int slot = 0; slot < 14; ++slot)
            if (std::find(m_takenSlots.begin(), m_takenSlots.end(), slot) == m_takenSlots.end()) {
                m_client.send(kGetDominoe, Json{{"44", ""}, {"126", slot}});
                ++m_draws;
                m_waiting = true;
                return;
            }
        m_problems << QStringLiteral("told to draw from an empty reserve");
        // Nothing was sent, yet the wait is set so that the problem is noted once and not again at
        // each step(). The end of act() does the same when no stone fits.
        m_waiting = true;
        return;
    }
    if (offerDouble) {
        offerDouble = false;
        m_client.send(kDoubleOffer, Json{{"44", ""}, {"114", 2}});
    }
    for (const Stone& held : m_hand) {
        const auto moves = m_line.movesFor(held);
        if (moves.empty()) continue;
        auto [stone, move] = choose ? choose(held, moves.front()) : std::pair{held, moves.front()};
        // The opening stone goes with its smaller pip as side A, as the table sends it.
        if (m_line.empty() && stone.b < stone.a) std::swap(stone.a, stone.b);
        m_client.send(kGamblerAction, Json{{"50", Json{{"SideA", stone.a}, {"SideB", stone.b}}},
                                           {"44", ""},
                                           {"48", move.axis},
                                           {"49", move.side}});
        ++m_stonesSent;
        m_waiting = true;
        // Looks for the stone actually sent, which choose may have changed from held. One that is
        // not in the hand leaves the hand and m_sent untouched.
        const auto it =
            std::find_if(m_hand.begin(), m_hand.end(), [&](const Stone& s) { return s.sameAs(stone); });
        if (it != m_hand.end()) {
            m_sent = *it;
            m_hand.erase(it);
        }
        // The erase above may have invalidated the loop's iterators over m_hand, so the loop must
        // not go on.
        return;
    }
    m_problems << QStringLiteral("told to play without a stone that fits");
    m_waiting = true;
}

}  // namespace sandbox_test
