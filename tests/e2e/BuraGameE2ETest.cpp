// A whole match of the card game through the pointer: the launcher with the "Bura" module and
// its real screens, the sandbox content and game servers in-process. A tap on the icon joins the
// sandbox's open table 201; the player doubles the first hand's stake, leads single cards, beats
// a lead where the client's check allows it and passes where it does not, accepts a double the
// rival offers, until the match result stands in the message box; yes there, and the offer on
// the rematch form, bring the player to a fresh match at a new table.
#include <gtest/gtest.h>

#include <iostream>

#include "games/bura/com/Access.h"
#include "games/bura/entry/Bura.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/model/CardsArea.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PanelButton.h"
#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/PlayerCards.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/bura/view/TableView.h"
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

namespace {

using bura::Card;
using bura::PanelButton;
using testing_support::waitFor;

class BuraGameE2E : public ::testing::Test {
protected:
    void SetUp() override {
        bura::ScreenBuilder::install();
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.buraAskPauseMs = 0;
        QString error;
        ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
        ASSERT_TRUE(app.startLauncher(QStringLiteral("Bura"), &bura::Bura::create, app.games().documentValues(),
                                      QSize(1280, 720), &error))
            << error.toStdString();
    }
    void TearDown() override {
        app.stop();
        bura::StartupCommand::viewBuilder() = {};
    }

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
            if (b->type() == code || (code == PanelButton::DOUBLE && PanelButton::isDouble(b->type()))) return b;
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

    // Chooses the cards by taps, unchoosing every other first.
    void choose(const std::vector<Card*>& cards) {
        for (Card* c : hand())
            if (c->choosed()) tap(*c);
        for (Card* c : cards) tap(*c);
    }

    // One action of the player's turn, or nothing while it is not the player's.
    void act() {
        const auto g = game();
        PanelButton* move = button(PanelButton::MOVE);
        if (!g || !g->isCurrent || !g->canDoAction || !move || table()->buttons()->locked()) return;
        const std::vector<Card*> cards = hand();
        if (cards.empty()) return;
        const bura::CardsArea& area = table()->cardsTable()->cardsArea();
        if (g->isAnswer && area.rivalTable().isEmpty()) {
            problems << "the rival's lead came without cards";
            return;
        }
        if (area.rivalTable().isEmpty()) {
            // The first lead doubles the stake twice, so that one hand decides the match.
            if (PanelButton* d = button(PanelButton::DOUBLE); d && d->isActive() && doubles < 2) {
                tap(*d);
                ++doubles;
                return;
            }
            choose({cards.front()});
            if (!move->isActive()) {
                problems << "a single card may not lead";
                return;
            }
            tap(*move);
            ++leads;
            return;
        }
        // An answer to a single card: a card of its suit that beats it, else a trump; the move
        // button stands enabled whatever is chosen, so the client's own check decides.
        const int count = static_cast<int>(area.rivalTable().size());
        if (count == 1) {
            const QString suit = area.rivalTable().front().left(1);
            std::vector<Card*> order;
            for (Card* c : cards)
                if (c->cardValue().left(1) == suit) order.push_back(c);
            for (Card* c : cards)
                if (c->cardValue().left(1) != suit) order.push_back(c);
            for (Card* c : order) {
                choose({c});
                if (move->isActive() && area.canMove(g->newHand, g->isBura, g->isRoyalBura, g->isThreeOfKind)) {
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
        choose(std::vector<Card*>(cards.begin(), cards.begin() + count));
        PanelButton* pass = button(PanelButton::PASS);
        if (!pass || !pass->isActive()) {
            problems << "no pass with as many cards as the lead";
            return;
        }
        tap(*pass);
        ++passes;
    }

    e2e::AppHarness app;
    int doubles = 0;
    int leads = 0;
    int answers = 0;
    int passes = 0;
    int accepted = 0;
    QStringList problems;
};

}  // namespace

TEST_F(BuraGameE2E, AMatchOfBuraThroughThePointerToItsResultAndARematchAtANewTable) {
    app.drag(QPointF(1100, 360), QPointF(200, 360));
    app.settle(500);
    app.tapIcon(4);
    ASSERT_TRUE(waitFor([] { return table() && table()->viewActive() && table()->stage() && box(); }, 20'000))
        << "the table screen did not open from the icon";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("bura table=201 starts"), 20'000));

    const bool over = waitFor(
        [&] {
            if (showing(box()->youWonNewHand())) return true;
            // A double the rival offers is accepted.
            if (PanelButton* yes = button(PanelButton::YES); yes && yes->isActive() && !table()->buttons()->locked()) {
                tap(*yes);
                ++accepted;
                return false;
            }
            act();
            return !problems.isEmpty();
        },
        50'000);
    std::cout << doubles << " doubles, " << leads << " leads, " << answers << " answers, " << passes
              << " passes, " << accepted << " doubles accepted\n";
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_TRUE(over) << "no match result within the time limit";

    // The result as the server decided it.
    const QStringList ends = app.games().logLines(QStringLiteral("bura table=201 match over"));
    ASSERT_EQ(ends.size(), 1);
    const QString label = box()->youWonNewHand().label()->text();
    EXPECT_FALSE(label.startsWith(QStringLiteral("mBox."))) << "the result has its text: " << label.toStdString();
    const bool won = ends.front().endsWith(QStringLiteral("winner player1"));
    EXPECT_EQ(game()->hasWon == 1, won) << ends.front().toStdString();
    EXPECT_GE(doubles, 1);
    EXPECT_GT(leads, 0);
    EXPECT_GT(answers + passes, 0);
    EXPECT_TRUE(app.games().logLines(QStringLiteral("bura table=201 move refused")).isEmpty());

    // Yes to the rematch, then the offer of the same rules: a new table and a fresh deal.
    app.settle(600);
    app.click(*box()->youWonNewHand().buttons().yes());
    ASSERT_TRUE(waitFor([] { return showing(box()->reCreateGame()); }, 10'000)) << "no rematch form";
    app.settle(600);
    app.click(box()->reCreateGame().offerButton());
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("bura rematch table"), 10'000));
    const QString next = app.games().logLines(QStringLiteral("bura rematch table")).front().section(u' ', 3, 3);
    ASSERT_TRUE(waitFor(
        [&] {
            const auto session = bura::Access::userSessionProxy();
            return session && session->tableID == next && hand().size() == 3;
        },
        20'000))
        << "no deal at the rematch table " << next.toStdString();
    app.settle(1500);
    EXPECT_FALSE(box()->window().isShown())
        << "the new hand clears the box; it shows " << box()->window().label()->text().toStdString() << " "
        << box()->window().contentHolder()->numChildren() << " " << showing(box()->reCreateGame()) << " "
        << showing(box()->waitForSecondPlayer()) << " " << showing(box()->youWonNewHand());
}
