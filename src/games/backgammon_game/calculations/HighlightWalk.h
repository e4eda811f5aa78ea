#pragma once

#include <cstdint>

#include "games/backgammon_game/calculations/CheckerBoard.h"

namespace bg {

// The walk over the hovered checker's distances that finds its targets: which distances are
// tried, in which order, and where it stops. Written once for two callers: the highlighting,
// which asks the rules, and its trace, which replays the answers the rules gave. So a hover
// keeps its inputs and answers, and the steps are spelled out only when the trace is read.
class HighlightWalk {
public:
    enum class Step : std::uint8_t {
        PassLength,     // a: the number of distances
        Branch1,        // "|1if"
        Branch2,        // "|2if"
        Branch2Stop,    // "|2if1if"
        Branch2Skip,    // "|2if2if"
        Trying,         // a: start, b: distance
        RuleTrue,       // "|ruleCheck=true"
        Branch1ElseIf,  // "|1ifelseif"
        DataPushed,     // "|data pushed"
        RuleFalse,      // "|ruleCheck=false,else"
    };

    // What the walk reads of the turn.
    struct Turn {
        int start = 0;  // the hovered checker's place
        int onBar = 0;  // the user's checkers shown on the bar
        bool isPair = false;
        bool dice1Played = false;
        bool dice2Played = false;
        int dice1 = 0;
        int dice2 = 0;
    };

    // allowed(i, d): whether the rules let the checker cover d, the i-th distance. step(step, a,
    // b) hears each branch taken; target(place, d) each target found (the user's tray for a
    // bear-off).
    template <typename Allowed, typename StepFn, typename Target>
    static void run(const Turn& turn, const int* distances, int length, Allowed&& allowed, StepFn&& step,
                    Target&& target) {
        const int s = turn.start;
        int refusals = 0;
        for (int i = 0; i < length; ++i) {
            const int d = distances[i];
            step(Step::PassLength, length, 0);
            if (turn.onBar >= 2 && i > (turn.isPair ? 0 : 1)) {
                step(Step::Branch1, 0, 0);
                break;
            }
            if (!turn.isPair) {
                step(Step::Branch2, 0, 0);
                if ((turn.dice1Played || turn.dice2Played) && i == 2) {
                    step(Step::Branch2Stop, 0, 0);
                    break;
                }
                if ((turn.dice1Played && d == turn.dice1) || (turn.dice2Played && d == turn.dice2)) {
                    step(Step::Branch2Skip, 0, 0);
                    continue;
                }
            }
            step(Step::Trying, s, d);
            if (allowed(i, d)) {
                step(Step::RuleTrue, 0, 0);
                int t = s - d;
                if (turn.isPair && t < 0 && i > 0) {
                    step(Step::Branch1, 0, 0);
                    break;
                }
                if (t < 0 && i == 2) {
                    step(Step::Branch1ElseIf, 0, 0);
                    break;
                }
                if (t <= 0) t = CheckerBoard::USER_TRAY;
                target(t, d);
                step(Step::DataPushed, 0, 0);
            } else {
                step(Step::RuleFalse, 0, 0);
                ++refusals;
                if (turn.isPair) {
                    step(Step::Branch1, 0, 0);
                    break;
                }
                if (refusals == 2) {
                    step(Step::Branch1ElseIf, 0, 0);
                    break;
                }
            }
        }
    }
};

}  // namespace bg
