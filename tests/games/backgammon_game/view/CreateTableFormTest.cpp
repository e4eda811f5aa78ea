/*
 * Drives the create-table popup through its buttons and controls and checks the requests that
 * reach the server connection. The same form serves three cases: a new table (request 3), an offer
 * that may be changed and re-creates the table (request 16), and a fixed offer that is only joined
 * (request 6). A test opens the form by notification, adjusts the controls, clicks, and then takes
 * the request from the wire or looks at the popup. Stake, limit and balance come from the game
 * model, so they have to be set before the form opens.
 */
#include <cmath>
#include <limits>

#include "SessionWire.h"
#include "TableFixture.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/LimitBounds.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfUser.h"
#include "games/backgammon_game/view/popups/PopupOfCreateTable.h"
#include "kit/CreateTableForm.h"
#include "kit/PopupWindow.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin1.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfTerms.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "link/codec/Json.h"
#include "platform/bus/Facade.h"
#include "platform/display/TextField.h"

namespace notes = bg::notes;

namespace {

class CreateTableFormTest : public bgtest::TableFixture {
protected:
    // With a balance of 1000 the stakes used here are affordable unless a test lowers the balance.
    CreateTableFormTest() {
        game().setStartingBet(5);
        game().setMaxLimit(100);
        game().currentUser()->setBalance(1000);
    }
    kit::PopupWindow& overlay() const {
        return platform::Facade::getInstance()
            .retrieveMediator<bg::MediatorOfPopup>(bg::MediatorOfPopup::NAME)
            ->window();
    }
    // Looks the popup up on each call, so a reopened form is found as well. A closed overlay or a
    // different popup throws, which ends the test with a readable message instead of a null
    // dereference.
    bg::PopupOfCreateTable& form() const {
        auto* popup = overlay().isShown() ? dynamic_cast<bg::PopupOfCreateTable*>(overlay().popup()) : nullptr;
        if (!popup) throw std::runtime_error("no create-table form shown");
        return *popup;
    }
    kit::CreateTableForm& controls() const { return *form().form(); }
    void openCreate() {
        send(notes::POPUP_CREATE_TABLE);
        // Gives timed work started by the opening 600 on the test clock before the test touches
        // the form.
        clock.advance(600);
    }
    // The record is either the bare table description or one wrapped in "table"; the tests below
    // use the first to re-create and the second to join.
    void openOffer(const char* record) {
        send(notes::POPUP_RECREATE_TABLE, link::Json::parse(record));
        clock.advance(600);
    }
    // Items count from 0. In the kind group 0 is a single game and 1 a series. The reference cast
    // throws if the item has another skin.
    void pick(kit::RadioController& group, std::size_t i) {
        click(*dynamic_cast<kit::RadioSkin1&>(*group.items()[i]).hitArea());
    }
    // The one request sent since the last call.
    bgtest::SessionWire::Request onlyRequest() {
        auto sent = wire.sent();
        // Throws for none as well as for several, so a request sent twice cannot pass as one.
        if (sent.size() != 1) throw std::runtime_error("not one request but " + std::to_string(sent.size()));
        return sent[0];
    }

    bgtest::SessionWire wire;
};

}  // namespace

TEST_F(CreateTableFormTest, CreateWithTheDefaultsSendsASingleNormalGeorgianTableAndCloses) {
    openCreate();
    click(*form().createButton());
    // The second click lands on a form that is already closing and must not create a second table.
    click(*form().createButton());
    const auto request = onlyRequest();
    EXPECT_EQ(request.code, 3);
    // The limit sent is 5, equal to the starting stake, although the model allows up to 100.
    EXPECT_EQ(request.parameters, link::Json::parse(R"j({"1":{"GameTypeId":1,"Stake":5.0,"Limit":5.0,"IsView":false,
        "TimeTypeId":1,"IsAllowChange":false,"TableTypeId":1,"UserName":"player1","Rules":"D|B|","Score":1}})j"));
    EXPECT_TRUE(overlay().isClosing());
}

TEST_F(CreateTableFormTest, ABalanceBelowTheStakeShowsTheNoticeAndKeepsTheFormOpen) {
    // 2 is less than the starting stake of 5.
    game().currentUser()->setBalance(2);
    openCreate();
    EXPECT_FALSE(form().balanceNotice()->visible());
    click(*form().createButton());
    EXPECT_TRUE(wire.sent().empty());
    EXPECT_FALSE(overlay().isClosing());
    EXPECT_TRUE(form().balanceNotice()->visible());
    EXPECT_EQ(form().balanceNotice()->text(), "words.insuficientBalance");

    // The balance is compared on every click, so raising it is enough for the form that is still
    // open to send.
    game().currentUser()->setBalance(50);
    click(*form().createButton());
    EXPECT_EQ(onlyRequest().code, 3);
}

TEST_F(CreateTableFormTest, SwitchingModesSwapsTheTermsAndBringsBackTheRememberedValues) {
    openCreate();
    kit::CreateTableForm& f = controls();
    // 20 differs from the starting limit of 5 and from the maximum of 100, so reading 20.00 later
    // can only come from the remembered value.
    f.limit()->setInitialValue(20);
    f.limitCheck();
    pick(*f.kind(), 1);
    EXPECT_FALSE(f.isSingle());
    // One box serves both modes: a length without decimals for a series, an amount of money with
    // two decimals for a single game.
    EXPECT_EQ(f.limit()->text(), "2");
    EXPECT_FALSE(f.limit()->moneyMode());
    EXPECT_FALSE(f.term('b')->visible());
    EXPECT_FALSE(f.term('j')->visible());
    EXPECT_TRUE(f.term('c')->visible());
    EXPECT_FALSE(f.term('c')->enabled());
    // The term shown for a series moves into the position of the hidden one, so no gap is left.
    EXPECT_DOUBLE_EQ(f.term('c')->x(), f.term('b')->x());
    EXPECT_EQ(f.limitCaption()->text(), "words.series");
    pick(*f.kind(), 0);
    EXPECT_TRUE(f.isSingle());
    EXPECT_EQ(f.limit()->text(), "20.00");
    EXPECT_EQ(f.limitCaption()->text(), "words.limit");
}

TEST_F(CreateTableFormTest, ATypedStakeAboveTheLimitRaisesTheLimitBeforeSending) {
    openCreate();
    // The limit is still at its starting value of 5 here, below the new stake, and the click
    // itself has to bring it up to 30.
    controls().stake()->setInitialValue(30);
    click(*form().createButton());
    const auto fields = onlyRequest().parameters["1"];
    EXPECT_EQ(fields["Stake"], 30.0);
    EXPECT_EQ(fields["Limit"], 30.0);
}

// No stored bound covers the stake: the series may still be 3 long, and the length sent is the
// one left after the clamp.
TEST_F(CreateTableFormTest, ASeriesWithoutAStoredBoundIsAtMostThreeAndSendsItsLengthAfterTheClamp) {
    game().setStartingBet(900);
    game().setMaxLimit(1000);
    openCreate();
    kit::CreateTableForm& f = controls();
    pick(*f.kind(), 1);
    // A series starts at 2, so four unhindered steps would reach 6; the bound stops them at 3.
    for (int i = 0; i < 4; ++i) click(*f.limit()->upButton());
    EXPECT_EQ(f.limit()->text(), "3");
    // Writes a length past the bound directly, which leaves it to the create click to bring 9 back
    // to 3.
    f.limit()->setInitialValue(9);
    // Positions in the group are not the identifiers sent: position 0 goes out as TimeTypeId 3.
    pick(*f.timeType(), 0);
    click(*form().createButton());
    const auto fields = onlyRequest().parameters["1"];
    EXPECT_EQ(fields["TableTypeId"], 2);
    // Score and Limit both carry the series length, and both must hold the clamped value.
    EXPECT_EQ(fields["Score"], 3);
    EXPECT_EQ(fields["Limit"], 3.0);
    // The B rule of the default form is gone, as that term is hidden for a series.
    EXPECT_EQ(fields["Rules"], "D|");
    EXPECT_EQ(fields["TimeTypeId"], 3);
}

TEST_F(CreateTableFormTest, AStoredBoundLimitsTheSeriesOfAStake) {
    // The stake of 5 falls under the bound stored for 50. Nine steps from 2 would reach 11, but
    // the length stops at 7.
    bg::LimitBounds::addBound(50, 7);
    openCreate();
    kit::CreateTableForm& f = controls();
    pick(*f.kind(), 1);
    for (int i = 0; i < 9; ++i) click(*f.limit()->upButton());
    EXPECT_EQ(f.limit()->text(), "7");
}

TEST_F(CreateTableFormTest, AnOfferForASeriesFillsTheFormAndReCreatesTheTable) {
    // A stake of 10 allows a series of 7, so the offered 5 is sent as it stands.
    bg::LimitBounds::addBound(50, 7);
    openOffer(R"j({"IsAllowChange":true,"TableId":"901","Type":"Series (5)","Stake":"10 GEL","Variation":"Long",
                 "Speed":"3","Rules":"D|C|","Player1":{"UserName":"bob","Rank":12,"State":"","Color":"Green"}})j");
    kit::CreateTableForm& f = controls();
    // The texts of the record decide the selections: "Series (5)" gives kind 1 and length 5,
    // "Long" gives variant 2, and speed "3" gives position 0.
    EXPECT_EQ(f.kind()->selected(), 1);
    EXPECT_EQ(f.variant()->selected(), 2);
    EXPECT_EQ(f.timeType()->selected(), 0);
    EXPECT_EQ(f.limit()->text(), "5");
    EXPECT_FALSE(f.limit()->moneyMode());
    EXPECT_EQ(f.stake()->text(), "10.00");
    EXPECT_TRUE(f.term('d')->enabled());
    EXPECT_TRUE(f.term('c')->enabled());
    EXPECT_TRUE(f.term('c')->visible());
    // The kind of table stays locked even in an offer that may be changed, while the stake can
    // still be edited.
    EXPECT_FALSE(f.kind()->mouseChildren());
    EXPECT_TRUE(f.stake()->mouseChildren());
    EXPECT_NE(form().infoBlock(), nullptr);
    EXPECT_EQ(form().createButton()->keyWord(), "words.createTable");

    click(*form().createButton());
    const auto request = onlyRequest();
    // The changed request code, together with the TableId, ties the new table to the one in the
    // offer.
    EXPECT_EQ(request.code, 16);
    const auto fields = request.parameters["1"];
    EXPECT_EQ(fields["TableId"], "901");
    EXPECT_EQ(fields["Score"], 5);
    EXPECT_EQ(fields["Limit"], 5);
    EXPECT_EQ(fields["TimeTypeId"], 3);
    EXPECT_EQ(fields["Rules"], "D|C|");
}

TEST_F(CreateTableFormTest, AJoinOfferLocksEveryControlAndJoinsWithoutClosing) {
    openOffer(R"j({"table":{"IsAllowChange":false,"TableId":"444","Type":"Single","Stake":"5 GEL (50)",
                 "Variation":"European","Speed":"Slow","Rules":"D|B|J|","Player1":{"UserName":"ann"}}})j");
    kit::CreateTableForm& f = controls();
    EXPECT_EQ(form().createButton()->keyWord(), "words.game");
    EXPECT_EQ(f.variant()->selected(), 1);
    EXPECT_EQ(f.timeType()->selected(), 2);
    // "5 GEL (50)" holds both amounts: the stake first, the limit in brackets.
    EXPECT_EQ(f.stake()->text(), "5.00");
    EXPECT_EQ(f.limit()->text(), "50.00");
    EXPECT_TRUE(f.term('j')->enabled());
    // The list type is spelled out because the controls have different classes and could not be
    // deduced to one element type.
    for (platform::DisplayObjectContainer* control :
         std::initializer_list<platform::DisplayObjectContainer*>{f.kind(), f.variant(), f.timeType(), f.stake(), f.limit()})
        EXPECT_FALSE(control->mouseChildren());
    // A term is locked on the object itself, whereas the groups and boxes are locked through their
    // children.
    EXPECT_FALSE(f.term('d')->mouseEnabled());

    click(*form().createButton());
    // The second click must send nothing while the join is unanswered.
    click(*form().createButton());
    const auto request = onlyRequest();
    EXPECT_EQ(request.code, 6);
    EXPECT_EQ(request.parameters, link::Json::parse(R"j({"1":{"TableId":"444","IsReCreateTable":false}})j"));
    // The table's id is already stored when the request goes out, before any answer.
    EXPECT_EQ(bg::Config::instance().tableId, "444");
    EXPECT_FALSE(overlay().isClosing());
}

// Before any match has ended the offer brings its own bounds; a single stake without a limit
// has the stake as its limit.
TEST_F(CreateTableFormTest, AnOfferBeforeAnyMatchEndUsesItsOwnStakeAndLimitAsBounds) {
    // Not-a-number stands for bounds the model does not have yet, so the form has to take them
    // from the offer.
    game().setStartingBet(std::numeric_limits<double>::quiet_NaN());
    game().setMaxLimit(std::numeric_limits<double>::quiet_NaN());
    openOffer(R"j({"IsAllowChange":true,"TableId":"9","Type":"Single","Stake":"8 GEL","Variation":"Georgian","Speed":"1","Rules":"D|"})j");
    kit::CreateTableForm& f = controls();
    EXPECT_EQ(f.stake()->text(), "8.00");
    EXPECT_EQ(f.limit()->text(), "8.00");
    // Both bounds equal the offered 8, which leaves no room to change the stake.
    EXPECT_DOUBLE_EQ(f.stake()->lowerBound(), 8);
    EXPECT_DOUBLE_EQ(f.stake()->upperBound(), 8);
    EXPECT_EQ(f.timeType()->selected(), 1);
    EXPECT_FALSE(f.term('b')->enabled());
}

TEST_F(CreateTableFormTest, CloseLeavesTheTableOnce) {
    openCreate();
    click(*form().closeButton());
    // The whole list is compared, so a second leave event would fail the test too.
    EXPECT_EQ(moduleEvents, QStringList{"backToLobby"});
    EXPECT_TRUE(wire.sent().empty());
}

// After Game only Game waits for the server: Close leaves at any time, and a refused join
// (even with a code that shows no popup) lets the player press Game again.
TEST_F(CreateTableFormTest, AfterAJoinCloseStillLeavesAndARefusalUnlocksGame) {
    const char* offer = R"j({"table":{"IsAllowChange":false,"TableId":"444","Type":"Single","Stake":"5 GEL",
                 "Variation":"European","Speed":"Slow","Rules":"","Player1":{"UserName":"ann"}}})j";
    openOffer(offer);
    click(*form().createButton());
    // Reading the codes here also starts the wire afresh, so the loop below counts only its own
    // requests.
    ASSERT_EQ(wire.sentCodes(), std::vector<int>{6});
    click(*form().closeButton());
    EXPECT_EQ(moduleEvents, QStringList{"backToLobby"}) << "Close works while the join is unanswered";

    for (const int refusal : {11, 12}) {
        // Each round must produce its own leave event, so the one from the round before is
        // removed.
        moduleEvents.clear();
        openOffer(offer);
        click(*form().createButton());
        // Answers the pending join with a refusal; without it the next click would send nothing.
        wire.answer(6, refusal);
        click(*form().createButton());
        // Two joins prove that the refusal unlocked the button: the first was sent before the
        // answer, the second after it.
        EXPECT_EQ(wire.sentCodes(), (std::vector<int>{6, 6})) << "return code " << refusal;
        click(*form().closeButton());
        EXPECT_EQ(moduleEvents, QStringList{"backToLobby"}) << "return code " << refusal;
    }
}
