#pragma once

namespace bura {

// The cards side of the table drawn from the game state: deals and the deck count, the trump,
// cards going to the table, tricks, the table rebuilt after a rejoin, the hand-end cards, the
// server's button list and whether the hand and buttons take input. Each operation changes the
// cards area's pools first, then asks the table screen to show them; without a table screen it
// does nothing.
class RoomManager {
public:
    static void addNewHandCards();
    // Sets the deck count to 10 (a full pile) unless the restored count is to stay.
    static void addTrumpCard(bool keepDeckCount = false);
    static void drawHandState();
    static void addActionCardsToTable();
    static void addStackCards();
    static void addPlayerCardsToTable(bool faceUp);
    static void addRivalCardsToTable(bool faceUp);
    static void addCardsToStack(bool won);
    static void resetCards(bool animate = true);
    static void showFlopCards();
    static void resetView();
    // Shows the server's list once, then forgets it.
    static void updateTableButtons();
    static void updateTableButtonsByCase();
    static void blockPlayer();
    static void canInteractWithCards();
    static void blockPlayerLocally(bool active);
};

}  // namespace bura
