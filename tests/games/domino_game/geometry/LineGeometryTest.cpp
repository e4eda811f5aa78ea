#include <gtest/gtest.h>

#include <QFile>

#include "games/domino_game/support/HandScript.h"

namespace dom {
namespace {

using test::dump;
using test::play;
using test::ScriptedMove;

constexpr double W = 60;   // stone width
constexpr double L = 120;  // stone length
constexpr double G = 3.5;  // gap

TEST(LineGeometry, FirstStoneLiesFlatAndFlippedAtTheOrigin) {
    TableLine line;
    line.clearForNewHand();
    play(line, {3, 5, 0, 1});
    const LineElement& first = line.geometry().elements().front();
    EXPECT_EQ(first.rotation, 90);
    EXPECT_TRUE(first.flipped);
    EXPECT_TRUE(first.mirrored);
    EXPECT_EQ(first.bounds, QRectF(-L, 0, L, W));
    // The first stone's growth is taken up by the stone layer alone.
    EXPECT_EQ(line.geometry().stoneLayerPos(), QPointF(L, 0));
}

TEST(LineGeometry, FirstDoubleStandsUprightUnflipped) {
    TableLine line;
    play(line, {4, 4, 0, 1, true});
    const LineElement& first = line.geometry().elements().front();
    EXPECT_EQ(first.rotation, 0);
    EXPECT_FALSE(first.flipped);
    EXPECT_FALSE(first.mirrored);
    EXPECT_EQ(first.bounds, QRectF(0, 0, W, L));
    EXPECT_EQ(line.geometry().stoneLayerPos(), QPointF(0, 0));
}

TEST(LineGeometry, StraightGrowthOnBothEndsAndCrosswiseDoubles) {
    TableLine line;
    play(line, {3, 5, 0, 1});                  // (-120, 0) .. (0, 60)
    play(line, {5, 6, 2, 1, false, 3, 5, 1});  // right of it, flush on top
    play(line, {1, 3, 1, 1, false, 3, 5, 2});  // left of it
    play(line, {6, 6, 2, 1, false, 5, 6, 2});  // a double across the line, centred
    play(line, {6, 2, 2, 1, false, 6, 6, 1});  // flat again, centred on the double
    const LineGeometry& g = line.geometry();
    EXPECT_EQ(g.find("5/6")->bounds, QRectF(G, 0, L, W));
    EXPECT_EQ(g.find("1/3")->bounds, QRectF(-L - G - L, 0, L, W));
    EXPECT_EQ(g.find("6/6")->bounds, QRectF(G + L + G, W / 2 - L / 2, W, L));
    EXPECT_EQ(g.find("6/2")->bounds, QRectF(G + L + G + W + G, 0, L, W));
    // Growth to the left moves the stone layer right by as much.
    EXPECT_EQ(g.stoneLayerPos(), QPointF(L + G + L, 0));
    // The stone grown to the left lies under the others.
    EXPECT_EQ(g.elements().front().name, "1/3");
}

TEST(LineGeometry, VerticalArmsOpenFromTheSpinner) {
    TableLine line;
    play(line, {4, 4, 0, 1, true});
    play(line, {4, 1, 1, 1, false, 4, 4, 1});
    play(line, {4, 2, 2, 1, false, 4, 4, 1});
    play(line, {4, 3, 1, 2, false, 4, 4, 1});
    play(line, {4, 5, 2, 2, false, 4, 4, 1});
    const LineGeometry& g = line.geometry();
    EXPECT_EQ(g.find("4/3")->bounds, QRectF(0, -G - L, W, L));
    EXPECT_EQ(g.find("4/5")->bounds, QRectF(0, L + G, W, L));
    EXPECT_EQ(g.find("4/1")->bounds, QRectF(-G - L, L / 2 - W / 2, L, W));
    const LineGeometry::ArmCounts expected{1, 1, 1, 1, 0, false, false, false, false};
    EXPECT_EQ(g.counts(), expected);
}

TEST(LineGeometry, AnArmAloneTurnsAtElevenAndKeepsItsCount) {
    TableLine line;
    play(line, {6, 6, 0, 1, true});
    // Each stone is its own pair: build them from distinct pips by index.
    const std::pair<int, int> pairs[] = {{6, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0},
                                         {0, 2}, {2, 4}, {4, 6}, {6, 1}, {1, 3}, {3, 5}};
    int prevA = 6, prevB = 6;
    for (const auto& [a, b] : pairs) {
        play(line, {a, b, 2, 1, false, prevA, prevB, 1});
        prevA = a;
        prevB = b;
    }
    const LineGeometry& g = line.geometry();
    // The eleventh stone turns: its count goes back to ten and stays there.
    EXPECT_TRUE(g.counts().rightTurned);
    EXPECT_EQ(g.counts().right, 10);
    EXPECT_FALSE(g.find("4/6")->turned);
    const LineElement* corner = g.find("6/1");
    ASSERT_TRUE(corner);
    EXPECT_TRUE(corner->turned);
    EXPECT_EQ(corner->rotation, 0);
    // Up from the last straight stone, flush with its right edge.
    const QRectF last = g.find("4/6")->bounds;
    EXPECT_EQ(corner->bounds, QRectF(last.right() - W, last.top() - G - L, W, L));
    EXPECT_EQ(g.find("1/3")->bounds, QRectF(last.right() - W, corner->bounds.top() - G - L, W, L));
    // Turned stones of the right arm go under the line.
    EXPECT_EQ(g.elements().front().name, "3/5");
}

TEST(LineGeometry, ADoubleAtTheThresholdLiesStraightAndTheNextStoneTurnsAlongIt) {
    TableLine line;
    play(line, {6, 6, 0, 1, true});
    const std::pair<int, int> pairs[] = {{6, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
                                         {5, 0}, {0, 2}, {2, 4}, {4, 4}, {4, 1}};
    int prevA = 6, prevB = 6;
    for (const auto& [a, b] : pairs) {
        play(line, {a, b, 2, 1, false, prevA, prevB, 1});
        prevA = a;
        prevB = b;
    }
    const LineGeometry& g = line.geometry();
    const LineElement* dbl = g.find("4/4");
    EXPECT_FALSE(dbl->turned);
    EXPECT_EQ(dbl->rotation, 0);
    const LineElement* next = g.find("4/1");
    EXPECT_TRUE(next->turned);
    // Directly above the crosswise double.
    EXPECT_EQ(next->bounds, QRectF(dbl->bounds.left(), dbl->bounds.top() - G - L, W, L));
}

TEST(LineGeometry, TurnDecisionByCounts) {
    struct Case {
        int leftStones, rightStones;
        bool leftTurned, rightTurned;
    };
    // Stones laid alternately on the two sides of a spinner.
    const Case cases[] = {
        {3, 3, false, false},  {6, 6, false, false},
        {7, 6, true, false},    // sum 13 with both above two: the stone that makes it turns
        {10, 2, false, false},  // ten alone does not turn
        {11, 2, true, false},   // eleven on one arm turns whatever the other
    };
    for (const Case& c : cases) {
        LineGeometry g;
        auto spinner = std::make_shared<StoneVO>(6, 6);
        spinner->orientation = 1;
        spinner->isCenter = true;
        g.addStone(spinner, {});
        QString leftEnd = "6/6", rightEnd = "6/6";
        int n = 0;
        auto lay = [&](int side, QString& end) {
            auto s = std::make_shared<StoneVO>(n / 7, 7 + n % 7 + 10 * side);  // unique names
            ++n;
            s->position = side;
            s->orientation = 1;
            end = g.addStone(s, end).name;
        };
        for (int i = 0; i < std::max(c.leftStones, c.rightStones); ++i) {
            if (i < c.rightStones) lay(2, rightEnd);
            if (i < c.leftStones) lay(1, leftEnd);
        }
        EXPECT_EQ(g.counts().leftTurned, c.leftTurned) << c.leftStones << "/" << c.rightStones;
        EXPECT_EQ(g.counts().rightTurned, c.rightTurned) << c.leftStones << "/" << c.rightStones;
    }
}

TEST(LineGeometry, NoSpinnerNeverTurnsAndASpinnerSplitsTheCount) {
    TableLine line;
    play(line, {1, 2, 0, 1});
    play(line, {2, 3, 2, 1, false, 1, 2, 1});
    play(line, {3, 4, 2, 1, false, 2, 3, 1});
    play(line, {0, 1, 1, 1, false, 1, 2, 2});
    play(line, {4, 5, 2, 1, false, 3, 4, 1});
    EXPECT_EQ(line.geometry().counts().noCenter, 5);
    play(line, {5, 5, 2, 1, true, 4, 5, 1});
    const LineGeometry::ArmCounts& c = line.geometry().counts();
    EXPECT_EQ(c.right, 2);
    EXPECT_EQ(c.left, 4);
}

TEST(LineGeometry, FitOnlyShrinksAndKeepsTheLineInTheArea) {
    TableLine line;
    line.geometry().setTableArea(QRectF(50, 130, 1620, 820));
    line.clearForNewHand();
    const double start = line.geometry().zoomScale();
    EXPECT_DOUBLE_EQ(start, std::min(1620.0 / 1450, 820.0 / 800) + 0.08);
    double last = start;
    for (const ScriptedMove& m : test::scriptHand(7)) {
        play(line, m);
        const LineGeometry& g = line.geometry();
        EXPECT_LE(g.zoomScale(), last);
        last = g.zoomScale();
        const QRectF content = g.contentBounds();
        const double margin = 150 * g.areaScale();
        EXPECT_LE(content.width() * g.zoomScale(), 1620 - 2 * margin + 1e-6);
        EXPECT_LE(content.height() * g.zoomScale(), 820 - 2 * margin + 1e-6);
        // What is drawn stands in the middle of the area, crosswise doubles and turns included.
        const QRectF drawn(g.zoomPos() + (g.stoneLayerPos() + content.topLeft()) * g.zoomScale(),
                           content.size() * g.zoomScale());
        EXPECT_NEAR(drawn.center().x(), 50 + 1620 / 2.0, 1e-6);
        EXPECT_NEAR(drawn.center().y(), 130 + 820 / 2.0, 1e-6);
    }
    EXPECT_LT(last, start);
}

TEST(LineGeometry, ACrosswiseDoubleAboveTheLineLeavesItCentred) {
    TableLine line;
    const QRectF area(50, 130, 1620, 820);
    line.geometry().setTableArea(area);
    line.clearForNewHand();
    play(line, {3, 5, 0, 1});
    play(line, {5, 5, 2, 1, false, 3, 5, 1});
    const LineGeometry& g = line.geometry();
    QRectF drawn;
    for (const LineElement& e : g.elements()) drawn = drawn.united(g.designBounds(e));
    EXPECT_LT(g.contentBounds().top(), 0) << "the double stands above the first stone's row";
    EXPECT_NEAR(drawn.center().x(), area.center().x(), 1e-6);
    EXPECT_NEAR(drawn.center().y(), area.center().y(), 1e-6);
}

// Every stone touches the stone it joins across exactly one gap, and no two stones overlap.
void expectSoundLine(const TableLine& line, const std::vector<ScriptedMove>& moves) {
    const LineGeometry& g = line.geometry();
    for (size_t i = 0; i < g.elements().size(); ++i) {
        for (size_t j = i + 1; j < g.elements().size(); ++j) {
            const QRectF both = g.elements()[i].bounds.intersected(g.elements()[j].bounds);
            EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                << g.elements()[i].name.toStdString() << " and " << g.elements()[j].name.toStdString()
                << " share a place";
        }
    }
    for (const ScriptedMove& m : moves) {
        if (m.joinA < 0) continue;
        const LineElement* e = g.findStone(m.a, m.b);
        const LineElement* n = g.findStone(m.joinA, m.joinB);
        ASSERT_TRUE(e && n);
        const QRectF& a = e->bounds;
        const QRectF& b = n->bounds;
        const double gx = std::max(a.left() - b.right(), b.left() - a.right());
        const double gy = std::max(a.top() - b.bottom(), b.top() - a.bottom());
        EXPECT_DOUBLE_EQ(std::max(gx, gy), G)
            << e->name.toStdString() << " next to " << n->name.toStdString();
    }
}

QString golden(const QString& name) {
    QFile file(QStringLiteral(DOM_GEOMETRY_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll());
}

// Whole hands: the live line (with the places offered for the next stone before each move, as a
// player pressing stones sees them) equals the line replayed on a rejoin and the stored layout.
class WholeHand : public ::testing::TestWithParam<unsigned> {};

TEST_P(WholeHand, LiveLineEqualsReplayAndGolden) {
    const std::vector<ScriptedMove> moves = test::scriptHand(GetParam());
    const QRectF area(50, 130, 1620, 820);

    TableLine live;
    live.geometry().setTableArea(area);
    live.clearForNewHand();
    for (const ScriptedMove& m : moves) {
        live.offerPlaces(std::make_shared<StoneVO>(m.a, m.b));
        live.offerPlaces(std::make_shared<StoneVO>((m.a + 3) % 7, m.b));
        EXPECT_NE(play(live, m), LineOfPlay::Placed::Duplicate);
    }
    // A repeated event draws nothing new.
    EXPECT_EQ(play(live, moves.back()), LineOfPlay::Placed::Duplicate);

    TableLine replay;
    replay.geometry().setTableArea(area);
    replay.clearForNewHand();  // the offline clear
    replay.clearForNewHand();  // and the table state's own
    for (const ScriptedMove& m : moves) play(replay, m);

    EXPECT_EQ(dump(live.geometry()), dump(replay.geometry()));
    expectSoundLine(replay, moves);

    const QString name = QStringLiteral("hand-%1.txt").arg(GetParam());
    const QString expected = golden(name);
    if (qEnvironmentVariableIsSet("DOM_WRITE_GOLDEN")) {
        QFile out(QStringLiteral(DOM_GEOMETRY_DATA_DIR "/") + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
        out.write(dump(replay.geometry()).toUtf8());
    } else {
        EXPECT_EQ(dump(replay.geometry()).toStdString(), expected.toStdString()) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeHand, ::testing::Values(1u, 7u, 12u, 31u));

}  // namespace
}  // namespace dom

namespace dom {
namespace {

TEST(TableLine, PlacementLogNamesTheStoneAndTheBranches) {
    TableLine line;
    line.setLogHeader("77", "ann");
    test::play(line, {1, 2, 0, 1});
    EXPECT_EQ(line.lastLog(), "TableId=77|UserName=ann|1/2|noCenter=1");
    test::play(line, {2, 2, 2, 1, true, 1, 2, 1});
    EXPECT_EQ(line.lastLog(),
              "TableId=77|UserName=ann|2/2|rightSideCount=1, leftSideCount=0|rightSideCount=2");
    test::play(line, {2, 2, 2, 1, true, 1, 2, 1});
    EXPECT_EQ(line.lastLog(),
              "TableId=77|UserName=ann|2/2|validation failed, stone is added to the table!!!");
}

}  // namespace
}  // namespace dom
