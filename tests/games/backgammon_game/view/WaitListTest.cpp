/*
 * Checks the list of offers waiting for the table owner's answer: how a record becomes a row of
 * cells, how rows come, go and slide, what an answer sends to the server, and how the list
 * scrolls. arrive() feeds a record in through the session's hook, as the network would, and the
 * tests then read the grid or click its buttons. SessionWire shows the requests that result. Rows
 * are renumbered from the top at once, while their movement needs clock time.
 */
#include "SessionWire.h"
#include "TableFixture.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"
#include "games/backgammon_game/view/waitlist/grid/GridHeader.h"
#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfLabel.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfNo.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfTerms.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfUser.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfVisible.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfYes.h"
#include "kit/PopupWindow.h"
#include "link/codec/Json.h"
#include "platform/bus/Facade.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace notes = bg::notes;

namespace {

link::Json offer(const char* name, int score = 1, double stake = 5, double limit = 50, bool limitChanged = false,
                 const char* rules = "D|B|", int time = 1, bool view = true) {
    // Chained arg() calls fill the lowest marker still left, so their order must follow the
    // numbers %1 to %8. The time is marked as changed in every record, so its cell is framed
    // whatever the arguments.
    return link::Json::parse(QStringLiteral(R"({"OfferorName":"%1","OfferedTableDetail":{
        "Stake":{"Value":%2,"Changed":false},"Limit":{"Value":%3,"Changed":%4},"Score":%5,
        "TimeTypeId":{"Value":%6,"Changed":true},"Rules":{"Value":"%7","Changed":false},
        "IsView":{"Value":%8},"color":"Blue"}})")
                                 .arg(QString::fromLatin1(name))
                                 .arg(stake)
                                 .arg(limit)
                                 .arg(limitChanged ? "true" : "false")
                                 .arg(score)
                                 .arg(time)
                                 .arg(QString::fromLatin1(rules))
                                 .arg(view ? "true" : "false")
                                 .toStdString());
}

class WaitListTest : public bgtest::TableFixture {
protected:
    bg::MediatorOfPopup& mediator() const {
        return *platform::Facade::getInstance().retrieveMediator<bg::MediatorOfPopup>(bg::MediatorOfPopup::NAME);
    }
    bg::Grid& grid() const { return *mediator().waitList()->grid(); }
    // Gives the rows from top to bottom as name:id, such as C:0, so one comparison covers both the
    // order and the numbering.
    QStringList names() const {
        QStringList out;
        for (const auto& row : grid().rows()) out << row->userNameAsId() + ":" + QString::number(row->id());
        return out;
    }
    template <typename Skin>
    Skin& cell(std::size_t row, std::size_t column) const {
        // The cast to a reference throws if the column holds another kind of skin, so a wrong
        // column fails the test instead of reading unrelated data.
        return dynamic_cast<Skin&>(*grid().rows()[row]->skin(column));
    }
    // An offer arrives as the session hands it over.
    void arrive(const link::Json& record) {
        bg::SessionHooks& hooks = bg::ServerCommunication::instance().hooks();
        // The popup is opened before the row is added, and only if the model says it is not up, so
        // later offers join the list already shown.
        if (!game().waitListShown()) send(notes::POPUP_WAIT_LIST);
        hooks.addWaitListRow(record);
        // 700 ms let the new row finish sliding and fading in, so positions and clicks after this
        // meet rows at rest.
        clock.advance(700);
    }

    bgtest::SessionWire wire;
};

}  // namespace

TEST_F(WaitListTest, ASingleGameOfferShowsStakeWithLimitTimeTermsAndTheEye) {
    arrive(offer("ann"));
    EXPECT_TRUE(game().waitListShown());
    EXPECT_EQ(mediator().window().popup(), mediator().waitList());
    EXPECT_EQ(cell<bg::SkinOfUser>(0, 0).label()->text(), "ann");
    EXPECT_TRUE(cell<bg::SkinOfUser>(0, 0).mark()->getChildByName("blue")->visible());
    EXPECT_FALSE(cell<bg::SkinOfUser>(0, 0).mark()->getChildByName("red")->visible());
    // At score 1 the limit stands in brackets after the stake; the series test below expects the
    // stake alone.
    EXPECT_EQ(cell<bg::SkinOfLabel>(0, 1).label()->text(), "5.00 (50.00)");
    EXPECT_FALSE(cell<bg::SkinOfLabel>(0, 1).framed());
    EXPECT_EQ(cell<bg::SkinOfLabel>(0, 2).label()->text(), "1");
    // Nothing here loads a language file, so the cell shows the text's key.
    EXPECT_EQ(cell<bg::SkinOfLabel>(0, 3).label()->text(), "words.normal");
    EXPECT_TRUE(cell<bg::SkinOfLabel>(0, 3).framed());
    const auto& chips = cell<bg::SkinOfTerms>(0, 4).chips();
    ASSERT_EQ(chips.size(), 3u);
    // The rules are D|B| by default: the first two of the three chips are lit, and the third is
    // drawn unlit rather than left out.
    EXPECT_TRUE(bg::SkinOfTerms::lit(*chips[0]));
    EXPECT_TRUE(bg::SkinOfTerms::lit(*chips[1]));
    EXPECT_FALSE(bg::SkinOfTerms::lit(*chips[2]));
    EXPECT_TRUE(cell<bg::SkinOfVisible>(0, 5).eye()->getChildByName("eyeVisible")->visible());
    EXPECT_FALSE(cell<bg::SkinOfVisible>(0, 5).eye()->getChildByName("eyeInvisible")->visible());
}

TEST_F(WaitListTest, ASeriesShowsTheStakeAloneAndFramesTheScoreForAChangedLimit) {
    struct Case {
        const char* name;
        link::Json record;
        const char* stake;
        bool stakeFramed;
        const char* score;
        bool scoreFramed;
        const char* time;
        std::size_t chips;
    };
    // A changed limit frames the cell that stands for it: at score 1 the stake cell, which shows
    // 5.00 (50.00), and at score 3 the score cell, as the stake cell then leaves the limit out.
    // Times 1, 2 and 3 read normal, slow and blitz.
    const Case cases[] = {
        {"single, limit changed", offer("a", 1, 5, 50, true), "5.00 (50.00)", true, "1", false, "words.normal", 3},
        {"series of 3", offer("b", 3, 5, 3, false, "D|C|", 2), "5.00", false, "3", false, "words.slow", 2},
        {"series, limit changed", offer("c", 3, 5, 3, true, "", 3), "5.00", false, "3", true, "words.blitz", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrive(c.record);
        // Row 0 is the offer that has just arrived, since new ones go on top; the earlier cases
        // stay in the list below it.
        EXPECT_EQ(cell<bg::SkinOfLabel>(0, 1).label()->text(), c.stake);
        EXPECT_EQ(cell<bg::SkinOfLabel>(0, 1).framed(), c.stakeFramed);
        EXPECT_EQ(cell<bg::SkinOfLabel>(0, 2).label()->text(), c.score);
        EXPECT_EQ(cell<bg::SkinOfLabel>(0, 2).framed(), c.scoreFramed);
        EXPECT_EQ(cell<bg::SkinOfLabel>(0, 3).label()->text(), c.time);
        EXPECT_EQ(cell<bg::SkinOfTerms>(0, 4).chips().size(), c.chips);
    }
    // Series with D and C: both chips lit; empty terms light none.
    EXPECT_FALSE(bg::SkinOfTerms::lit(*cell<bg::SkinOfTerms>(0, 4).chips()[0]));
    // Row 1 is the second case by now, pushed down by the third.
    EXPECT_TRUE(bg::SkinOfTerms::lit(*cell<bg::SkinOfTerms>(1, 4).chips()[1]));
}

TEST_F(WaitListTest, AnOfferWithoutTermsDrawsOnlyTheClosedEyeAndTheButtons) {
    // The record has a name and no table details. The row must still appear and keep its buttons,
    // so that the offer can be answered.
    arrive(link::Json::parse(R"({"OfferorName":"zed"})"));
    EXPECT_EQ(cell<bg::SkinOfLabel>(0, 1).label(), nullptr);
    EXPECT_TRUE(cell<bg::SkinOfTerms>(0, 4).chips().empty());
    EXPECT_TRUE(cell<bg::SkinOfVisible>(0, 5).eye()->getChildByName("eyeInvisible")->visible());
    EXPECT_NE(cell<bg::SkinOfYes>(0, 6).button(), nullptr);
    EXPECT_EQ(grid().rows()[0]->userNameAsId(), "zed");
}

TEST_F(WaitListTest, NewestOffersStandOnTopAndRowsSlideAsOffersComeAndGo) {
    for (const char* name : {"A", "B", "C"}) arrive(offer(name));
    // Ids are positions, not identities: A arrived first with id 0 and has been moved down to 2.
    EXPECT_EQ(names(), (QStringList{"C:0", "B:1", "A:2"}));
    const double row = grid().rows()[0]->height();
    EXPECT_DOUBLE_EQ(grid().rows()[2]->y(), 2 * row);
    EXPECT_DOUBLE_EQ(grid().rows()[0]->alpha(), 1);

    grid().removeRowByUserName("C");
    // An unknown name must remove nothing; the names and the offer amount of 2 checked below
    // confirm it.
    grid().removeRowByUserName("nobody");
    clock.advance(400);
    EXPECT_EQ(names(), (QStringList{"B:0", "A:1"}));
    EXPECT_DOUBLE_EQ(grid().rows()[1]->y(), row);
    // The session's own count has to follow removals made directly on the grid.
    EXPECT_EQ(bg::ServerCommunication::instance().hooks().waitListOfferAmount(), 2);

    // Two offers of one name: the newer goes first.
    arrive(offer("A"));
    // The list is A:0, B:1, A:2 here. The search runs from the top, so the new A goes and the old
    // one stays as A:1. No clock step is needed, because the list itself changes at once.
    grid().removeRowByUserName("A");
    EXPECT_EQ(names(), (QStringList{"B:0", "A:1"}));
}

TEST_F(WaitListTest, TheOwnersAnswerGoesOutOnceAndTakesTheRowAway) {
    for (const char* name : {"A", "B"}) arrive(offer(name));
    // B arrived last and stands in row 0, so the refusal must name B.
    click(*cell<bg::SkinOfNo>(0, 7).button());
    auto sent = wire.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 7);
    EXPECT_EQ(sent[0].parameters, link::Json::parse(R"({"1":{"Accepted":false,"UserName":"B"}})"));
    // The row is gone before the clock moves and without any reply from the server.
    EXPECT_EQ(names(), QStringList{"A:0"});
    EXPECT_TRUE(game().waitListYesCheck());

    // Lets A slide up into the freed place before the next click aims at its button.
    clock.advance(400);
    click(*cell<bg::SkinOfYes>(0, 6).button());
    sent = wire.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters, link::Json::parse(R"({"1":{"Accepted":true,"UserName":"A"}})"));
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(WaitListTest, RowsHigherThanTheListScrollByDraggingAndStopAtTheEnds) {
    // Seven rows are more than the list can show, which is what turns dragging on.
    for (int i = 0; i < 7; ++i) arrive(offer(QByteArray::number(i).constData()));
    clock.advance(700);
    ASSERT_TRUE(grid().dragScrolling());
    platform::Sprite& content = *grid().content();
    const double top = content.y();
    // Taken once, before any scrolling, and reused, so each drag starts from the same spot on the
    // stage even though the rows have moved.
    const QPointF start = grid().rows()[0]->getBounds(stage.get()).center();
    auto drag = [&](double dy) {
        stage->pointerMove(start);
        stage->pointerDown(start);
        stage->pointerMove(start + QPointF(0, dy));
        stage->pointerUp(start + QPointF(0, dy));
        clock.advance(300);
    };
    // The content already stands at its top, so pulling it down must not move it.
    drag(40);
    EXPECT_DOUBLE_EQ(content.y(), top);
    drag(-grid().rowHeight());
    // The drag is given in stage units without the grid's scale, while the content is expected to
    // move by the row height times that scale, give or take 1.
    EXPECT_NEAR(content.y(), top - grid().rowHeight() * grid().scaleY(), 1);
    // Twenty row heights end at the same offset as one did: seven rows overflow the list by about
    // one, and the end stop absorbs the rest.
    drag(-20 * grid().rowHeight());
    EXPECT_NEAR(content.y(), top - grid().rowHeight() * grid().scaleY(), 1);

    // Removing rows until the rest fit brings the content back to its top and ends dragging.
    for (int i = 0; i < 4; ++i) grid().removeRowById(0);
    // Removing id 0 four times works because the rows are renumbered after each removal; it takes
    // the top four and leaves three.
    clock.advance(700);
    EXPECT_FALSE(grid().dragScrolling());
    EXPECT_DOUBLE_EQ(content.y(), top);
}
// The frame's art draws its border inside its bounds: the frame stands out around the grid, so
// that the header and the rows end inside the border instead of running over it.
TEST_F(WaitListTest, TheFrameEnclosesTheHeaderAndTheRows) {
    bg::ViewOfWaitList& list = *mediator().waitList();
    // Child 0 is the frame. Both rectangles are measured in the list's own coordinates, so the
    // popup's scale and place on the stage do not affect the margins.
    const QRectF frame = list.getChildAt(0)->getBounds(&list);
    const QRectF header = grid().header()->getBounds(&list);
    // The margin is bounded from both sides: at least 2 so the header stays off the border, at
    // most 12 so the frame does not drift away from the grid.
    EXPECT_LE(frame.left() + 2, header.left());
    EXPECT_GE(frame.right() - 2, header.right());
    EXPECT_LE(frame.right() - header.right(), 12) << "no wider than its border needs";
    EXPECT_LE(header.left() - frame.left(), 12);
}
