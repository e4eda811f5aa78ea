/*
 * Tests the whole cards area: the model behind cardsArea(), the two card pools and the deck pile.
 * A test changes the model, calls the matching table method to draw the change, advances the clock
 * until the movement is over, and then reads positions and counts from the views. Taps run the
 * other way, from the stage through the table into the model, which decides whether a card may be
 * chosen. A recorder on the message bus counts the choices announced.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>

#include <memory>

#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/notify.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardDeck.h"
#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PlayerCards.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"

// The cards area on screen, driven as the table drawing drives it: the model changes first, then
// the hook draws it; taps choose only what the model allows.
namespace {

using bura::Card;
using bura::CardEnums;
using bura::CardsTable;

// Each test starts with an ace of diamonds as the trump card, so the suit letter is "D". The table
// is sized to 1500 x 1000, which gives a scale of 1, so global coordinates equal design units in
// these tests until a test resizes it.
class CardsTableViewTest : public ::testing::Test {
protected:
    CardsTableViewTest() {
        stage->addChild(table);
        table->resize(1500, 1000, 0);
        table->cardsArea().addTrumpCard(CardEnums::getCardID("D0A"));
        table->trumpShown();
    }
    // The facade is shared by the whole process, so the recorder has to be taken off it by name;
    // otherwise it would stay registered into the next test.
    ~CardsTableViewTest() override { platform::Facade::getInstance().removeMediator(recorder->name()); }

    void deal(const QStringList& codes) {
        // The second argument is the number of cards left in the deck. Advancing by 1000 lets the
        // dealt cards land, so tests can read final positions.
        table->cardsArea().newHand(CardEnums::getCardIDs(codes), 20);
        table->cardsDealt();
        clock.advance(1000);
    }
    Card* playerCard(const QString& code) const {
        for (Card* c : table->playerPool()->allCards())
            if (c->cardValue() == code) return c;
        return nullptr;
    }
    void tap(const QString& code) {
        Card* card = playerCard(code);
        // A failed ASSERT in a helper only leaves the helper: the test is marked as failed but
        // carries on after the call.
        ASSERT_NE(card, nullptr) << code.toStdString();
        const QPointF at = card->localToGlobal(QPointF(Card::hitX + Card::hitWidth / 2, Card::hitHeight / 2));
        stage->pointerDown(at);
        stage->pointerUp(at);
    }

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1500, 1000);
    std::shared_ptr<CardsTable> table = std::make_shared<CardsTable>();
    std::shared_ptr<testing_support::NotificationRecorder> recorder =
        testing_support::NotificationRecorder::listen({bura::notify::CARD_CHOOSED},
                                                      QStringLiteral("CardsTableViewTest"));
};

TEST_F(CardsTableViewTest, ADealShowsTheHandFaceUpAndTheRivalsBacksInTheirRows) {
    deal({"H09", "S10", "D0Q", "C06", "H0A"});
    const auto hand = table->playerPool()->getCards(Card::Hand);
    const auto rivals = table->rivalPool()->getCards(Card::Hand);
    ASSERT_EQ(hand.size(), 5u);
    // The model was given only the player's codes; the rival's row still gets five backs to match.
    ASSERT_EQ(rivals.size(), 5u);
    // The player's row is centred on x 615 and the rival's on 580, and the outer cards of five
    // stand 280 to either side.
    EXPECT_DOUBLE_EQ(hand[0]->localToGlobal({}).x(), 615 - 280);
    EXPECT_DOUBLE_EQ(hand[0]->localToGlobal({}).y(), 790);
    EXPECT_DOUBLE_EQ(rivals[4]->localToGlobal({}).x(), 580 + 280);
    EXPECT_FALSE(rivals[0]->faceShown());
    EXPECT_EQ(table->trumpLetter(), "D");
    if (qEnvironmentVariableIsSet("BURA_TABLE_PNG"))
        stage->renderToImage().save(qEnvironmentVariable("BURA_TABLE_PNG"));
}

TEST_F(CardsTableViewTest, TapsChooseAsTheModelAllowsAndOnlyWhileTheHandIsEnabled) {
    deal({"H09", "S10", "D0Q", "C06", "H0A"});
    tap("H09");
    EXPECT_TRUE(table->cardsArea().playerChosenCards().isEmpty()) << "the hand starts disabled";
    table->setHandEnabled(true);
    // The rival leads two cards: no more than two may be chosen to answer.
    table->cardsArea().moveRivalCardsToTable(CardEnums::getCardIDs({"H06", "C07"}));
    table->rivalCardsToTable(CardEnums::getCardIDs({"H06", "C07"}), true);
    // The first two taps use up the limit of two, so the third, on H0A, leaves the card unchosen.
    tap("H09");
    tap("C06");
    tap("H0A");
    EXPECT_EQ(table->cardsArea().playerChosenCards(), (QStringList{"H09", "C06"}));
    EXPECT_FALSE(playerCard("H0A")->choosed());
    EXPECT_DOUBLE_EQ(playerCard("C06")->faceLift(), -Card::raise);
    // A second tap on a chosen card takes it back. The model and the pool must then agree on the
    // single card left.
    tap("H09");
    EXPECT_EQ(table->cardsArea().playerChosenCards(), QStringList{"C06"});
    EXPECT_EQ(table->playerPool()->chosenCards(), QStringList{"C06"});
    // Of the five taps in this test three changed the choice: H09 on, C06 on, H09 off. The
    // recorder holds as many messages.
    EXPECT_EQ(recorder->names().size(), 3);
}

TEST_F(CardsTableViewTest, AnAnswerCoversTheBeatenCardsAndTheTrickGoesToTheTakersStack) {
    deal({"H09", "S10", "D0Q", "C06", "H0A"});
    table->setHandEnabled(true);
    table->cardsArea().moveRivalCardsToTable(CardEnums::getCardIDs({"H06", "C07"}));
    table->rivalCardsToTable(CardEnums::getCardIDs({"H06", "C07"}), true);
    clock.advance(1000);
    tap("H09");
    tap("D0Q");
    // The model returns the codes it moved, and that list is what the table draws, so the two
    // cannot drift apart.
    const QStringList moved = table->cardsArea().movePlayerCardsToTable();
    table->playerCardsToTable(moved, true);
    clock.advance(1000);
    // "H09" beats "H06" (slot 0), the trump "D0Q" beats "C07" (slot 1): each lies over its target.
    const auto rivalTable = table->rivalPool()->getTableCards();
    ASSERT_EQ(rivalTable.size(), 2u);
    // An answer lies 15 units to the left of its target. For slot 0 the player's card is at 615 +
    // 90 = 705 and the rival's at 580 + 140 = 720.
    EXPECT_DOUBLE_EQ(playerCard("H09")->localToGlobal({}).x() + 15, rivalTable[0]->localToGlobal({}).x());
    EXPECT_DOUBLE_EQ(playerCard("D0Q")->localToGlobal({}).x() + 15, rivalTable[1]->localToGlobal({}).x());
    EXPECT_EQ(table->playerPool()->getCards(Card::Hand).size(), 3u);

    table->cardsArea().playerWon();
    table->trickTaken(true);
    clock.advance(1000);
    // The stack holds the complete trick, two cards from each side.
    EXPECT_EQ(table->playerPool()->getCards(Card::Stack).size(), 4u);
    EXPECT_TRUE(table->rivalPool()->getTableCards().empty());
    EXPECT_TRUE(table->playerPool()->getTableCards().empty());

    // A reset drops the hands and stacks as well as the table. Passing false makes it immediate,
    // so no clock step is needed before the checks.
    table->cardsArea().reset();
    table->cardsReset(false);
    EXPECT_TRUE(table->playerPool()->getCards(Card::Stack).empty());
    EXPECT_TRUE(table->rivalPool()->getCards(Card::Hand).empty());
}

TEST_F(CardsTableViewTest, TheDeckPileShrinksWithTheCountLeftAndTheTrumpShadowStays) {
    clock.advance(500);
    bura::CardDeck& deck = *table->deck();
    ASSERT_EQ(deck.trumpCardType2(), "D");
    EXPECT_DOUBLE_EQ(deck.trumpCard()->alpha(), 1);
    EXPECT_DOUBLE_EQ(deck.trumpShadow()->alpha(), 0.5);
    struct Case {
        int count;
        int pile;  // pile cards shown
        bool trump;
    } cases[] = {{20, 4, true}, {5, 4, true}, {3, 3, true}, {0, 0, false}, {-2, 0, false}};
    for (const auto& c : cases) {
        // The reset also clears the trump, so each case has to set it again before dealing.
        table->cardsArea().reset();
        table->cardsReset(false);
        table->cardsArea().addTrumpCard(CardEnums::getCardID("D0A"));
        table->trumpShown();
        clock.advance(500);
        table->cardsArea().newHand(CardEnums::getCardIDs({"H09"}), c.count);
        table->cardsDealt();
        clock.advance(500);
        int shown = 0;
        // Slots fade in and out, so one counts as shown only when it is practically opaque.
        for (int i = 0; i < bura::CardDeck::pileSlots; ++i) shown += deck.pileSlot(i)->alpha() > 0.99 ? 1 : 0;
        EXPECT_EQ(shown, c.pile) << "count " << c.count;
        EXPECT_EQ(deck.trumpCard()->alpha() > 0.99, c.trump) << "count " << c.count;
        EXPECT_DOUBLE_EQ(deck.trumpShadow()->alpha(), 0.5) << "count " << c.count;
    }
    table->cardsArea().reset();
    table->cardsReset(false);
    // Unlike an empty deck, which leaves the shadow at 0.5, a reset removes it along with the
    // trump letter.
    EXPECT_DOUBLE_EQ(deck.trumpShadow()->alpha(), 0);
    EXPECT_TRUE(table->trumpLetter().isEmpty());
}

TEST_F(CardsTableViewTest, TheDesignFrameFitsTheSpaceGivenCentredAcross) {
    table->resize(1280, 720, 20);
    // The smaller ratio wins: 1280 / 1500 is about 0.85, while the height left under the 20 unit
    // offset gives (720 - 20) / 1000 = 0.7. The frame is then 1050 wide, which leaves 115 on each
    // side.
    EXPECT_DOUBLE_EQ(table->scaleX(), 0.7);
    EXPECT_DOUBLE_EQ(table->x(), (1280 - 1500 * 0.7) / 2);
    EXPECT_DOUBLE_EQ(table->y(), 20);
    table->resize(0, 720, 0);  // a degenerate space changes nothing
    EXPECT_DOUBLE_EQ(table->scaleX(), 0.7);
}

}  // namespace
