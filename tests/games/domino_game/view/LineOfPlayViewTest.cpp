/*
 * Lays lines of play with the geometry engine, hands the geometry to the view and compares what is
 * on the stage with what the engine says. Position is checked twice: by the bounds of each stone's
 * face, and by the lightness of rendered pixels, which also shows which half holds which count.
 * The view moves to a new fit over time, so the checks of position come after the clock has run
 * that easing to its end, save in the test of the easing itself. The remaining tests cover which
 * sprites survive a second pass and when markers go.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <utility>

#include "games/domino_game/game/geometry/TableLine.h"
#include "games/domino_game/support/HandScript.h"
#include "games/domino_game/view/DominoStone.h"
#include "games/domino_game/view/HighlightPlace.h"
#include "games/domino_game/view/LineOfPlayView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

// The line of play's sprites laid from the geometry engine: where the engine puts an element,
// the player sees it, pips included.
namespace {

using dom::LineElement;
using dom::LineGeometry;
using dom::test::play;

// Width and length of a stone's upright art, in its own coordinates before any turn or zoom.
constexpr double W = 60, L = 120;

// Where the engine puts a point of an element's upright art on the stage.
QPointF designPoint(const LineGeometry& g, const LineElement& e, QPointF local) {
    // The order matters: the point is turned about the art's own origin first, then moved to the
    // element's place in the stone layer, and only then scaled and shifted by the zoom. Adding the
    // origin before the turn would swing the stone around the layer's corner.
    const QPointF turned = QTransform().rotate(e.rotation).map(local);
    return g.zoomPos() + (g.stoneLayerPos() + e.origin() + turned) * g.zoomScale();
}

// A stage with the view on it and a clock of its own, so a test can build a fresh one for each
// line. The clock comes first among the members and so exists before the view does.
struct Screen {
    testing_support::ManualClock clock;
    platform::Stage stage{1920, 1080};
    std::shared_ptr<dom::LineOfPlayView> view = std::make_shared<dom::LineOfPlayView>();
    Screen() { stage.addChild(view); }
    // Laid, and the fit's easing run to its end.
    void lay(const LineGeometry& g) {
        // layOut only starts the move to a new fit; without the advance below, bounds read from
        // the stage would still belong to the old zoom.
        view->layOut(g);
        clock.advance(static_cast<qint64>(dom::LineOfPlayView::kFitSeconds * 1000));
    }
    QPointF zoomAt() const { return {view->zoomLayer()->x(), view->zoomLayer()->y()}; }
};

void expectSpritesWhereTheEngineLaysThem(const LineGeometry& g, const dom::LineOfPlayView& view) {
    for (const LineElement& e : g.elements()) {
        // Markers have no stone sprite, so looking one up by name would fail the assertion below.
        if (e.isMarker()) continue;
        const dom::DominoStone* sprite = view.stone(e.name);
        // An ASSERT in a helper leaves only the helper, not the calling test, which then goes on
        // with its own checks.
        ASSERT_TRUE(sprite) << e.name.toStdString();
        // Bounds are taken in stage coordinates, so the zoom, the layer's place and the stone's
        // turn all count in the comparison.
        const QRectF shown = sprite->stoneBg()->getBounds(sprite->stage());
        const QRectF expected = g.designBounds(e);
        EXPECT_NEAR(shown.x(), expected.x(), 0.01) << e.name.toStdString();
        EXPECT_NEAR(shown.y(), expected.y(), 0.01) << e.name.toStdString();
        EXPECT_NEAR(shown.width(), expected.width(), 0.01) << e.name.toStdString();
        EXPECT_NEAR(shown.height(), expected.height(), 0.01) << e.name.toStdString();
    }
}

// A half's centre holds a pip exactly when its count is odd: a probe there tells the halves
// apart on every stone, whatever its turn and flip. A stone that a later one covers is skipped:
// the probe would see the cover.
bool coveredLater(const LineGeometry& g, size_t index) {
    const QRectF own = g.elements()[index].bounds;
    for (size_t j = index + 1; j < g.elements().size(); ++j) {
        const QRectF both = own.intersected(g.elements()[j].bounds);
        // Stones laid end to end share an edge, and rounding can make them overlap by a hair. Only
        // an overlap of more than one unit in both directions counts as a cover: 0.5 by 60 does
        // not, 2 by 60 does.
        if (both.width() > 1 && both.height() > 1) return true;
    }
    return false;
}

void expectPipsWhereTheEngineLaysThem(const QImage& image, const LineGeometry& g) {
    for (size_t i = 0; i < g.elements().size(); ++i) {
        const LineElement& e = g.elements()[i];
        if (e.isMarker() || !e.record || coveredLater(g, i)) continue;
        const QPointF upper = designPoint(g, e, {W / 2, L / 4});
        const QPointF lower = designPoint(g, e, {W / 2, 3 * L / 4});
        const int a = e.record->sideA, b = e.record->sideB;
        // A flip swaps the halves. An unflipped 5/6 is dark at (30, 30) and light at (30, 90) of
        // its upright art; a flipped one is light at the first and dark at the second.
        const QPointF atA = e.flipped ? lower : upper;
        const QPointF atB = e.flipped ? upper : lower;
        for (const auto& [pips, at] : {std::pair{a, atA}, std::pair{b, atB}}) {
            const int light = QColor(image.pixel(at.toPoint())).lightness();
            // Counts 1, 3 and 5 have a pip in the middle, while 0, 2, 4 and 6 leave it bare. A
            // lightness from 110 to 170 fails either way, so a probe that hits an edge is not
            // taken for an answer.
            if (pips % 2)
                EXPECT_LT(light, 110) << e.name.toStdString() << " pip " << pips;
            else
                EXPECT_GT(light, 170) << e.name.toStdString() << " pip " << pips;
        }
    }
}

TEST(LineOfPlayViewTest, AShortLineIsDrawnWhereTheEngineLaysIt) {
    dom::TableLine line;
    line.clearForNewHand();
    play(line, {3, 5, 0, 1});
    play(line, {5, 6, 2, 1, false, 3, 5, 1});
    play(line, {1, 3, 1, 1, false, 3, 5, 2});
    play(line, {6, 6, 2, 1, true, 5, 6, 2});
    Screen screen;
    screen.lay(line.geometry());
    EXPECT_EQ(screen.view->stoneLayer()->numChildren(), 4);
    expectSpritesWhereTheEngineLaysThem(line.geometry(), *screen.view);
    EXPECT_TRUE(screen.view->stone("3/5")->faceMirrored()) << "the first stone lies turned";
    EXPECT_EQ(screen.view->stone("6/6")->style(), dom::DominoStone::SPINNER_STYLE);
    EXPECT_EQ(screen.view->stone("5/6")->style(), dom::DominoStone::ORDINARY_STYLE);
    expectPipsWhereTheEngineLaysThem(screen.stage.renderToImage(), line.geometry());
}

TEST(LineOfPlayViewTest, WholeHandsWithTurnedArmsAreDrawnWhereTheEngineLaysThem) {
    // Fixed seeds keep the hands the same from run to run, and the trace names the seed when a
    // check inside a helper fails.
    for (unsigned seed : {3u, 11u, 42u}) {
        SCOPED_TRACE(seed);
        dom::TableLine line;
        line.clearForNewHand();
        for (const auto& m : dom::test::scriptHand(seed)) play(line, m);
        Screen screen;
        screen.lay(line.geometry());
        EXPECT_EQ(screen.view->stoneLayer()->numChildren(), int(line.geometry().elements().size()));
        expectSpritesWhereTheEngineLaysThem(line.geometry(), *screen.view);
        // The pip check passes over covered stones without a word, so this makes sure that no
        // stone escapes it for that reason.
        for (size_t i = 0; i < line.geometry().elements().size(); ++i)
            EXPECT_FALSE(coveredLater(line.geometry(), i))
                << line.geometry().elements()[i].name.toStdString() << " lies under a later stone";
        expectPipsWhereTheEngineLaysThem(screen.stage.renderToImage(), line.geometry());
    }
}

TEST(LineOfPlayViewTest, StoneSpritesAreKeptBetweenPassesAndMarkersAreMadeAnew) {
    dom::TableLine line;
    line.clearForNewHand();
    play(line, {3, 5, 0, 1});
    Screen screen;
    screen.lay(line.geometry());
    // Kept only to compare addresses: the second pass must find this same sprite, not build
    // another for the same stone.
    const dom::DominoStone* first = screen.view->stone("3/5");
    ASSERT_TRUE(first);

    const int offered = line.offerPlaces(std::make_shared<dom::StoneVO>(5, 2));
    ASSERT_GT(offered, 0);
    screen.lay(line.geometry());
    EXPECT_EQ(screen.view->stone("3/5"), first);
    EXPECT_TRUE(screen.view->stone("3/5")->faceMirrored()) << "a second pass mirrors once, not twice";
    ASSERT_EQ(int(screen.view->markers().size()), offered);
    // Each marker is matched to its element by name, so the order in which the view keeps its
    // markers does not matter.
    for (const LineElement& e : line.geometry().elements()) {
        if (!e.isMarker()) continue;
        const auto& marker = *std::find_if(screen.view->markers().begin(), screen.view->markers().end(),
                                           [&](const auto& m) { return m->name() == e.name; });
        EXPECT_EQ(marker->position, e.side);
        EXPECT_EQ(marker->orientation, e.axis);
        const QRectF shown = marker->back()->getBounds(&screen.stage);
        EXPECT_NEAR(shown.x(), line.geometry().designBounds(e).x(), 0.01);
        EXPECT_NEAR(shown.y(), line.geometry().designBounds(e).y(), 0.01);
    }

    line.geometry().removeMarkers();
    line.clearForNewHand();
    // Laying an empty line is what clears the view: the stone sprite, its entry by name and the
    // markers must all be gone afterwards.
    screen.lay(line.geometry());
    EXPECT_EQ(screen.view->stoneLayer()->numChildren(), 0);
    EXPECT_EQ(screen.view->stone("3/5"), nullptr);
    EXPECT_TRUE(screen.view->markers().empty());
}

// A stone that changes the fit moves the line there over half a second, easing out: most of the
// way early, the rest slowly, and exactly there at the end.
TEST(LineOfPlayViewTest, TheLineEasesToItsNewFit) {
    dom::TableLine line;
    line.clearForNewHand();
    play(line, {3, 5, 0, 1});
    Screen screen;
    screen.lay(line.geometry());
    const QPointF before = screen.zoomAt();
    ASSERT_EQ(before, line.geometry().zoomPos());

    play(line, {5, 6, 2, 1, false, 3, 5, 1});
    const QPointF after = line.geometry().zoomPos();
    // Also guards the division in progress() below, which needs the two fits to lie apart.
    ASSERT_GT(QLineF(before, after).length(), 1) << "the second stone moves the fit";
    // Calls layOut directly instead of lay(), so no time passes and the start of the move can be
    // seen.
    screen.view->layOut(line.geometry());
    EXPECT_EQ(screen.zoomAt(), before) << "no jump";
    const auto progress = [&] { return QLineF(before, screen.zoomAt()).length() / QLineF(before, after).length(); };
    screen.clock.advance(250);
    EXPECT_GT(progress(), 0.75) << "eased out: well past half way at half time";
    EXPECT_LT(progress(), 0.99);
    // Laid again half way through with the same fit. Were the easing to start over here, it would
    // be only 250 ms along when the total reaches 500 ms, and the line would not yet stand at its
    // new place.
    screen.view->layOut(line.geometry());
    screen.clock.advance(249);
    EXPECT_LT(progress(), 1.0) << "the same fit again does not start over or jump";
    screen.clock.advance(1);
    EXPECT_NEAR(screen.zoomAt().x(), after.x(), 1e-6);
    EXPECT_NEAR(screen.zoomAt().y(), after.y(), 1e-6);
}

}  // namespace
