#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bura {

// The two names of a card and its rank score. On the wire a card is an id 1 to 36; inside the
// client it is a three-character code: suit letter ("C", "H", "S", "D") and rank ("06" ... "0A").
// Ids 1 to 16 hold sixes to nines suit by suit in the order C, H, S, D; ids 17 to 36 hold tens
// to aces in the order C, D, H, S (the servers' numbering). The rank score orders ranks within a
// suit, six 1 up to ace 9 with the ten (8) between king and ace; it carries no trump bonus.
class CardEnums {
public:
    // "-" for an id outside 1 to 36.
    static QString getCardString(int id);
    // 0 for any text that is not one of the 36 codes (matched exactly, upper case).
    static int getCardID(const QString& code);
    // 1 to 9; 0 for any text that is not one of the 36 codes.
    static int getCardScore(const QString& code);
    // Same length and order; ids outside 1 to 36 become "-".
    static QStringList getCardStrings(const QList<int>& ids);
    // Same order, texts without an id left out (the result may be shorter).
    static QList<int> getCardIDs(const QStringList& codes);

    static constexpr int deckSize = 36;
};

}  // namespace bura
