#pragma once

#include <QString>
#include <QStringList>

namespace bura {

// What the move and pass checks read at the moment of a press: the cards area's pools and the
// game state's flags. Cards are codes; face-down rival cards keep their placeholder codes.
struct CardsTableState {
    QStringList chosen;           // the player's chosen list, in choosing order
    QStringList playerHand;       // codes of the player's hand cards, in pool order
    QStringList rivalTableCards;  // the rival's cards on the table, in the rival pool's order
    int playerTableCount = 0;     // the player's cards on the table
    QString trumpLetter;          // empty until a trump card is shown: then nothing is a trump
    bool rivalMoved = false;      // the rival has put cards down in this trick
    bool newHand = false;         // a fresh trick after a deal, a draw or a rejoin
    bool isBura = false;
    bool isRoyalBura = false;
    bool isThreeOfKind = false;
};

}  // namespace bura
