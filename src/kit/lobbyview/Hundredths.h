#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kit {

// Money amounts as whole hundredths of the unit, so that 2.3 is 230 and not 229.999...
class Hundredths {
public:
    Hundredths() = delete;

    // The nearest whole number of hundredths; nullopt for a value that is not a finite number
    // or lies beyond what the wire carries.
    static std::optional<qint64> of(double amount);
    // "12.50"; the amount rounded to hundredths first.
    static QString text(double amount);
};

}  // namespace kit
