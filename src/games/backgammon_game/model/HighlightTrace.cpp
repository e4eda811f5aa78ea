/*
 * Turns the kept state of one highlight computation into a single line of text. The end that was
 * reached picks the form: three of them return a short text at once. A finished walk is run again
 * through HighlightWalk, with the kept answers standing in for the rules, and each reported step
 * appends its piece to the same string.
 */
#include "games/backgammon_game/model/HighlightTrace.h"

namespace bg {

QString HighlightTrace::text() const {
    using Step = HighlightWalk::Step;
    // Only clear() sets m_started, so it has to come before the other recording calls or the text
    // stays empty.
    if (!m_started) return {};
    QString out = QStringLiteral("HIGHLIGHT DATA... ");
    switch (m_end) {
        case End::BeforeWalk:
            return out;
        case End::CannotMove:
            return out + QStringLiteral("checker place ") + QString::number(m_place) +
                   QStringLiteral(" cannot move, returning");
        case End::BarFirst:
            return out + QStringLiteral("Killed Checker on 25 and highlight checker place != 25, returning");
        case End::Walked:
            break;
    }
    out += QStringLiteral("amount of moves=") + QString::number(m_amountOfMoves);
    // Bit i answers for distance i: with m_answers 5 (binary 101), distances 0 and 2 pass and 1
    // fails. The i < 32 test comes first because shifting a 32-bit value by 32 or more is
    // undefined.
    const auto answered = [this](int i, int) { return i < 32 && ((m_answers >> i) & 1u) != 0; };
    const auto write = [&out](Step step, int a, int b) {
        switch (step) {
            case Step::PassLength:
                out += QStringLiteral("|possiblePlacesLength=") + QString::number(a);
                break;
            case Step::Branch1:
                out += QStringLiteral("|1if");
                break;
            case Step::Branch2:
                out += QStringLiteral("|2if");
                break;
            case Step::Branch2Stop:
                out += QStringLiteral("|2if1if");
                break;
            case Step::Branch2Skip:
                out += QStringLiteral("|2if2if");
                break;
            case Step::Trying:
                out += QStringLiteral("|jump if, Trying to highlight ") + QString::number(a) +
                       QLatin1Char('-') + QString::number(b);
                break;
            case Step::RuleTrue:
                out += QStringLiteral("|ruleCheck=true");
                break;
            case Step::Branch1ElseIf:
                out += QStringLiteral("|1ifelseif");
                break;
            case Step::DataPushed:
                out += QStringLiteral("|data pushed");
                break;
            case Step::RuleFalse:
                out += QStringLiteral("|ruleCheck=false,else");
                break;
        }
    };
    // The empty last callback drops what the walk hands it, so a replay yields text and nothing
    // else.
    HighlightWalk::run(m_turn, m_distances.data(), m_length, answered, write, [](int, int) {});
    return out;
}

}  // namespace bg
