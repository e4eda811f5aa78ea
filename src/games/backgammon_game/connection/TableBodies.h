#pragma once

#include <QString>

namespace bg {

// Bodies of the table-information notifications the session sends.

// UPDATE_RULES: rule "georgian", "international" or "long"; type "single" or "series".
struct RulesBody {
    QString rule;
    QString type;
};

// UPDATE_DOUBLING_RULES.
struct DoublingRulesBody {
    QString rules;
    int score = 0;
};

// UPDATE_CHECKER_COLOR: `current` is true for the user's box.
struct CheckerColorBody {
    bool current = false;
    unsigned color = 0;
};

}  // namespace bg
