// The card game opened from its icon as the app wires it: the launcher with the "Bura" module
// and its real screens, the sandbox content and game servers in-process, driven by pointer events.
// A tap on the icon joins the sandbox's open table 201, the table screen shows the dealt hands and
// the table's facts, and a tap on a hand card and on Move plays the first trick. BURA_E2E_PNG
// names a screenshot of the stage once the hand is shown.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "games/bura/com/Access.h"
#include "games/bura/entry/Bura.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PanelButton.h"
#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/PlayerCards.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/bura/view/TablePanel.h"
#include "games/bura/view/TableView.h"
#include "games/bura/view/UserBar.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/BuraApp.h"

namespace {

using testing_support::waitFor;

class BuraTableOpenE2E : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        QString error;
        ASSERT_TRUE(e2e::startBuraApp(app, options, &error)) << error.toStdString();
    }
    void TearDown() override { e2e::stopBuraApp(app); }

    static bura::TableView* table() { return dynamic_cast<bura::TableView*>(bura::Access::tableView()); }

    e2e::AppHarness app;
};

TEST_F(BuraTableOpenE2E, TheIconOpensTheSandboxTableWhereTapsOnACardAndOnMovePlayATrick) {
    // The card game's icon is the fifth, right of the window: the panel is dragged to it first.
    app.drag(QPointF(1100, 360), QPointF(200, 360));
    app.settle(500);
    app.tapIcon(4);
    ASSERT_TRUE(waitFor([] { return table() && table()->viewActive() && table()->stage(); }, 20'000))
        << "the table screen did not open from the icon";
    ASSERT_TRUE(waitFor(
        [] { return table()->cardsTable()->playerPool()->getCards(bura::Card::Hand).size() >= 3; }, 20'000))
        << "no hand was dealt";
    app.settle(1500);
    EXPECT_EQ(table()->cardsTable()->rivalPool()->getCards(bura::Card::Hand).size(),
              table()->cardsTable()->playerPool()->getCards(bura::Card::Hand).size());
    // The panel tells the table as the join and the deal reported it.
    bura::TablePanel& panel = *table()->panel();
    auto value = [&panel](const char* name) { return panel.field(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(value("gameIdValue"), "201");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(value("balanceValue")).hasMatch())
        << value("balanceValue").toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(value("betValue")).hasMatch());
    EXPECT_FALSE(panel.playerBar()->userName()->text().isEmpty());
    EXPECT_FALSE(panel.rivalBar()->userName()->text().isEmpty());
    if (qEnvironmentVariableIsSet("BURA_E2E_PNG"))
        app.stage().renderToImage().save(qEnvironmentVariable("BURA_E2E_PNG"));

    // The sandbox lets the player lead: a tap on a hand card and on Move plays it, and the trick
    // ends on a stack once the opponent answered.
    bura::PanelButton* move = nullptr;
    for (int i = 0; i < bura::PanelButtons::cellCount; ++i) {
        bura::PanelButton* b = table()->buttons()->button(i);
        if (b->visible() && b->type() == bura::PanelButton::MOVE) move = b;
    }
    ASSERT_NE(move, nullptr) << "the player leads the first hand of the seeded sandbox";
    bura::Card* card = table()->cardsTable()->playerPool()->getCards(bura::Card::Hand).front();
    app.click(
        card->localToGlobal(QPointF(bura::Card::hitX + bura::Card::hitWidth / 2, bura::Card::hitHeight / 2)));
    app.click(move->localToGlobal(
        QPointF(bura::PanelButton::buttonWidth / 2, bura::PanelButton::buttonHeight / 2)));
    EXPECT_TRUE(waitFor(
        [] {
            const bura::CardsTable& cards = *table()->cardsTable();
            return cards.playerPool()->getCards(bura::Card::Stack).size() +
                       cards.rivalPool()->getCards(bura::Card::Stack).size() >=
                   2;
        },
        20'000))
        << "the played card did not end on a stack";
}

}  // namespace
