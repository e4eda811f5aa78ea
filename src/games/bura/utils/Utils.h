#pragma once

#include <QString>

namespace bura {

// Small rules shared by the module.
class Utils {
public:
    // The number cut, never rounded, after `precision` decimals: the cut works on the number's
    // shortest decimal text, so it goes towards zero (12.349 -> 12.34, -1.236 -> -1.23) and a
    // whole number or a short fraction comes back unchanged (2.1 -> 2.1). Not-a-number and the
    // infinities come back unchanged; a negative precision counts as 0.
    static double toFixed(double number, int precision = 2);
    // False only for exactly "false" or "False".
    static bool stringToBool(const QString& text);
};

}  // namespace bura
