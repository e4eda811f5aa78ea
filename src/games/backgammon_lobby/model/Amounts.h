#pragma once

#include <QString>

namespace bglobby {

// How the lobby's screens write an amount of money: the stake filter's ranges and the table rows'
// stakes alike, so that one screen never writes "0,50" beside "1.00".
class Amounts {
public:
    Amounts() = delete;

    // Two decimals after a point: 0.5 gives "0.50".
    static QString text(double amount);
    // The text with every number in it written as text() writes it; the rest stays as it is, so
    // "5,00 (10) GEL" gives "5.00 (10.00) GEL".
    static QString rewrite(const QString& text);
};

}  // namespace bglobby
