/*
 * Builds the card artwork by name from the art library and checks it in two ways. The first test
 * looks up the named children that card code relies on, without drawing. The second puts four
 * faces and a back side by side on a stage, renders them to an image and probes single pixels for
 * the expected colours.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "games/bura/game/enums/CardEnums.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace {

using platform::art;

// Shows only the face of the code, as the card view does.
void showFace(platform::DisplayObjectContainer& card, const QString& code) {
    // The lookups are used unchecked, so the card must have a "front" holding "types". A code that
    // matches no child leaves every face hidden.
    auto* types = card.getChildByName<platform::Sprite>("front")->getChildByName<platform::Sprite>("types");
    for (int i = 0; i < types->numChildren(); ++i)
        types->getChildAt(i)->setVisible(types->getChildAt(i)->name() == code);
}

TEST(BuraCardArtTest, OneFacePerDeckCardAndABack) {
    auto card = art().create(QStringLiteral("BuraCard"));
    ASSERT_TRUE(card);
    auto* front = card->getChildByName<platform::Sprite>("front");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->getChildByName("bg"), nullptr);
    auto* types = front->getChildByName<platform::Sprite>("types");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->numChildren(), bura::CardEnums::deckSize);
    // Ids start at 1, so deckSize itself is included.
    for (int id = 1; id <= bura::CardEnums::deckSize; ++id) {
        const QString code = bura::CardEnums::getCardString(id);
        EXPECT_NE(types->getChildByName(code), nullptr) << code.toStdString();
    }
    auto* back = card->getChildByName("back");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->visible());
    EXPECT_NEAR(front->getChildByName("bg")->width(), 150, 3);
    EXPECT_NEAR(front->getChildByName("bg")->height(), 200, 3);
}

TEST(BuraCardArtTest, FacesShowTheirSuitColourAndTheBackCoversTheCard) {
    platform::Stage stage(860, 220);
    const char* shown[] = {"H0A", "S10", "D0Q", "C06"};
    double x = 0;
    for (const char* code : shown) {
        auto card = art().create(QStringLiteral("BuraCard"));
        showFace(*card, QString::fromLatin1(code));
        card->setX(x);
        stage.addChild(card);
        // Cards are 170 apart, so the fifth starts at 680 and, being about 150 wide, still ends
        // inside the 860 wide stage.
        x += 170;
    }
    auto back = art().create(QStringLiteral("BuraCard"));
    // The back starts hidden, so turning a card over takes both switches.
    back->getChildByName("front")->setVisible(false);
    back->getChildByName("back")->setVisible(true);
    back->setX(x);
    stage.addChild(back);
    const QImage image = stage.renderToImage();
    if (qEnvironmentVariableIsSet("BURA_CARD_ART_PNG")) image.save(qEnvironmentVariable("BURA_CARD_ART_PNG"));
    // The big suit sign sits in the face's middle: red for hearts, dark for spades.
    const QColor heart = image.pixelColor(75, 108);
    EXPECT_GT(heart.red(), 150);
    EXPECT_LT(heart.green(), 90);
    const QColor spade = image.pixelColor(170 + 75, 108);
    EXPECT_LT(spade.red(), 60);
    // The back is the fifth card: 4 * 170 + 30 = 710 lies 30 units in from its left edge.
    const QColor backColour = image.pixelColor(4 * 170 + 30, 100);
    EXPECT_GT(backColour.blue(), backColour.red() + 40);
}

}  // namespace
