#include "games/backgammon_game/model/HighlightTrace.h"

namespace bg {

QString HighlightTrace::text() const {
    if (!m_started) return {};
    QString out = QStringLiteral("HIGHLIGHT DATA... ");
    for (const Entry& e : m_steps) {
        switch (e.step) {
            case Step::CannotMove:
                out += QStringLiteral("checker place ") + QString::number(e.a) +
                       QStringLiteral(" cannot move, returning");
                break;
            case Step::BarFirst:
                out += QStringLiteral("Killed Checker on 25 and highlight checker place != 25, returning");
                break;
            case Step::AmountOfMoves:
                out += QStringLiteral("amount of moves=") + QString::number(e.a);
                break;
            case Step::PassLength:
                out += QStringLiteral("|possiblePlacesLength=") + QString::number(e.a);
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
                out += QStringLiteral("|jump if, Trying to highlight ") + QString::number(e.a) +
                       QLatin1Char('-') + QString::number(e.b);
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
    }
    return out;
}

}  // namespace bg
