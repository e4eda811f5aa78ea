#pragma once

namespace bg {

// The rule set of the current table; the values are the table's game types.
class RuleEnum {
public:
    static constexpr unsigned GEORGIAN = 1;
    static constexpr unsigned EUROPEAN = 2;
    static constexpr unsigned LONG = 3;

    static unsigned currentRule();
    // A value outside 1..3 is ignored: the stored value and the rule object stay as they were.
    // Every accepted value, also the one already stored, makes Rule build a new rule object.
    static void setCurrentRule(unsigned value);
};

}  // namespace bg
