/*
 * Drives two card pools on a shared stage and reads back positions, faces, codes and pixels. Cards
 * start in a hand, move to the table and end in a stack, and each test follows part of that path.
 * Deals without animation can be read at once, while animated ones need the manual clock to be
 * advanced first. Taps go in through the stage, and the pool only reports them as events: a card
 * changes its chosen state when a listener calls back into the pool.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPointF>

#include <memory>
#include <vector>

#include "games/bura/game/Events/BuraEvent.h"
#include "games/bura/game/geometry/PoolGeometry.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/PlayerCards.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

// The two sides' pools of card views: where deals, moves and tricks put the cards, and the taps
// that choose them, as a player sees them.
namespace {

using bura::Card;
using bura::PlayerCards;
using Side = bura::PoolGeometry::Side;

// Both pools stand at their geometry origins on one stage, so card positions read in the tests are
// local to a pool unless converted with localToGlobal. The clock is declared first, so it is built
// before the stage and pools and destroyed after them.
class CardPoolsTest : public ::testing::Test {
protected:
    CardPoolsTest() {
        player->setX(bura::PoolGeometry::origin(Side::Player).x());
        player->setY(bura::PoolGeometry::origin(Side::Player).y());
        rival->setX(bura::PoolGeometry::origin(Side::Rival).x());
        rival->setY(bura::PoolGeometry::origin(Side::Rival).y());
        stage->addChild(rival);
        stage->addChild(player);
    }
    static std::vector<double> xs(const std::vector<Card*>& cards) {
        std::vector<double> out;
        for (const Card* c : cards) out.push_back(c->x());
        return out;
    }
    // Returns the first match, or null when no card has the code. Codes of the rival's backs can
    // repeat within a hand, so this suits the player's face-up cards.
    static Card* withCode(const PlayerCards& pool, const QString& code) {
        for (Card* c : pool.allCards())
            if (c->cardValue() == code) return c;
        return nullptr;
    }
    void tap(const Card& card) {
        // Aims at the middle of the card's hit area and converts it to stage coordinates, so the
        // press is routed through the stage as a real one would be. Down and up share one point,
        // which makes it a tap and not a drag.
        const QPointF at = card.localToGlobal(QPointF(Card::hitX + Card::hitWidth / 2, Card::hitHeight / 2));
        stage->pointerDown(at);
        stage->pointerUp(at);
    }

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1500, 1000);
    std::shared_ptr<PlayerCards> player = std::make_shared<PlayerCards>(Side::Player);
    std::shared_ptr<PlayerCards> rival = std::make_shared<PlayerCards>(Side::Rival);
};

TEST_F(CardPoolsTest, APlayersDealFliesOutOfTheHomePointOneTenthApartFaceUp) {
    player->dealCards({"H09", "S10", "D0Q", "C06", "H0A"});
    const auto hand = player->getCards(Card::Hand);
    ASSERT_EQ(hand.size(), 5u);
    // The clock has not moved yet, so the cards are still at the home point, already face up.
    for (Card* c : hand) {
        EXPECT_TRUE(c->faceShown());
        EXPECT_EQ(c->x(), bura::PoolGeometry::homePoint(Side::Player).x());
    }
    // The cards leave one after another: by 110 ms the first has landed while the fifth is still
    // under way. Another 500 ms is enough for the rest.
    clock.advance(110);
    EXPECT_DOUBLE_EQ(hand[0]->x(), -280);
    EXPECT_FALSE(hand[0]->animating());
    EXPECT_TRUE(hand[4]->animating());
    clock.advance(500);
    // Five cards are centred on 0 with a step of 140, so the card at index i ends at (i - 2) *
    // 140.
    EXPECT_EQ(xs(hand), (std::vector<double>{-280, -140, 0, 140, 280}));
    for (Card* c : hand) EXPECT_DOUBLE_EQ(c->alpha(), 1);
    EXPECT_EQ(hand[0]->cardScore(), 4);
}

TEST_F(CardPoolsTest, DrawnCardsJoinTheKeptHandAfterIt) {
    player->dealCards({"H09", "S10", "D0Q"}, false);
    // The second deal adds to the three cards kept. C06 becomes index 3 of five, so it stands at
    // (3 - 2) * 140 = 140, and H09 moves to the place of index 0 in a hand of five.
    player->dealCards({"C06", "H0A"}, false);
    const auto hand = player->getCards(Card::Hand);
    ASSERT_EQ(hand.size(), 5u);
    EXPECT_DOUBLE_EQ(withCode(*player, "H09")->x(), -280);
    EXPECT_DOUBLE_EQ(withCode(*player, "D0Q")->x(), 0);
    EXPECT_DOUBLE_EQ(withCode(*player, "C06")->x(), 140);
    EXPECT_DOUBLE_EQ(withCode(*player, "H0A")->x(), 280);
}

TEST_F(CardPoolsTest, TheRivalKeepsItsCardsAndTakesNewBacksBehindThem) {
    rival->dealCards({"00", "01"}, false);
    // The rival's deal lists the whole new hand, not just the additions. Two backs are already
    // held, so three are added, and they take the codes from the start of the list: index 2 gets
    // "00" and index 4 gets "02".
    rival->dealCards({"00", "01", "02", "03", "04"}, false);
    const auto hand = rival->getCards(Card::Hand);
    ASSERT_EQ(hand.size(), 5u);
    EXPECT_EQ(xs(hand), (std::vector<double>{-280, -140, 0, 140, 280}));
    EXPECT_EQ(hand[2]->cardValue(), "00");
    EXPECT_EQ(hand[4]->cardValue(), "02");
    for (Card* c : hand) EXPECT_FALSE(c->faceShown());
}

TEST_F(CardPoolsTest, AnAnswerLandsOnTheCardsItBeatsOrElseInChoosingOrder) {
    rival->dealCards({"00", "01", "02"}, false);
    // The rival's hand holds only placeholder codes, so moving cards to the table gives two of the
    // backs their real codes. One of the three backs stays in the hand.
    rival->moveCardToTable({"H09", "H0K"}, true, 0);
    const auto targets = rival->getTableCards();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->cardValue(), "H09");
    // Table slots are 180 apart: slot 0 at 140 and slot 1 at -40, in the rival pool's own
    // coordinates.
    EXPECT_EQ(xs(targets), (std::vector<double>{140, -40}));
    EXPECT_EQ(targets[1]->cardPosIndex(), 1);
    EXPECT_EQ(rival->getCards(Card::Hand).size(), 1u);

    struct Case {
        QStringList answer;
        QStringList byX;  // the answer's codes at x 90 and -90
    } cases[] = {
        {{"D06", "H10"}, {"H10", "D06"}},  // each beats one target
        {{"S06", "H10"}, {"S06", "H10"}},  // the spade beats nothing: choosing order
    };
    for (const auto& c : cases) {
        // Both cases use H10, so the pool is emptied first; a card left from the earlier case
        // could otherwise be the one withCode finds.
        player->resetCards();
        player->dealCards(c.answer, false);
        // Diamonds are trumps here. In the first case H10 goes over H09 at 90 and the trump D06
        // over H0K at -90, although D06 was chosen first. In the second, S06 is neither a heart
        // nor a trump, so the cards keep their order: S06 at 90, H10 at -90.
        player->moveCardToTable2(c.answer, targets, "D", true, 0);
        EXPECT_DOUBLE_EQ(withCode(*player, c.byX[0])->x(), 90) << c.answer.join(',').toStdString();
        EXPECT_DOUBLE_EQ(withCode(*player, c.byX[1])->x(), -90) << c.answer.join(',').toStdString();
        EXPECT_DOUBLE_EQ(withCode(*player, c.byX[0])->y(), -340);
        EXPECT_EQ(player->getCards(Card::Hand).size(), 0u);
    }
}

TEST_F(CardPoolsTest, TapsOnHandCardsAskToChooseAndTheAnswerRaisesTheFace) {
    player->dealCards({"H09", "S10"}, false);
    int changes = 0;
    player->onChoiceChanged = [&] { ++changes; };
    QStringList asked;
    // The listener stands in for the owner of the pool: it accepts each request by calling
    // cardChoosed, and only then does the face rise. The any_cast needs exactly Card* in the event
    // and throws for another type.
    player->addEventListener(bura::BuraEvent::CARD_CHOOSED, this, [&](platform::Event& e) {
        auto* card = std::any_cast<Card*>(static_cast<bura::BuraEvent&>(e).obj);
        asked << "choose " + card->cardValue();
        player->cardChoosed(card);
    });
    player->addEventListener(bura::BuraEvent::CARD_UNCHOOSED, this, [&](platform::Event& e) {
        auto* card = std::any_cast<Card*>(static_cast<bura::BuraEvent&>(e).obj);
        asked << "unchoose " + card->cardValue();
        player->cardUnChoosed(card);
    });
    Card* s10 = withCode(*player, "S10");
    tap(*s10);
    EXPECT_TRUE(s10->choosed());
    EXPECT_DOUBLE_EQ(s10->faceLift(), -Card::raise);
    EXPECT_EQ(player->chosenCards(), QStringList{"S10"});
    tap(*s10);
    EXPECT_DOUBLE_EQ(s10->faceLift(), 0);
    EXPECT_TRUE(player->chosenCards().isEmpty());
    tap(*withCode(*player, "H09"));
    // Moving the chosen card to the table also clears its chosen flag, and the change count stays
    // at three: S10 on, S10 off, H09 on.
    player->moveChosenToTable(true, 0);
    tap(*withCode(*player, "H09"));  // on the table now: nothing
    EXPECT_EQ(asked, (QStringList{"choose S10", "unchoose S10", "choose H09"}));
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(withCode(*player, "H09")->choosed());

    // With input off the tap on S10 raises no request, so the list keeps its three entries.
    player->setInputEnabled(false);
    tap(*withCode(*player, "S10"));
    EXPECT_EQ(asked.size(), 3);
}

TEST_F(CardPoolsTest, TricksGoFaceDownToTheStackWhichADealTrims) {
    // Four tricks of two cards each, from one deal: eight stack cards.
    rival->dealCards({"00", "01", "02", "03"}, false);
    player->dealCards({"H07", "H09", "S07", "S09"}, false);
    const QStringList rivals{"H06", "H08", "S06", "S08"};
    for (int t = 0; t < 4; ++t) {
        rival->moveCardToTable({rivals.at(t)}, true, 0);
        // The hand shrinks with each trick, so index 0 is a new card every time round.
        player->moveCardToTable({player->getCards(Card::Hand)[0]->cardValue()}, true, 0);
        std::vector<Card*> both = rival->getTableCards();
        for (Card* c : player->getTableCards()) both.push_back(c);
        // The player's stack takes the rival's cards too, so they are passed on while they still
        // lie on the rival's table. Only afterwards does the rival pool clear them. Four rounds of
        // two cards give the eight checked below.
        player->addCardsToStack(both);
        rival->resetCards(false, rival->getTableCards());
        clock.advance(300);
    }
    auto stack = player->getCards(Card::Stack);
    ASSERT_EQ(stack.size(), 8u);
    for (Card* c : stack) {
        EXPECT_FALSE(c->faceShown());
        EXPECT_EQ(QPointF(c->x(), c->y()), bura::PoolGeometry::stackPoint(Side::Player));
    }
    // The next deal cuts the stack from eight cards to four.
    player->dealCards({"D06"}, false);
    EXPECT_EQ(player->getCards(Card::Stack).size(), 4u);
}

TEST_F(CardPoolsTest, ARestoredRivalStackShowsThreeSpreadBacks) {
    rival->addCardsToStackVisually();
    const auto stack = rival->getCards(Card::Stack);
    ASSERT_EQ(stack.size(), 3u);
    // No trick was played here: the pool makes three backs by itself, each 6 units to the left of
    // the one before.
    EXPECT_EQ(xs(stack), (std::vector<double>{497, 491, 485}));
    for (Card* c : stack) EXPECT_FALSE(c->faceShown());
}

TEST_F(CardPoolsTest, DealtCardsShowTheirFacesAndTheRivalsItsBacks) {
    player->dealCards({"H0A"}, false);
    rival->dealCards({"00"}, false);
    const QImage image = stage->renderToImage();
    // Middle of the player's single card and of the rival's.
    const QPointF mid(Card::hitX + 75 * Card::artScale, 100 * Card::artScale);
    const QPointF p = withCode(*player, "H0A")->localToGlobal(mid);
    // The back is probed 30 art units from its left edge instead of at its centre, the same spot
    // the artwork test uses.
    const QPointF r = rival->getCards(Card::Hand)[0]->localToGlobal(
        QPointF(Card::hitX + 30 * Card::artScale, 100 * Card::artScale));
    const QColor heart = image.pixelColor(p.toPoint());
    EXPECT_GT(heart.red(), 150);
    EXPECT_LT(heart.green(), 90);
    const QColor back = image.pixelColor(r.toPoint());
    EXPECT_GT(back.blue(), back.red() + 40);
    // Free cards draw nothing: the home point stays empty.
    const QPointF home = player->localToGlobal(bura::PoolGeometry::homePoint(Side::Player) + mid);
    // The corner pixel at (5, 5) serves as the empty background to compare with.
    EXPECT_EQ(image.pixelColor(home.toPoint()), image.pixelColor(5, 5));
}

}  // namespace
