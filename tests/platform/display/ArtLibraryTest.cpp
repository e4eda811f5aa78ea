/*
 * Checks how the art library turns SVG symbols into display trees. Art is registered under a
 * symbol name, and each create() call builds a fresh tree in which elements with an id become
 * named children, text elements become text fields and parts named as frames become clip frames.
 * The library is shared by the tests, so each one that uses its own art registers it first.
 */
#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// The raw string needs its own delimiter because the fill attribute "url(#shade)" contains the
// characters that would end a plain one. The group without an id adds its offset to the named
// group inside it.
const QByteArray kCard = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 140">
  <defs><linearGradient id="shade"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#ccc"/></linearGradient></defs>
  <rect width="100" height="140" fill="url(#shade)"/>
  <g transform="translate(5, 5)" fill="#ff0000">
    <g id="front" transform="translate(10, 20)">
      <rect id="bg" width="60" height="80"/>
      <g id="types">
        <g id="C0A"><circle cx="30" cy="40" r="10"/></g>
        <g id="H07" display="none"><circle cx="30" cy="40" r="10"/></g>
      </g>
    </g>
  </g>
  <g id="back" opacity="0.5" visibility="hidden"><rect width="100" height="140" fill="#00f"/></g>
  <text id="score" x="50" y="130" font-family="geoFont" font-size="20" font-weight="bold" fill="#336699"
        text-anchor="middle">12</text>
  <text id="name" x="4" y="20" font-size="14" data-width="90" data-type="input">Player</text>
</svg>)svg";

TEST(ArtLibraryTest, NamedElementsBecomePlacedNamedChildren) {
    art().addSymbol("testCard", kCard);
    auto card = art().create("testCard");
    auto* front = card->getChildByName<Sprite>("front");
    ASSERT_NE(front, nullptr);
    EXPECT_DOUBLE_EQ(front->x(), 15);  // its own translate plus the unnamed group's
    EXPECT_DOUBLE_EQ(front->y(), 25);
    auto* types = front->getChildByName<Sprite>("types");
    ASSERT_NE(types, nullptr);
    // An element with display="none" still becomes a child; it is only made invisible.
    EXPECT_EQ(types->numChildren(), 2);
    EXPECT_FALSE(types->getChildByName("H07")->visible());
    EXPECT_TRUE(types->getChildByName("C0A")->visible());
    EXPECT_NEAR(front->getChildByName("bg")->width(), 60, 2);
    auto* back = card->getChildByName("back");
    // The visibility and opacity attributes are carried over to the matching display properties.
    EXPECT_FALSE(back->visible());
    EXPECT_DOUBLE_EQ(back->alpha(), 0.5);
    // Each instance is its own tree.
    auto second = art().create("testCard");
    EXPECT_NE(second->getChildByName("front"), front);
}

TEST(ArtLibraryTest, NamedTextElementsBecomeTextFields) {
    art().addSymbol("testCard", kCard);
    auto card = art().create("testCard");
    auto* score = card->getChildByName<TextField>("score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text(), "12");
    EXPECT_EQ(score->defaultTextFormat().font, "geoFont");
    EXPECT_EQ(score->defaultTextFormat().size, 20);
    EXPECT_EQ(score->defaultTextFormat().bold, true);
    EXPECT_EQ(score->textColor(), 0x336699u);
    EXPECT_NEAR(score->x() + score->width() / 2, 50, 0.5);  // centred on its anchor
    // The longer text widens the field, so its x must move left by half of the growth to keep the
    // centre at 50.
    score->setText("1234");
    EXPECT_NEAR(score->x() + score->width() / 2, 50, 0.5);  // and stays so
    auto* name = card->getChildByName<TextField>("name");
    ASSERT_NE(name, nullptr);
    // The type and the width come from the data-type and data-width attributes of the element.
    EXPECT_EQ(name->type(), TextField::Type::Input);
    EXPECT_DOUBLE_EQ(name->width(), 90);
}

TEST(ArtLibraryTest, FrameNamedPartsBecomeClipFrames) {
    auto light = art().create("genericLight");
    EXPECT_EQ(light->totalFrames(), 3);
    EXPECT_NE(light->getChildByName("ring"), nullptr);
    // Frames count from 1, and frameAt(1) is the very object that stands in the tree.
    EXPECT_EQ(light->getChildByName("frame1"), light->frameAt(1));
    light->gotoAndStop(2);
    // Only the current frame is a child. The others are out of the tree, and frameAt() still
    // reaches them.
    EXPECT_EQ(light->getChildByName("frame1"), nullptr);
    EXPECT_NE(light->getChildByName("frame2"), nullptr);
    // The frames stand where frame1 stood: above the ring.
    EXPECT_EQ(light->getChildIndex(light->frameAt(2)), 1);
}

TEST(ArtLibraryTest, BadArtIsTracedAndDrawnAsAPlaceholder) {
    TraceCapture traces;
    art().addSymbol("testBroken", "<svg><rect");
    // Broken art still yields a usable object with the symbol's name, so callers need no null
    // check; the failure shows up in the trace.
    auto broken = art().create("testBroken");
    EXPECT_EQ(broken->name(), "testBroken");
    EXPECT_NEAR(broken->width(), 103, 0.01);
    EXPECT_TRUE(traces.contains("testBroken"));
    // A name shaped like a path is reported as absent.
    EXPECT_FALSE(art().has("../etc/passwd"));
    EXPECT_TRUE(art().has("genericPanel"));
    EXPECT_TRUE(art().symbols().contains("genericButton"));
}

}  // namespace
}  // namespace platform
