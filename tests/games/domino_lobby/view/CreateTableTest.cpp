/*
 * Drives the form for a new table by tapping its arrows and its button, then compares the fields
 * on screen with the request that goes out. The form gets the fixture's context, whose createTable
 * action appends each request to creates, and create() returns the newest one. The tests follow
 * how the score moves the buy-in, when the two extra options show and how a typed amount is
 * brought into range.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/view/CreateTable.h"
#include "games/domino_lobby/view/LobbyViewFixture.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyTextField.h"
#include "platform/display/EventTypes.h"
#include "platform/display/TextField.h"

namespace {

using domlobby::CreateTable;

class CreateTableTest : public domlobby_view_test::LobbyViewFixture {
protected:
    CreateTableTest() {
        stage->addChild(form);
        form->resize(100, 1080, 1800);
    }
    void up(kit::LobbyTextField& field, int times = 1) {
        for (int i = 0; i < times; ++i) tap(*field.arrowUp());
    }
    void down(kit::LobbyTextField& field, int times = 1) {
        for (int i = 0; i < times; ++i) tap(*field.arrowDown());
    }
    domlobby::CreateTableRequest create() {
        tap(*form->createButton());
        EXPECT_FALSE(creates.empty());
        // EXPECT does not leave the helper, so an empty list must be caught here; calling back()
        // on an empty vector is undefined.
        return creates.empty() ? domlobby::CreateTableRequest{} : creates.back();
    }

    int done = 0;
    // The context belongs to the base class and is filled by its constructor before this member is
    // made. The callback counts how often the form reports that it is done.
    std::shared_ptr<CreateTable> form = std::make_shared<CreateTable>(context, [this] { ++done; });
};

TEST_F(CreateTableTest, TheFormStartsAtTheSmallestTableAndSendsIt) {
    EXPECT_EQ(form->amount()->field(), QStringLiteral("0.50"));
    EXPECT_EQ(form->scores()->field(), QStringLiteral("1"));
    EXPECT_EQ(form->points()->field(), QStringLiteral("75"));
    EXPECT_FALSE(form->davi()->visible());
    EXPECT_FALSE(form->dry()->visible());
    const domlobby::CreateTableRequest r = create();
    EXPECT_EQ(done, 1);
    // The stake travels as a whole number of hundredths, so 0.50 is sent as 50.
    EXPECT_EQ(r.stakeHundredths, 50);
    EXPECT_EQ(r.score, 1);
    EXPECT_EQ(r.point, 75);
    EXPECT_FALSE(r.davi);
    EXPECT_FALSE(r.dry);
    EXPECT_TRUE(r.available);
}

TEST_F(CreateTableTest, ScoresRaiseTheBuyInAndShowDoubleAndDry) {
    // The scores run 1, 3, 5, 7 and then start again. Reaching 5 lifts the buy-in from 0.50 to
    // 1.00, and reaching 7 lifts it to 3.00.
    up(*form->scores(), 2);  // "5"
    EXPECT_EQ(form->amount()->field(), QStringLiteral("1.00"));
    EXPECT_TRUE(form->davi()->visible());
    EXPECT_FALSE(form->dry()->visible());
    up(*form->scores());  // "7"
    EXPECT_EQ(form->amount()->field(), QStringLiteral("3.00"));
    // With score 7 the dry option is hidden at 75 points and shows at 255. It depends on the score
    // too, as it goes again below when the score wraps to 1 while the points stay.
    up(*form->points(), 2);  // "255"
    EXPECT_TRUE(form->dry()->visible());
    up(*form->scores());  // wraps to "1"
    EXPECT_EQ(form->scores()->field(), QStringLiteral("1"));
    // A lower score leaves the buy-in where it was; only the way up moves it.
    EXPECT_EQ(form->amount()->field(), QStringLiteral("3.00"));
    EXPECT_FALSE(form->davi()->visible());
    EXPECT_FALSE(form->dry()->visible());
    // The buy-in may be lowered again whatever the score.
    up(*form->scores(), 3);  // "7"
    down(*form->amount(), 2);
    EXPECT_EQ(form->amount()->field(), QStringLiteral("2.00"));
}

TEST_F(CreateTableTest, HiddenOptionsKeepTheirChoiceButAreSentAsNo) {
    up(*form->scores());  // "3"
    up(*form->points(), 3);  // "355"
    up(*form->davi());
    up(*form->dry());
    domlobby::CreateTableRequest r = create();
    EXPECT_TRUE(r.davi);
    EXPECT_TRUE(r.dry);
    EXPECT_EQ(r.score, 3);
    EXPECT_EQ(r.point, 355);
    // Score 1 hides both options, so they go out as no while their fields keep Yes. Going back to
    // 3 sends yes again without another tap on them.
    down(*form->scores());  // "1"
    r = create();
    EXPECT_FALSE(r.davi);
    EXPECT_FALSE(r.dry);
    up(*form->scores());
    EXPECT_EQ(form->davi()->field(), QStringLiteral("Yes"));
    r = create();
    EXPECT_TRUE(r.davi);
    EXPECT_TRUE(r.dry);
}

TEST_F(CreateTableTest, TheStakeGoesOutInExactHundredths) {
    // In a double 1.15 * 100 falls just short of 115, and cutting it off would send 114. The other
    // rows test the range: 0.29 is raised to 0.50, 5000 is lowered to 1000.00, and 1..5 is no
    // number and gives the smallest stake, 50.
    struct Case {
        const char* typed;
        qint64 sent;
    };
    // Typed amounts are held within the range also when the create tap comes before the pass.
    const Case cases[] = {{"2.3", 230}, {"1.15", 115}, {"0.29", 50}, {"4.35", 435}, {"5000", 100000}, {"1..5", 50}};
    for (const Case& c : cases) {
        form->amount()->valueField()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(create().stakeHundredths, c.sent) << c.typed;
    }
}

TEST_F(CreateTableTest, TheButtonStandsBelowTheFieldsOnNarrowScreens) {
    // Only the first entry names std::pair; that fixes the element type for the bare braces after
    // it.
    for (const std::pair<double, double>& size : {std::pair{1080.0, 1800.0}, {390.0, 700.0}, {390.0, 420.0}}) {
        form->resize(0, size.first, size.second);
        const QRectF button = form->createButton()->getBounds(stage.get());
        const QRectF last = form->points()->getBounds(stage.get());
        EXPECT_LE(last.bottom(), button.top() + 1) << size.first << "x" << size.second;
        EXPECT_LE(button.right(), size.first + 1);
        // Bounds alone would not show a field lying over the button, so the stage is also asked
        // what a tap at its centre would hit.
        EXPECT_EQ(stage->targetAt(button.center()), form->createButton());
    }
}

}  // namespace
