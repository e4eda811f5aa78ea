/*
 * Renders stones, a target marker and the felt and checks them by pixel and by measure. Each of
 * the 28 faces is drawn upright, flipped and turned a quarter, and all nine pip places of both
 * halves are probed, so a missing pip shows as well as one too many. The probes work in the
 * coordinates of an upright stone, and a mapping given by the test carries them to the stage. The
 * other tests look at the sprite's parts directly: which clips exist, where a flip puts them and
 * what a change of style does.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "games/domino_game/view/Background.h"
#include "games/domino_game/view/DominoStone.h"
#include "games/domino_game/view/HighlightPlace.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

// The stone sprite, the target marker and the felt: what the art puts where, as a player sees it.
namespace {

using dom::DominoStone;

// Size of an upright stone; half A is centred at (30, 30) and half B at (30, 90) as long as the
// stone is not flipped.
constexpr double W = 60, L = 120;
constexpr double kPipStep = 14;  // from a half's centre to an outer pip

// Pip places of each count on the 3 x 3 grid of a half, (-1..1, -1..1).
std::set<std::pair<int, int>> pipsOf(int count) {
    // The patterns of 2, 3 and 6 change under a quarter turn, so a stone whose pips failed to turn
    // with it would be found out. A blank half falls to the default and gets an empty set, which
    // makes all nine places count as bare.
    switch (count) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{-1, -1}, {1, 1}};
        case 3:
            return {{-1, -1}, {0, 0}, {1, 1}};
        case 4:
            return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        case 5:
            return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
        case 6:
            return {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
        default:
            return {};
    }
}

int lightness(const QImage& image, QPointF p) {
    // Rounds to the nearest pixel and gives the lightness on a scale of 0 to 255.
    return QColor(image.pixel(p.toPoint())).lightness();
}

// Checks every grid place of one half: dark where the count has a pip, light elsewhere. `toStage`
// maps a point of the upright stone to the stage.
template <typename Map>
void expectHalf(const QImage& image, int count, bool upper, Map toStage, const char* what) {
    // From this centre the probes lie 14 to each side: across at x = 16, 30 and 44, and down at y
    // = 16, 30 and 44 for the upper half or 76, 90 and 104 for the lower.
    const QPointF centre(W / 2, upper ? L / 4 : 3 * L / 4);
    const auto pips = pipsOf(count);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPointF at = toStage(centre + QPointF(dx * kPipStep, dy * kPipStep));
            const int light = lightness(image, at);
            // Below 70 is a pip and above 180 is bare face. Anything between fails both ways, so a
            // pip that is a little out of place does not pass by chance.
            if (pips.count({dx, dy}))
                EXPECT_LT(light, 70) << what << " count " << count << " pip " << dx << "," << dy;
            else
                EXPECT_GT(light, 180) << what << " count " << count << " blank " << dx << "," << dy;
        }
}

std::vector<std::pair<int, int>> allFaces() {
    std::vector<std::pair<int, int>> faces;
    for (int a = 0; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) faces.emplace_back(a, b);
    return faces;
}

// All 28 faces in a row, upright; a second row flipped; a third turned a quarter clockwise.
TEST(DominoStoneTest, EveryFaceDrawsItsPipsWhereTheArtPutsThem) {
    platform::Stage stage(1920, 1080);
    const auto faces = allFaces();
    ASSERT_EQ(faces.size(), 28u);
    for (size_t i = 0; i < faces.size(); ++i) {
        // Steps of 68 leave 8 between stones 60 wide; the last one starts at 1846 and ends at
        // 1906, still inside the stage of 1920.
        const double x = 10 + i * 68.0;
        auto upright =
            std::make_shared<DominoStone>(std::make_shared<dom::StoneVO>(faces[i].first, faces[i].second));
        upright->setPosition(x, 10);
        stage.addChild(upright);
        // A record of its own for each sprite, since setFlip also writes the flip into the record.
        auto flipped =
            std::make_shared<DominoStone>(std::make_shared<dom::StoneVO>(faces[i].first, faces[i].second));
        flipped->setFlip(true);
        flipped->setPosition(x, 160);
        stage.addChild(flipped);
    }
    // Turned a quarter clockwise about its top-left corner: the upright (u, v) lands at
    // (x0 + L - v, y0 + u) when the corner stands at (x0 + L, y0).
    for (size_t i = 0; i < faces.size(); ++i) {
        // Lying stones are 120 long, so they go in two rows of 14: the last of a row starts at
        // 1752 and ends at 1872.
        const double x0 = 10 + (i % 14) * 134.0, y0 = 320 + (i / 14) * 80.0;
        auto turned =
            std::make_shared<DominoStone>(std::make_shared<dom::StoneVO>(faces[i].first, faces[i].second));
        turned->setRotation(90);
        turned->setPosition(x0 + L, y0);
        stage.addChild(turned);
    }
    // One picture serves all the probes, so the stones must not overlap; the rows start at y = 10,
    // 160, 320 and 400, each clear of the one before.
    const QImage image = stage.renderToImage();
    for (size_t i = 0; i < faces.size(); ++i) {
        const auto [a, b] = faces[i];
        const double x = 10 + i * 68.0;
        expectHalf(
            image, a, true, [&](QPointF p) { return p + QPointF(x, 10); }, "upright A");
        expectHalf(
            image, b, false, [&](QPointF p) { return p + QPointF(x, 10); }, "upright B");
        // After a flip, side A is looked for in the lower half and side B in the upper.
        expectHalf(
            image, a, false, [&](QPointF p) { return p + QPointF(x, 160); }, "flipped A");
        expectHalf(
            image, b, true, [&](QPointF p) { return p + QPointF(x, 160); }, "flipped B");
        const double x0 = 10 + (i % 14) * 134.0, y0 = 320 + (i / 14) * 80.0;
        // Half A's centre (30, 30) lands at (x0 + 90, y0 + 30) and half B's (30, 90) at (x0 + 30,
        // y0 + 30), so side A lies on the right after the turn.
        const auto turn = [&](QPointF p) { return QPointF(x0 + L - p.y(), y0 + p.x()); };
        expectHalf(image, a, true, turn, "turned A");
        expectHalf(image, b, false, turn, "turned B");
    }
}

TEST(DominoStoneTest, BlankHalvesHaveNoClipAndFlipMovesOnlyTheClips) {
    struct Case {
        int a, b;
        bool hasA, hasB;
    };
    // Covers each mix of blank and filled halves. A blank half has no clip, so its pointer is null
    // and has to be tested before use: 0/4 has three children, 2/6 four.
    for (const Case c : {Case{0, 0, false, false}, Case{0, 4, false, true}, Case{5, 0, true, false},
                         Case{2, 6, true, true}}) {
        auto record = std::make_shared<dom::StoneVO>(c.a, c.b);
        DominoStone stone(record);
        EXPECT_EQ(stone.sideA() != nullptr, c.hasA) << c.a << "/" << c.b;
        EXPECT_EQ(stone.sideB() != nullptr, c.hasB) << c.a << "/" << c.b;
        EXPECT_EQ(stone.numChildren(), 2 + int(c.hasA) + int(c.hasB)) << "shadow, face holder and clips";
        stone.setFlip(true);
        EXPECT_TRUE(record->flipped);
        if (stone.sideA()) {
            // Each clip stands 6 below the top of its half, so a flip swaps 6 and 66 between the
            // two sides.
            EXPECT_DOUBLE_EQ(stone.sideA()->y(), L / 2 + 6) << "side A in the lower half";
        }
        if (stone.sideB()) {
            EXPECT_DOUBLE_EQ(stone.sideB()->y(), 6) << "side B in the upper half";
        }
        // Flipping and mirroring are separate states: a flip moves the clips and leaves the face
        // as it was.
        EXPECT_FALSE(stone.faceMirrored());
        stone.setFlip(false);
        EXPECT_FALSE(record->flipped);
        if (stone.sideA()) {
            EXPECT_DOUBLE_EQ(stone.sideA()->y(), 6);
        }
        if (stone.sideB()) {
            EXPECT_DOUBLE_EQ(stone.sideB()->y(), L / 2 + 6);
        }
    }
}

TEST(DominoStoneTest, StyleSendsTheClipsToItsFrameAndUndoesAMirroredFace) {
    DominoStone stone(std::make_shared<dom::StoneVO>(3, 6));
    EXPECT_EQ(stone.sideA()->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(stone.width(), W);
    EXPECT_DOUBLE_EQ(stone.stoneBg()->height(), L);

    stone.mirrorFace();
    EXPECT_TRUE(stone.faceMirrored());
    EXPECT_EQ(stone.stoneBg()->getBounds(&stone), QRectF(0, 0, W, L)) << "mirrored in place";

    // A mirror set before the change of style is lost with it, so code that needs both cannot rely
    // on the earlier one.
    stone.setStyle(DominoStone::SPINNER_STYLE);
    EXPECT_EQ(stone.sideA()->currentFrame(), 3);
    EXPECT_EQ(stone.sideB()->currentFrame(), 3);
    EXPECT_FALSE(stone.faceMirrored());
    EXPECT_EQ(stone.stoneBg()->getBounds(&stone), QRectF(0, 0, W, L));
}

TEST(DominoStoneTest, TheSpinnersPipsLookApartFromTheOrdinary) {
    platform::Stage stage(200, 200);
    auto ordinary = std::make_shared<DominoStone>(std::make_shared<dom::StoneVO>(1, 1));
    auto spinner =
        std::make_shared<DominoStone>(std::make_shared<dom::StoneVO>(1, 1), DominoStone::SPINNER_STYLE);
    // The ordinary stone fills x from 0 to 60, so 100 keeps the two apart. A count of 1 has its
    // pip at the centre of the half, which puts the probes at (30, 30) and (130, 30).
    spinner->setX(100);
    stage.addChild(ordinary);
    stage.addChild(spinner);
    const QImage image = stage.renderToImage();
    const QColor plain(image.pixel(30, 30));
    const QColor red(image.pixel(130, 30));
    EXPECT_LT(plain.lightness(), 70);
    EXPECT_GT(red.red(), red.green() + 60) << "the spinner's pips are red";
}

TEST(HighlightPlaceTest, AMarkerHasAStonesSizeWithTheGreenCentredOnIt) {
    dom::HighlightPlace marker;
    // The back is hidden but keeps a stone's full size, so it can still be measured to tell where
    // the marker lies.
    EXPECT_FALSE(marker.back()->visible());
    EXPECT_DOUBLE_EQ(marker.back()->width(), W);
    EXPECT_DOUBLE_EQ(marker.back()->height(), L);
    const QRectF green = marker.green()->getBounds(&marker);
    EXPECT_DOUBLE_EQ(green.center().x(), W / 2);
    EXPECT_DOUBLE_EQ(green.center().y(), L / 2);

    platform::Stage stage(200, 200);
    auto shown = std::make_shared<dom::HighlightPlace>();
    shown->setPosition(50, 40);
    stage.addChild(shown);
    // The marker stands at (50, 40), so its centre is at (50 + 30, 40 + 60) = (80, 100).
    const QColor middle(stage.renderToImage().pixel(80, 100));
    EXPECT_GT(middle.green(), middle.red() + 60) << "a green marker where the stone may go";
}

TEST(BackgroundTest, TheLogoKeepsTheFeltsSmallerScaleAndSitsInTheTableArea) {
    dom::Background background;
    background.resize(1920, 1080);
    EXPECT_DOUBLE_EQ(background.board()->width(), 1920);
    EXPECT_DOUBLE_EQ(background.board()->height(), 1080);
    const double scale = background.logo()->scaleX();
    EXPECT_DOUBLE_EQ(background.logo()->scaleY(), scale);

    // The width is halved and the height kept, giving factors of 0.5 and 1. The logo takes 0.5
    // both ways, so it shrinks without being stretched.
    background.resize(960, 1080);
    EXPECT_DOUBLE_EQ(background.logo()->scaleX(), 0.5) << "the smaller of the felt's two factors";
    EXPECT_DOUBLE_EQ(background.logo()->scaleY(), 0.5);

    // Back to full size after the smaller one: the scale of 1 checked at the end shows that
    // factors do not build up from one resize to the next.
    background.resize(1920, 1080);
    const QRectF area(100, 150, 1300, 780);
    // The area's centre is (100 + 650, 150 + 390) = (750, 540). Locating the logo moves it there
    // and leaves its scale alone.
    background.locateLogo(area);
    const QRectF logo = background.logo()->getBounds(&background);
    EXPECT_DOUBLE_EQ(logo.center().x(), area.center().x());
    EXPECT_DOUBLE_EQ(logo.center().y(), area.center().y());
    EXPECT_DOUBLE_EQ(background.logo()->scaleX(), 1);
}

}  // namespace
