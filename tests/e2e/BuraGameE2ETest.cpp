// A whole match of the card game through the pointer, at each game kind (table 201 three cards,
// 202 five): the launcher with the "Bura" module and its real screens, the sandbox content and
// game servers in-process, the sandbox player offering a double at its first lead of each hand.
// A tap on the icon joins the table; the player doubles the first hand's stake, keeps its trumps
// and plays them as a bura once its hand is all trumps (each kind's seed deals it one), leads its
// weakest other card, beats a lead with a card of its suit where the client's check allows it
// and passes where it does not, accepts the rival's doubles, and once in the match has its link
// dropped: the rejoin restores both hands and the deck. Taps wait for the hand's cards to rest, so
// a seed plays the same match each run. The match result stands in the message
// box, also while the rival's link drops and comes back; yes there, and the offer on the rematch
// form, bring the player to a fresh match at a new table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "bura/BuraService.h"
#include "bura/BuraTable.h"
#include "games/bura/com/Access.h"
#include "games/bura/entry/Bura.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/model/CardsArea.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardDeck.h"
#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PanelButton.h"
#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/PlayerCards.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/bura/view/TablePanel.h"
#include "games/bura/view/TableView.h"
#include "games/bura/view/TimerObject.h"
#include "games/bura/view/UserBar.h"
#include "games/bura/view/forms/ReCreateGame.h"
#include "games/bura/view/forms/WaitForSecondPlayer.h"
#include "games/bura/view/forms/YesNoButtons.h"
#include "games/bura/view/forms/YouWonNewHand.h"
#include "games/bura/view/message/MessageBox.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/MessageBoxButton.h"
#include "kit/lobbyview/MessageWindow.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/BuraApp.h"

namespace {

using bura::Card;
using bura::PanelButton;
using testing_support::waitFor;

struct GameKind {
    const char* name;
    const char* tableId;
    int handSize;
    quint64 seed;  // deals that let the player gather a bura of a whole hand
    // The tests' server options beside: move clocks that run out (short ones), and link drops at
    // random moments of the hand from their own seed (0: none).
    bool moveClocks = false;
    int chaosPercent = 0;
    quint64 chaosSeed = 1;
    int refuseEvery = 0;      // every Nth legal play of the player refused all the same
    bool rivalBura = false;   // the sandbox player dealt a bura for each hand it leads, which wins it
    bool stages = false;      // the player's own drops at each stage of a hand, with a slower rival
};

void PrintTo(const GameKind& kind, std::ostream* os) {
    *os << kind.name;
}

class BuraGameE2E : public ::testing::TestWithParam<GameKind> {
protected:
    void SetUp() override {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.seed = GetParam().seed;
        options.buraAskPauseMs = 0;
        options.buraOpponentDoubles = true;
        options.buraOpponentAwayAfterMatchMs = 1500;
        options.buraTableId = QString::fromLatin1(GetParam().tableId);
        if (GetParam().moveClocks) {
            options.buraMoveClocks = true;
            options.actionTime = 3;
            options.timeBank = 2;
        }
        if (GetParam().chaosPercent > 0) {
            // Drops while a hand is played, each compared after its rejoin; the sandbox player's
            // pause leaves the restored table standing long enough to be read.
            options.opponentPauseMs = 400;
            options.buraOpponentAwayAfterMatchMs = 0;
            options.chaos.moments = {QStringLiteral("turn"), QStringLiteral("replay"), QStringLiteral("offer")};
            options.chaos.percent = GetParam().chaosPercent;
            options.chaos.seed = GetParam().chaosSeed;
            options.chaos.delayMs = 300;
            dropped = true;  // the drops are the server's
            doubles = 2;     // and the player's own doubles would end the match in a hand
        }
        if (GetParam().refuseEvery > 0 || GetParam().rivalBura || GetParam().stages) {
            dropped = true;  // no drop of act()'s own
            doubles = 2;     // and no double that would end the match in a hand
        }
        options.buraRefuseEvery = GetParam().refuseEvery;
        if (GetParam().rivalBura) {
            options.buraOpponentBura = true;
            options.buraWinsHand = true;
            options.buraOpponentDoubles = false;
            options.opponentPauseMs = 500;  // the bura stands on the table that long
        }
        if (GetParam().stages) {
            // Time to read the table between the player's lead and the rival's answer.
            options.opponentPauseMs = 1000;
            options.buraOpponentAwayAfterMatchMs = 0;
        }
        QString error;
        ASSERT_TRUE(e2e::startBuraApp(app, options, &error)) << error.toStdString();
    }
    void TearDown() override { e2e::stopBuraApp(app); }

    static bura::TableView* table() { return dynamic_cast<bura::TableView*>(bura::Access::tableView()); }
    static bura::MessageBox* box() { return dynamic_cast<bura::MessageBox*>(bura::Access::messageBox()); }
    static std::shared_ptr<bura::GameProxy> game() { return bura::Access::gameproxy(); }
    static bool showing(const platform::DisplayObject& form) {
        return form.parent() == box()->window().contentHolder() && box()->window().isShown();
    }

    // The shown action button with that code (any double for PanelButton::DOUBLE), or none.
    static PanelButton* button(int code) {
        for (int i = 0; i < bura::PanelButtons::cellCount; ++i) {
            PanelButton* b = table()->buttons()->button(i);
            if (!b->visible()) continue;
            if (b->type() == code || (code == PanelButton::DOUBLE && PanelButton::isDouble(b->type())))
                return b;
        }
        return nullptr;
    }
    void tap(const Card& card) {
        app.click(card.localToGlobal(QPointF(Card::hitX + Card::hitWidth / 2, Card::hitHeight / 2)));
    }
    void tap(const PanelButton& b) {
        app.click(b.localToGlobal(QPointF(PanelButton::buttonWidth / 2, PanelButton::buttonHeight / 2)));
    }
    std::vector<Card*> hand() const {
        const auto cards = table()->cardsTable()->playerPool()->getCards(Card::Hand);
        return {cards.begin(), cards.end()};
    }

    static QStringList values(const std::vector<Card*>& cards) {
        QStringList list;
        for (const Card* c : cards) list << c->cardValue();
        list.sort();
        return list;
    }
    int rivalCount() const {
        return static_cast<int>(table()->cardsTable()->rivalPool()->getCards(Card::Hand).size());
    }
    // The face-down pile slots the deck shows.
    static int pileShown() {
        int shown = 0;
        for (int i = 0; i < bura::CardDeck::pileSlots; ++i)
            if (table()->cardsTable()->deck()->pileSlot(i)->alpha() > 0.5) ++shown;
        return shown;
    }

    int serverDeck() {
        const sandbox::bura::BuraTable* t =
            app.games().server().bura().tableOf(testing_support::SandboxGameServer::userName());
        return t ? t->deckCount() : -1;
    }

    // Drops every link at the player's turn and checks that the rejoin shows the same hands and deck.
    void dropAndRejoin() {
        dropped = true;
        app.settle(600);
        const QStringList before = values(hand());
        const int rivalBefore = rivalCount();
        const int deckBefore = table()->cardsTable()->cardsArea().deckCount();
        const int pileBefore = pileShown();
        std::cout << "drop with " << before.join(u' ').toStdString() << ", rival " << rivalBefore << ", deck "
                  << deckBefore << " (" << pileBefore << " shown)\n";
        app.games().server().dropAllLinks();
        if (!app.games().waitForLog(QStringLiteral("rejoined"), 30'000)) {
            problems << "no rejoin logged";
            return;
        }
        if (!waitFor([&] { return values(hand()) == before && rivalCount() == rivalBefore; }, 10'000))
            problems << "the hands after the rejoin differ: " + values(hand()).join(u' ') + " rival " +
                            QString::number(rivalCount()) + ", before " + before.join(u' ') + " rival " +
                            QString::number(rivalBefore);
        app.settle(600);
        // The count as the server holds it; the pile shows at most its slots.
        const int server = serverDeck();
        if (table()->cardsTable()->cardsArea().deckCount() != server || pileShown() != pileBefore)
            problems
                << QStringLiteral(
                       "the deck after the rejoin is %1 (%2 shown), the server's %3, before %4 (%5 shown)")
                       .arg(table()->cardsTable()->cardsArea().deckCount())
                       .arg(pileShown())
                       .arg(server)
                       .arg(deckBefore)
                       .arg(pileBefore);
    }

    // Chooses the cards by taps, unchoosing every other first.
    void choose(const std::vector<Card*>& cards) {
        for (Card* c : hand())
            if (c->choosed()) tap(*c);
        for (Card* c : cards) tap(*c);
    }

    // A card's worth to the player: its rank, above every other suit when it is a trump.
    static int strength(const Card* card) {
        const QString trump = table()->cardsTable()->cardsArea().trumpCode();
        const QString code = card->cardValue();
        return bura::CardEnums::getCardScore(code) +
               (!trump.isEmpty() && code.left(1) == trump.left(1) ? 10 : 0);
    }
    static std::vector<Card*> weakestFirst(std::vector<Card*> cards) {
        std::stable_sort(cards.begin(), cards.end(),
                         [](const Card* a, const Card* b) { return strength(a) < strength(b); });
        return cards;
    }
    static bool isTrump(const Card* card) { return strength(card) > 10; }

    // One action of the player's turn, or nothing while it is not the player's. The player keeps
    // its trumps towards a bura: it leads and passes its weakest other cards and beats a lead
    // with a trump only when it holds nothing else.
    void act() {
        const auto g = game();
        PanelButton* move = button(PanelButton::MOVE);
        if (!g || !g->isCurrent || !g->canDoAction || !move || table()->buttons()->locked()) return;
        const std::vector<Card*> cards = hand();
        if (cards.empty()) return;
        // Taps go to cards at rest, so that a run plays the same cards each time.
        if (std::any_of(cards.begin(), cards.end(), [](const Card* c) { return c->animating(); })) return;
        if (!dropped && leads + answers + passes > 0 && table()->cardsTable()->cardsArea().deckCount() > 0) {
            dropAndRejoin();
            return;
        }
        const bura::CardsArea& area = table()->cardsTable()->cardsArea();
        if (g->isAnswer && area.rivalTable().isEmpty()) {
            problems << "the rival's lead came without cards";
            return;
        }
        const std::vector<Card*> order = weakestFirst(cards);
        if (area.rivalTable().isEmpty()) {
            // The first lead doubles the stake twice, so that one hand decides the match.
            if (PanelButton* d = button(PanelButton::DOUBLE); d && d->isActive() && doubles < 2) {
                tap(*d);
                ++doubles;
                return;
            }
            if (PanelButton* b = button(PanelButton::BURA); b && b->isActive()) {
                std::cout << "bura with " << values(cards).join(u' ').toStdString() << "\n";
                tap(*b);
                ++buras;
                buraSizes.push_back(static_cast<int>(cards.size()));
                return;
            }
            const auto other =
                std::find_if(order.begin(), order.end(), [](const Card* c) { return !isTrump(c); });
            choose({other != order.end() ? *other : order.front()});
            if (!move->isActive()) {
                problems << "a single card may not lead";
                return;
            }
            tap(*move);
            ++leads;
            return;
        }
        // An answer to a single card: the cheapest card of its suit that beats it, a trump only
        // from a hand of trumps; the move button stands enabled whatever is chosen, so the
        // client's own check decides.
        const int count = static_cast<int>(area.rivalTable().size());
        if (count > 1) ++rivalBuras;
        if (count == 1) {
            const QString suit = area.rivalTable().front().left(1);
            const bool onlyTrumps = std::all_of(order.begin(), order.end(), isTrump);
            for (Card* c : order) {
                if (c->cardValue().left(1) != suit && !(onlyTrumps && isTrump(c))) continue;
                choose({c});
                if (move->isActive() &&
                    area.canMove(g->newHand, g->isBura, g->isRoyalBura, g->isThreeOfKind)) {
                    tap(*move);
                    ++answers;
                    return;
                }
            }
        }
        if (static_cast<int>(cards.size()) < count) {
            problems << "fewer cards than the lead";
            return;
        }
        choose(std::vector<Card*>(order.begin(), order.begin() + count));
        PanelButton* pass = button(PanelButton::PASS);
        if (!pass || !pass->isActive()) {
            problems << "no pass with as many cards as the lead";
            return;
        }
        tap(*pass);
        ++passes;
    }

    // Opens the table from its icon and waits for the deal.
    void openTable() {
        app.drag(QPointF(1100, 360), QPointF(200, 360));
        app.settle(500);
        app.tapIcon(4);
        ASSERT_TRUE(waitFor([] { return table() && table()->viewActive() && table()->stage() && box(); }, 20'000))
            << "the table screen did not open from the icon";
        ASSERT_TRUE(app.games().waitForLog(
            QStringLiteral("bura table=%1 starts").arg(QString::fromLatin1(GetParam().tableId)), 20'000));
    }

    e2e::AppHarness app;
    int doubles = 0;
    int leads = 0;
    int answers = 0;
    int passes = 0;
    int accepted = 0;
    int buras = 0;
    std::vector<int> buraSizes;  // the hand's size at each bura
    bool dropped = false;
    int rivalBuras = 0;
    QStringList problems;
};

}  // namespace

TEST_P(BuraGameE2E, AMatchThroughThePointerWithADroppedLinkToItsResultAndARematchAtANewTable) {
    const QString id = QString::fromLatin1(GetParam().tableId);
    const auto hands = static_cast<std::size_t>(GetParam().handSize);
    app.drag(QPointF(1100, 360), QPointF(200, 360));
    app.settle(500);
    app.tapIcon(4);
    ASSERT_TRUE(waitFor([] { return table() && table()->viewActive() && table()->stage() && box(); }, 20'000))
        << "the table screen did not open from the icon";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("bura table=%1 starts").arg(id), 20'000));

    const bool over = waitFor(
        [&] {
            if (showing(box()->youWonNewHand())) return true;
            // A double the rival offers is accepted.
            if (PanelButton* yes = button(PanelButton::YES);
                yes && yes->isActive() && !table()->buttons()->locked()) {
                tap(*yes);
                ++accepted;
                return false;
            }
            act();
            return !problems.isEmpty();
        },
        50'000);
    std::cout << doubles << " doubles, " << leads << " leads, " << answers << " answers, " << passes
              << " passes, " << accepted << " doubles accepted, " << buras << " buras, " << rivalBuras
              << " rival buras\n";
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_TRUE(over) << "no match result within the time limit";

    // The result as the server decided it.
    const QStringList ends = app.games().logLines(QStringLiteral("bura table=%1 match over").arg(id));
    ASSERT_EQ(ends.size(), 1);
    const QString label = box()->youWonNewHand().label()->text();
    EXPECT_FALSE(label.startsWith(QStringLiteral("mBox.")))
        << "the result has its text: " << label.toStdString();
    const bool won = ends.front().endsWith(QStringLiteral("winner player1"));
    EXPECT_EQ(game()->hasWon == 1, won) << ends.front().toStdString();
    EXPECT_GE(doubles, 1);
    EXPECT_GT(leads, 0);
    EXPECT_GT(answers + passes, 0);
    EXPECT_GT(passes, 0) << "no pass in the whole match";
    EXPECT_GT(accepted, 0) << "no double of the rival's accepted";
    EXPECT_TRUE(dropped) << "the link was never dropped";
    // The seed's deals let the player gather a bura of a whole hand; the server took each one
    // as a bura.
    EXPECT_GT(buras, 0) << "no bura in the whole match";
    EXPECT_NE(std::find(buraSizes.begin(), buraSizes.end(), GetParam().handSize), buraSizes.end())
        << "no bura of a full hand";
    EXPECT_EQ(app.games().logLines(QStringLiteral("bura table=%1 seat 0 leads a bura").arg(id)).size(),
              buras);
    EXPECT_TRUE(app.games().logLines(QStringLiteral("bura table=%1 move refused").arg(id)).isEmpty());

    // The rival's link drops while the result stands and comes back: the form stays to be answered.
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("bura table=%1 sandbox player away").arg(id), 10'000));
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("bura table=%1 sandbox player back").arg(id), 10'000));
    app.settle(600);
    EXPECT_TRUE(showing(box()->youWonNewHand())) << "the rival's leaving and return took the result away";
    EXPECT_FALSE(showing(box()->leaveTimer()));

    // Yes to the rematch, then the offer of the same rules: a new table and a fresh deal.
    app.settle(600);
    app.click(*box()->youWonNewHand().buttons().yes());
    ASSERT_TRUE(waitFor([] { return showing(box()->reCreateGame()); }, 10'000)) << "no rematch form";
    app.settle(600);
    app.click(box()->reCreateGame().offerButton());
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("bura rematch table"), 10'000));
    const QString next =
        app.games().logLines(QStringLiteral("bura rematch table")).front().section(u' ', 3, 3);
    ASSERT_TRUE(waitFor(
        [&] {
            const auto session = bura::Access::userSessionProxy();
            return session && session->tableID == next && hand().size() == hands;
        },
        20'000))
        << "no deal at the rematch table " << next.toStdString();
    app.settle(1500);
    EXPECT_FALSE(box()->window().isShown())
        << "the new hand clears the box; it shows " << box()->window().label()->text().toStdString() << " "
        << box()->window().contentHolder()->numChildren() << " " << showing(box()->reCreateGame()) << " "
        << showing(box()->waitForSecondPlayer()) << " " << showing(box()->youWonNewHand());
}

// The player's move clock runs out: the time bank starts and stops the clocks on the table, and
// when the bank runs out too the hand is the rival's, on the client's score as on the server's.
class BuraClockE2E : public BuraGameE2E {};

TEST_P(BuraClockE2E, AMoveClockRunsOutIntoTheTimeBankAndTheHandGoesToTheRival) {
    openTable();
    auto* own = table()->panel()->playerBar()->timer();
    ASSERT_TRUE(waitFor([&] { return own->running() && hand().size() == 3u; }, 10'000))
        << "the player's clock did not start at its lead";
    ASSERT_TRUE(waitFor([] { return game()->isMyTimeBank && game()->playertimeBank == 2; }, 10'000))
        << "no time bank of the player's";
    EXPECT_FALSE(own->running()) << "the time bank stops the clocks";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("bura table=201 seat 0 out of time"), 10'000));
    ASSERT_TRUE(waitFor([] { return game()->rivalScore == 1 && game()->playerScore == 0; }, 10'000))
        << "the score shows " << game()->playerScore << ":" << game()->rivalScore;
    const QStringList hands = app.games().logLines(QStringLiteral("bura table=201 hand 1 points"));
    EXPECT_EQ(hands.size(), 1);
    // The next hand is dealt and the rival leads it.
    ASSERT_TRUE(waitFor([this] { return game()->handID == 2 && hand().size() == 3u; }, 10'000));
}

INSTANTIATE_TEST_SUITE_P(Bura, BuraClockE2E, ::testing::Values(GameKind{"ThreeCards", "201", 3, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole match with the link dropped at random moments of its hands (a turn begun, a rejoin
// answered, a double offered, each a seeded time after): after every rejoin the client's hand,
// the rival's count, the deck and the cards on the table are the server's at the rejoin, and the
// match comes to its result.
class BuraChaosE2E : public BuraGameE2E {
protected:
    // The server's table at the rejoin, as its log line gives it.
    struct Snapshot {
        QStringList cards;
        int rival = 0;
        int deck = 0;
        QStringList led;
        bool ownLead = false;
    };
    static QStringList codes(const QString& ids) {
        QStringList out;
        for (const QString& id : ids.split(u',', Qt::SkipEmptyParts))
            out << bura::CardEnums::getCardString(id.toInt());
        out.sort();
        return out;
    }
    static Snapshot snapshot(const QString& line) {
        Snapshot s;
        for (const QString& field : line.split(u' ')) {
            const QString key = field.section(u'=', 0, 0);
            const QString value = field.section(u'=', 1);
            if (key == QLatin1String("cards")) s.cards = codes(value);
            if (key == QLatin1String("rival")) s.rival = value.toInt();
            if (key == QLatin1String("deck")) s.deck = value.toInt();
            if (key == QLatin1String("led")) s.led = codes(value);
            if (key == QLatin1String("leader")) s.ownLead = value == QLatin1String("own");
        }
        return s;
    }
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
    bool restored(const Snapshot& s) const {
        const bura::CardsArea& area = table()->cardsTable()->cardsArea();
        const QStringList onTable = sorted(s.ownLead ? area.playerTable() : area.rivalTable());
        return values(hand()) == s.cards && rivalCount() == s.rival && area.deckCount() == s.deck &&
               (s.led.isEmpty() || onTable == s.led);
    }
};

TEST_P(BuraChaosE2E, AMatchWithTheLinkDroppedAtRandomMomentsRestoresEveryTableAndEnds) {
    const QString id = QString::fromLatin1(GetParam().tableId);
    openTable();
    int checked = 0;
    const bool over = waitFor(
        [&] {
            if (showing(box()->youWonNewHand())) return true;
            const QStringList rejoins = app.games().logLines(QStringLiteral("bura table=%1 rejoined").arg(id));
            if (rejoins.size() > checked) {
                // Only the latest rejoin stands on the table; earlier ones were overtaken by it.
                checked = static_cast<int>(rejoins.size()) - 1;
                const Snapshot s = snapshot(rejoins.at(checked));
                if (!waitFor([&] { return restored(s); }, 5'000)) {
                    problems << QStringLiteral("rejoin %1: the client shows %2, rival %3, deck %4; the server %5")
                                    .arg(checked + 1)
                                    .arg(values(hand()).join(u' '))
                                    .arg(rivalCount())
                                    .arg(table()->cardsTable()->cardsArea().deckCount())
                                    .arg(rejoins.at(checked));
                    return true;
                }
                ++checked;
                return false;
            }
            if (PanelButton* yes = button(PanelButton::YES);
                yes && yes->isActive() && !table()->buttons()->locked()) {
                tap(*yes);
                ++accepted;
                return false;
            }
            act();
            return !problems.isEmpty();
        },
        100'000);
    const int drops = static_cast<int>(app.games().logLines(QStringLiteral("chaos drop")).size());
    std::cout << drops << " drops, " << checked << " rejoins checked, " << leads << " leads, " << answers
              << " answers, " << passes << " passes\n";
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_TRUE(over) << "no match result within the time limit";
    EXPECT_GE(drops, 20);
    EXPECT_GE(checked, drops - 1) << "a drop without its rejoin";
    EXPECT_GT(leads + answers + passes, 0);
    ASSERT_EQ(app.games().logLines(QStringLiteral("bura table=%1 match over").arg(id)).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bura, BuraChaosE2E,
                         ::testing::Values(GameKind{"FiveCards", "202", 5, 6, false, 60, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every third legal play of the player is refused all the same: the hand stays the server's and
// the player plays again, until the match's result.
class BuraRefusedE2E : public BuraGameE2E {
protected:
    QStringList serverHand() {
        const sandbox::bura::BuraTable* t =
            app.games().server().bura().tableOf(testing_support::SandboxGameServer::userName());
        QStringList codes = t ? bura::CardEnums::getCardStrings(t->hand(0)) : QStringList();
        codes.sort();
        return codes;
    }
    bool step() {
        if (PanelButton* yes = button(PanelButton::YES); yes && yes->isActive() && !table()->buttons()->locked()) {
            tap(*yes);
            ++accepted;
            return false;
        }
        act();
        return !problems.isEmpty();
    }
};

TEST_P(BuraRefusedE2E, ARefusedMoveIsPlayedAgainUntilTheMatchEnds) {
    openTable();
    const QString id = QString::fromLatin1(GetParam().tableId);
    int seen = 0;
    const bool over = waitFor(
        [&] {
            if (showing(box()->youWonNewHand())) return true;
            const QStringList refusals =
                app.games().logLines(QStringLiteral("bura table=%1 seat 0").arg(id)).filter(QStringLiteral("refused by"));
            if (refusals.size() > seen) {
                seen = static_cast<int>(refusals.size());
                // The refused cards stay in the hand, and the turn comes back to the player.
                if (!waitFor([&] { return values(hand()) == serverHand() && game()->canDoAction && game()->isCurrent; },
                             5'000)) {
                    problems << "after refusal " + QString::number(seen) + " the hand shows " +
                                    values(hand()).join(u' ') + ", the server's " + serverHand().join(u' ');
                    return true;
                }
                app.settle(300);
                return false;
            }
            return step();
        },
        60'000);
    std::cout << seen << " refusals, " << leads << " leads, " << answers << " answers, " << passes << " passes\n";
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_TRUE(over) << "no match result within the time limit";
    EXPECT_GE(seen, 2);
    EXPECT_GT(leads + answers + passes, seen * 2) << "every refused play was played again";
    EXPECT_EQ(app.games().logLines(QStringLiteral("bura table=%1 match over").arg(id)).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bura, BuraRefusedE2E,
                         ::testing::Values(GameKind{"ThreeCards", "201", 3, 1, false, 0, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rival leads a bura: its cards come onto the table face up, the player's cards stay locked,
// and the hand ends in the rival's favour on the client's score as on the server's.
class BuraRivalBuraE2E : public BuraRefusedE2E {};

TEST_P(BuraRivalBuraE2E, TheRivalsBuraLiesOnTheTableAndWinsTheHand) {
    openTable();
    const QString id = QString::fromLatin1(GetParam().tableId);
    const QString buraLog = QStringLiteral("bura table=%1 seat 1 leads a bura").arg(id);
    ASSERT_TRUE(waitFor([&] { return !app.games().logLines(buraLog).isEmpty() || step(); }, 40'000))
        << "no bura of the rival's; " << problems.join('\n').toStdString();
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    const sandbox::bura::BuraTable* t =
        app.games().server().bura().tableOf(testing_support::SandboxGameServer::userName());
    ASSERT_TRUE(t);
    QStringList led = bura::CardEnums::getCardStrings(t->onTable());
    led.sort();
    const int rivalBefore = game()->rivalScore;
    const bura::CardsArea& area = table()->cardsTable()->cardsArea();
    ASSERT_TRUE(waitFor(
        [&] {
            QStringList shown = area.rivalTable();
            shown.sort();
            return shown == led;
        },
        5'000))
        << "the rival's bura on the table: " << area.rivalTable().join(u' ').toStdString() << ", led "
        << led.join(u' ').toStdString();
    EXPECT_FALSE(game()->isAnswer) << "a bura is not answered";
    EXPECT_FALSE(button(PanelButton::MOVE) && button(PanelButton::MOVE)->isActive() && game()->isCurrent);
    ASSERT_TRUE(waitFor([&] { return game()->rivalScore > rivalBefore; }, 10'000)) << "the hand did not go to the rival";
    EXPECT_EQ(game()->rivalScore, t->matchScore(1));
}

INSTANTIATE_TEST_SUITE_P(Bura, BuraRivalBuraE2E,
                         ::testing::Values(GameKind{"ThreeCards", "201", 3, 1, false, 0, 1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The link drops at each stage of a hand: the player to lead, the player's own lead waiting for
// the rival's answer, the rival's lead to answer and the rival's double to answer. After each
// rejoin the table shows what it showed before the drop, the own lead on the player's side of
// the table, and the match is played on to its result.
class BuraStagesE2E : public BuraRefusedE2E {
protected:
    enum Stage { ToLead, OwnLeadWaiting, ToAnswer, OfferToAnswer, StageCount };
    struct Shown {
        QStringList hand, own, rival;
        int rivalCount = 0;
        int deck = 0;
        bool yes = false;
        QString text() const {
            return QStringLiteral("hand %1, own table %2, rival table %3, rival %4, pile %5%6")
                .arg(hand.join(u' '), own.join(u' '), rival.join(u' '))
                .arg(rivalCount)
                .arg(deck)
                .arg(yes ? QStringLiteral(", yes shown") : QString());
        }
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const {
        const bura::CardsArea& area = table()->cardsTable()->cardsArea();
        Shown s;
        s.hand = values(hand());
        s.own = sorted(area.playerTable());
        s.rival = sorted(area.rivalTable());
        s.rivalCount = rivalCount();
        s.deck = pileShown();  // the pile as drawn: a new hand's count stands for a full pile
        PanelButton* yes = button(PanelButton::YES);
        s.yes = yes && yes->isActive();
        return s;
    }
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
    // The stage the table stands at, with every card at rest; StageCount for none.
    Stage stage() const {
        const auto g = game();
        const std::vector<Card*> cards = hand();
        if (!g || cards.empty() || std::any_of(cards.begin(), cards.end(), [](const Card* c) { return c->animating(); }))
            return StageCount;
        const Shown s = shown();
        if (s.yes) return OfferToAnswer;
        if (!s.own.isEmpty() && s.rival.isEmpty() && !g->isCurrent) return OwnLeadWaiting;
        if (!g->isCurrent || !button(PanelButton::MOVE)) return StageCount;
        return s.rival.isEmpty() && s.own.isEmpty() ? ToLead : ToAnswer;
    }
    // Drops every link and waits for the rejoin to show the same table.
    void dropAt(Stage at) {
        app.settle(300);
        const Shown before = shown();
        const int rejoins = static_cast<int>(app.games().logLines(QStringLiteral("bura table=201 rejoined")).size());
        app.games().server().dropAllLinks();
        if (!waitFor([&] { return app.games().logLines(QStringLiteral("bura table=201 rejoined")).size() > rejoins; },
                     30'000)) {
            problems << QStringLiteral("stage %1: no rejoin").arg(at);
            return;
        }
        if (!waitFor([&] { return shown() == before; }, 5'000))
            problems << QStringLiteral("stage %1: before the drop %2; after the rejoin %3")
                            .arg(at)
                            .arg(before.text(), shown().text());
        done[at] = true;
    }
    bool done[StageCount] = {};
};

TEST_P(BuraStagesE2E, ALinkDroppedAtEachStageOfAHandRestoresTheTableAndTheMatchEnds) {
    openTable();
    const bool over = waitFor(
        [&] {
            if (showing(box()->youWonNewHand())) return true;
            if (const Stage at = stage(); at != StageCount && !done[at]) {
                dropAt(at);
                return !problems.isEmpty();
            }
            return step();
        },
        90'000);
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    for (int at = 0; at < StageCount; ++at) EXPECT_TRUE(done[at]) << "no drop at stage " << at;
    ASSERT_TRUE(over) << "no match result within the time limit";
    EXPECT_EQ(app.games().logLines(QStringLiteral("bura table=201 match over")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bura, BuraStagesE2E,
                         ::testing::Values(GameKind{"ThreeCards", "201", 3, 1, false, 0, 1, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Bura, BuraGameE2E,
                         ::testing::Values(GameKind{"ThreeCards", "201", 3, 1},
                                           GameKind{"FiveCards", "202", 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });
