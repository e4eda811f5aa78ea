/*
 * Checks the skins that draw one grid cell each, along with the text fitting, the button and the
 * radio item used beside them. A test wraps a JSON row in a cell, hands it to a skin with
 * setData() and reads back the fields, badges or buttons that were built. A missing or empty value
 * often means that a part is not built at all, so null pointers are expected results here. The
 * skins share one text store, whose locale is set by the tests that depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "kit/datagrid/CellText.h"
#include "kit/datagrid/OrangeButton.h"
#include "kit/datagrid/SkinOfLabel.h"
#include "kit/datagrid/SkinOfTournaments.h"
#include "kit/datagrid/SkinOfType.h"
#include "kit/datagrid/SkinOfUser.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

// Any module's store serves; these skins take theirs from the lobby that builds them.
link::GameResourcesManager& texts() {
    return link::GameResourcesManager::instance(link::ModuleId::DominoLobby);
}

// The entry is taken by value and moved into the cell, so a test can keep one row and pass it
// repeatedly, as freeSeat is below.
kit::CellData cell(link::Json entry, double width = 200, double height = 100) {
    return {width, height, width, 20, 0, std::move(entry)};
}

// The tests here have no fixture, so the stage is passed in; the object must already be on it.
void tap(platform::Stage& stage, const platform::DisplayObject& object) {
    const QPointF at = object.getBounds(&stage).center();
    stage.pointerMove(at);
    stage.pointerDown(at);
    stage.pointerUp(at);
}

struct BoundCase {
    const char* stake;
    double bound;
};

TEST(SkinOfUserTest, TheStakeBoundIsTheAmountInParenthesesOrTheStake) {
    // A second amount in parentheses wins over the first: "5.00 (10.00) GEL" gives 10, while "5.00
    // GEL" gives 5.
    for (const BoundCase& c : {BoundCase{"5.00 GEL", 5}, BoundCase{"5.00 (10.00) GEL", 10},
                               BoundCase{"0.50 (1.50) USD", 1.5}, BoundCase{"12 GEL", 12}}) {
        EXPECT_DOUBLE_EQ(kit::SkinOfUser::stakeBound(c.stake), c.bound) << c.stake;
    }
    // Text without an amount gives NaN and not 0, a bound that even an empty balance would reach.
    EXPECT_TRUE(std::isnan(kit::SkinOfUser::stakeBound("lots GEL")));
    EXPECT_TRUE(std::isnan(kit::SkinOfUser::stakeBound("")));
}

TEST(SkinOfUserTest, ThePlayButtonJoinsOnlyWhileTheBalanceReachesTheBound) {
    platform::Stage stage;
    double balance = 10;
    int plays = 0;
    kit::SkinOfUserSettings settings;
    settings.texts = &texts();
    // The callback reads the local variable when it is called, so the assignments below change the
    // balance the skin sees.
    settings.balance = [&] { return balance; };
    settings.play = [&](const link::Json& entry) {
        ++plays;
        EXPECT_EQ(entry["TableId"], 7);
    };
    auto skin = std::make_shared<kit::SkinOfUser>(settings);
    stage.addChild(skin);
    // A null Player marks a free seat, which gets the play button. The bound is 10 and so is the
    // balance: being equal is enough.
    const link::Json freeSeat = {{"TableId", 7}, {"Stake", "5.00 (10.00) GEL"}, {"Player", nullptr}};
    skin->setData(cell(freeSeat));
    ASSERT_NE(skin->playButton(), nullptr);
    EXPECT_TRUE(skin->playEnabled());
    tap(stage, *skin->playButton());
    EXPECT_EQ(plays, 1);

    balance = 9.99;
    // The data is set again after the balance changes, so that the button is built against the new
    // amount.
    skin->setData(cell(freeSeat));
    EXPECT_FALSE(skin->playEnabled());
    EXPECT_DOUBLE_EQ(skin->playButton()->alpha(), 0.5);
    // Below the bound the button stays visible at half alpha, and the tap must not reach the play
    // callback.
    tap(stage, *skin->playButton());
    EXPECT_EQ(plays, 1);

    balance = std::nan("");  // no join-lobby reply yet
    // NaN compares as false with every number, so an unknown balance must leave the button
    // disabled.
    skin->setData(cell(freeSeat));
    EXPECT_FALSE(skin->playEnabled());

    // With a player in the seat the name takes the place of the button.
    skin->setData(cell({{"TableId", 7}, {"Stake", "5.00 GEL"}, {"Player", {{"UserName", "ana"}}}}));
    EXPECT_EQ(skin->playButton(), nullptr);
    EXPECT_EQ(skin->nameField()->text(), "ana");
    skin->clear();
}

struct BadgeCase {
    const char* score;
    const char* terms;
    const char* letters;  // shown, in order; lower case: unlit
};

TEST(SkinOfTypeTest, TheMatchLengthChoosesTheBadgesAndTheRulesTextLightsThem) {
    platform::Stage stage;
    // A score of 1 gives three badges, of which "D|B|" lights two, hence "DBj". Scores 3 and 5
    // give D and C, both unlit when the terms are empty. A score of 0, an empty one or one that is
    // no number gives no badges, whatever the terms say.
    for (const BadgeCase& c :
         {BadgeCase{"1", "D|B|", "DBj"}, BadgeCase{"3", "D|C|", "DC"}, BadgeCase{"5", "", "dc"},
          BadgeCase{"0", "D|", ""}, BadgeCase{"", "D|", ""}, BadgeCase{"x", "D|", ""}}) {
        auto skin = std::make_shared<kit::SkinOfType>(&texts());
        stage.addChild(skin);
        skin->setData(cell(
            {{"Data",
              {{"variation", "row.Long"}, {"speed", "row.Blitz"}, {"terms", c.terms}, {"score", c.score}}}}));
        QString shown;
        for (const auto& badge : skin->badges()) {
            const auto* letter = badge->getChildByName<platform::TextField>("symbolLabel");
            // ASSERT leaves the test at once, before the null pointer would be used below.
            ASSERT_NE(letter, nullptr);
            // Lowering the letter of an unlit badge lets one string record the order and the light
            // together.
            shown += kit::SkinOfType::isLit(*badge) ? letter->text() : letter->text().toLower();
        }
        EXPECT_EQ(shown, QString::fromLatin1(c.letters)) << "score " << c.score << " terms " << c.terms;
        skin->clear();
    }
    auto bare = std::make_shared<kit::SkinOfType>(&texts());
    // A score of 1 would bring badges, so the missing speed is what keeps the skin from drawing.
    bare->setData(cell({{"Data", {{"variation", "row.Long"}, {"score", "1"}}}}));
    EXPECT_EQ(bare->variant(), nullptr);  // no speed key: nothing drawn
}

struct LabelCase {
    const char* name;
    link::Json entry;
    const char* shows;  // nullptr: no field
};

TEST(SkinOfLabelTest, TheTextIsComposedFromTheKeyTheRowTextAndTheExtra) {
    // The store is shared with the other tests, so the locale is set here and not taken for
    // granted.
    texts().setLocale("en_US");
    // The key's text comes first, then a blank, then the row's text, so a missing key leaves a
    // leading blank, as in " 7". An extra without a text of its own is shown itself with one
    // capital: "SERIES" becomes "Series". Without a row text, or with 0 or "", no field is made.
    const std::vector<LabelCase> cases{
        {"plainNumber", 7, " 7"},
        {"plainZero", 0, nullptr},
        {"emptyText", "", nullptr},
        {"keyWithoutTexts", {{"Text", "5.00"}, {"TextExtra", ""}}, " 5.00"},
        {"extraWithoutText", {{"Text", "(3)"}, {"TextExtra", "SERIES"}}, "Series (3)"},
        {"noKey", {{"TextExtra", "row.Series"}}, nullptr},
    };
    for (const LabelCase& c : cases) {
        // A new skin for each case keeps a field of the previous case from passing for this one's.
        kit::SkinOfLabel skin(&texts());
        skin.setData(cell(c.entry));
        if (!c.shows) {
            EXPECT_EQ(skin.field(), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(skin.field(), nullptr) << c.name;
        EXPECT_EQ(skin.field()->text(), QString::fromUtf8(c.shows)) << c.name;
        skin.clear();
    }
}

// A text longer than its cell stays whole inside it: broken at the blank nearest its middle
// where it has one, drawn smaller where a word alone is too wide, never below the floor; a
// text that fits keeps the cell's size, also after a wider resize.
TEST(CellTextFitTest, ALongTextBreaksOrShrinksToItsCellAndAShortOneKeepsItsSize) {
    texts().setLocale("en_US");
    // The size a field has when nothing had to be shrunk, one below the nominal font size.
    const double drawn = kit::CellText::FONT_SIZE - 1;
    // The size is optional; a format without one reads as 0 and so fails the comparison with the
    // drawn size.
    auto sizeOf = [](const platform::TextField& field) { return field.defaultTextFormat().size.value_or(0); };

    kit::SkinOfLabel shortLabel(&texts());
    shortLabel.setData(cell({{"Text", "(1)"}, {"TextExtra", "one"}}, 400));
    ASSERT_NE(shortLabel.field(), nullptr);
    EXPECT_EQ(shortLabel.field()->text(), "One (1)");
    EXPECT_DOUBLE_EQ(sizeOf(*shortLabel.field()), drawn);

    kit::SkinOfLabel longLabel(&texts());
    longLabel.setData(cell({{"Text", "(1)"}, {"TextExtra", "single game of the table"}}, 250));
    platform::TextField& broken = *longLabel.field();
    EXPECT_TRUE(broken.text().contains(u'\n')) << broken.text().toStdString();
    // The text has to leave 4 of the field's width free, so fitting the bare width is not enough.
    EXPECT_LE(broken.textWidth(), broken.width() - 4);
    // Wide enough again: one line at the full size.
    longLabel.resize(2000, 100);
    // The line break belongs to the fitting and not to the text, so a wider cell has to remove it
    // again. The field is asked for anew after the resize instead of using the earlier reference.
    EXPECT_FALSE(longLabel.field()->text().contains(u'\n'));
    EXPECT_DOUBLE_EQ(sizeOf(*longLabel.field()), drawn);

    // One word too wide (a variant's name in the type cell): smaller, on one line.
    platform::TextField word;
    word.setWidth(400);
    // The word has no blank to break at, so a smaller size is the one way to fit it into 400.
    kit::CellText::fitText(word, "Internationalinternational", false);
    EXPECT_LT(sizeOf(word), drawn);
    EXPECT_LE(word.textWidth(), word.width() - 4);
    EXPECT_FALSE(word.text().contains(u'\n'));
    // Too narrow for any legible size: the floor holds.
    word.setWidth(30);
    kit::CellText::fitText(word, "Internationalinternational", false);
    // At a width of 30 the size stops at the smallest scale, rounded up to a whole number, instead
    // of shrinking until the word fits.
    EXPECT_DOUBLE_EQ(sizeOf(word), std::ceil(drawn * kit::CellText::MIN_SCALE));
}

TEST(SkinOfTournamentsTest, TheCardShowsDashesForNoStartThePlayersAndAWhiteUnknownState) {
    kit::SkinOfTournamentsSettings settings;
    settings.texts = &texts();
    // An empty result means that the state has no colour of its own; the card then falls back to
    // white.
    settings.stateColour = [](const QString& state) -> std::optional<QRgb> {
        if (state == "Active") return 0x00FF00;
        return std::nullopt;
    };
    kit::SkinOfTournaments card(settings);
    card.setData(cell({{"TournamentId", 3},
                       {"Name", "Cup"},
                       {"StartDate", ""},
                       {"CurrentPlayersCount", 5},
                       {"MaxPlayerCount", 16},
                       {"State", "Strange"}},
                      1040, 360));
    // An empty start date becomes four dashes, and the two player counts are joined into one field
    // as "5/16".
    EXPECT_EQ(card.field(kit::SkinOfTournaments::StartDate)->text(), "----");
    EXPECT_EQ(card.field(kit::SkinOfTournaments::Players)->text(), "5/16");
    EXPECT_EQ(card.field(kit::SkinOfTournaments::Name)->text(), "Cup");
    EXPECT_EQ(card.field(kit::SkinOfTournaments::State)->textColor(), kit::SkinOfTournaments::WHITE);
    // The same card takes a second row that has nothing but a state, so the other values may be
    // absent.
    card.setData(cell({{"State", "Active"}}, 1040, 360));
    EXPECT_EQ(card.field(kit::SkinOfTournaments::State)->textColor(), 0x00FF00u);
    card.clear();
}

TEST(OrangeButtonTest, AKeyWithoutTextShowsItselfAndADisabledButtonTakesNoClick) {
    platform::Stage stage;
    kit::OrangeButtonSettings settings;
    settings.texts = &texts();
    auto button = std::make_shared<kit::OrangeButton>(settings, "words.noSuchKey");
    stage.addChild(button);
    EXPECT_EQ(button->label()->text(), "words.noSuchKey");
    int clicks = 0;
    button->addEventListener(platform::eventTypes::click, &clicks, [&](platform::Event&) { ++clicks; });
    tap(stage, *button);
    EXPECT_EQ(clicks, 1);
    // Unlike the play button of a user cell, this one is not dimmed when disabled: the alpha must
    // stay as it was.
    const double alpha = button->alpha();
    button->disable();
    tap(stage, *button);
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(button->alpha(), alpha);
    // A disabled button still takes a new text, in both the stored key and the label.
    button->setText("words.other");
    EXPECT_EQ(button->text(), "words.other");
    EXPECT_EQ(button->label()->text(), "words.other");
    button->clear();
}

TEST(RadioSkin2Test, ALabelThatIsNoKeyDropsItsCurrencyAndALongerLabelWidensTheItem) {
    platform::Stage stage;
    auto group = std::make_shared<kit::RadioController>();
    group->setData({{"GEL 0,5 - 5,00", 0}}, [] { return std::make_shared<kit::RadioSkin2>(texts()); });
    stage.addChild(group);
    // The reference is used again after relabel(), which has to change the existing item and not
    // replace it.
    auto& item = dynamic_cast<kit::RadioSkin2&>(*group->items()[0]);
    EXPECT_EQ(item.label()->text(), "0,5 - 5,00");
    const double before = item.hitArea()->width();
    group->relabel({{"GEL 100,00 - 5000,00", 0}});
    EXPECT_EQ(item.label()->text(), "100,00 - 5000,00");
    // The hit area grows with the longer label, so the whole text can be pressed.
    EXPECT_GT(item.hitArea()->width(), before);
    group->setSelected(0);
    EXPECT_EQ(item.label()->textColor(), kit::RadioSkin2::ACTIVE_COLOUR);
}

TEST(RadioSkin2Test, ASecondListReplacesTheItemsOfTheFirst) {
    auto group = std::make_shared<kit::RadioController>();
    auto factory = [] { return std::make_shared<kit::RadioSkin2>(texts()); };
    group->setData({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}}, factory);
    // The second list is shorter, so items left over from the first would show up in the count.
    // The children are counted as well, because an item could leave the list and still be on
    // display.
    group->setData({{"a", 0}, {"b", 1}}, factory);
    EXPECT_EQ(group->items().size(), 2u);
    EXPECT_EQ(group->numChildren(), 2);
}

}  // namespace
