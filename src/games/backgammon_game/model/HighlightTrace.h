#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace bg {

// The trace of the latest highlight computation, kept as its steps and written out as text only
// when someone reads it (a diagnostics line), so a hover builds no text.
class HighlightTrace {
public:
    enum class Step : std::uint8_t {
        CannotMove,      // a: the place
        BarFirst,        // the user's bar holds checkers and the hovered checker is elsewhere
        AmountOfMoves,   // a: the steps left
        PassLength,      // a: the number of distances
        Branch1,         // "|1if"
        Branch2,         // "|2if"
        Branch2Stop,     // "|2if1if"
        Branch2Skip,     // "|2if2if"
        Trying,          // a: start, b: distance
        RuleTrue,        // "|ruleCheck=true"
        Branch1ElseIf,   // "|1ifelseif"
        DataPushed,      // "|data pushed"
        RuleFalse,       // "|ruleCheck=false,else"
    };

    // Starts the trace of a computation; the storage stays for the next one.
    void clear() {
        m_steps.clear();
        m_started = true;
    }
    void add(Step step, int a = 0, int b = 0) { m_steps.push_back(Entry{step, a, b}); }

    // "HIGHLIGHT DATA... " followed by each step's text; empty before the first computation.
    QString text() const;

private:
    struct Entry {
        Step step;
        int a;
        int b;
    };
    std::vector<Entry> m_steps;
    bool m_started = false;
};

}  // namespace bg
