#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <random>
#include <vector>

#include "games/domino_game/game/geometry/TableLine.h"

namespace dom::test {

// One move as the server reports it: the stone with its side and axis, the table stone it joins
// and the side of the new stone that touches it.
struct ScriptedMove {
    int a = 0, b = 0;
    int position = 0, orientation = 0;
    bool spinner = false;
    int joinA = -1, joinB = -1;  // -1: the first stone
    int activeSide = 0;
};

inline StonePtr recordOf(const ScriptedMove& m) {
    auto stone = std::make_shared<StoneVO>(m.a, m.b);
    stone->position = m.position;
    stone->orientation = m.orientation;
    stone->isCenter = m.spinner;
    stone->isDouble = m.a == m.b;
    return stone;
}

inline LineOfPlay::Placed play(TableLine& line, const ScriptedMove& m) {
    const StonePtr join = m.joinA < 0 ? nullptr : std::make_shared<StoneVO>(m.joinA, m.joinB);
    return line.placeStone(recordOf(m), join, m.activeSide);
}

// The pip an open end shows on the offered side, as the offers read it.
inline int openPip(const StoneVO& r, int side, int axis) {
    if (r.isCenter) return r.sideA;
    if (axis == 1) {
        if (r.position == 0) return side == 1 ? r.sideA : r.sideB;
        return r.position == 1 ? (r.flipped ? r.sideA : r.sideB) : (r.flipped ? r.sideB : r.sideA);
    }
    return r.position == 1 ? (r.flipped ? r.sideB : r.sideA) : (r.flipped ? r.sideA : r.sideB);
}

// A whole hand dealt from a shuffled double-six set: each stone in turn goes to the first open end
// it matches (the first double becomes the spinner when it is laid); stones that fit nowhere wait
// for a later round. Plays until nothing fits.
inline std::vector<ScriptedMove> scriptHand(unsigned seed) {
    std::vector<std::pair<int, int>> deck;
    for (int a = 0; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) deck.emplace_back(a, b);
    std::mt19937 random(seed);
    std::shuffle(deck.begin(), deck.end(), random);

    TableLine line;
    std::vector<ScriptedMove> moves;
    bool spinnerLaid = false;
    bool progress = true;
    while (progress && !deck.empty()) {
        progress = false;
        for (auto it = deck.begin(); it != deck.end();) {
            auto [a, b] = *it;
            const std::vector<LineOfPlay::Offer> offers = line.line().checkStones(a, b);
            ScriptedMove m;
            bool found = false;
            for (const LineOfPlay::Offer& o : offers) {
                if (!o.end) {
                    m = {a, b, 0, 1, false, -1, -1, 0};
                    found = true;
                    break;
                }
                const int pip = openPip(*o.end, o.side, o.axis);
                if (pip != a && pip != b) continue;
                m = {a, b, o.side, o.axis, false, o.end->sideA, o.end->sideB, pip == a ? 1 : 2};
                found = true;
                break;
            }
            if (!found) {
                ++it;
                continue;
            }
            if (a == b && !spinnerLaid) {
                m.spinner = true;
                spinnerLaid = true;
            }
            play(line, m);
            moves.push_back(m);
            it = deck.erase(it);
            progress = true;
        }
    }
    return moves;
}

// The laid line as text, one element a line, bottom of the drawing order first.
inline QString dump(const LineGeometry& g) {
    QStringList lines;
    const auto n = [](double v) { return QString::number(v, 'g', 10); };
    for (const LineElement& e : g.elements()) {
        lines << QStringLiteral("%1 rot=%2 at=%3,%4 size=%5x%6%7%8%9")
                     .arg(e.name)
                     .arg(e.rotation)
                     .arg(n(e.bounds.x()), n(e.bounds.y()), n(e.bounds.width()), n(e.bounds.height()))
                     .arg(e.flipped ? " flipped" : "", e.mirrored ? " mirrored" : "",
                          e.turned ? " turned" : "");
    }
    const LineGeometry::ArmCounts& c = g.counts();
    lines << QStringLiteral("counts left=%1%2 right=%3%4 top=%5%6 bottom=%7%8 noCenter=%9")
                 .arg(c.left)
                 .arg(c.leftTurned ? "T" : "")
                 .arg(c.right)
                 .arg(c.rightTurned ? "T" : "")
                 .arg(c.top)
                 .arg(c.topTurned ? "T" : "")
                 .arg(c.bottom)
                 .arg(c.bottomTurned ? "T" : "")
                 .arg(c.noCenter);
    lines << QStringLiteral("layer=%1,%2 zoom=%3,%4 scale=%5")
                 .arg(n(g.stoneLayerPos().x()), n(g.stoneLayerPos().y()), n(g.zoomPos().x()),
                      n(g.zoomPos().y()), n(g.zoomScale()));
    return lines.join(u'\n') + u'\n';
}

}  // namespace dom::test
