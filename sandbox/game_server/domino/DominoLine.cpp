/*
 * Keeps the laid stones in playing order, plus four ends that each hold an open flag, the index of
 * the stone there and the pip to match. Callers ask movesFor for the places and pass one to play,
 * which checks everything before it changes the line. The spinner's index and its two side flags
 * decide when the vertical ends open.
 */
#include "domino/DominoLine.h"

#include <QStringList>

namespace sandbox::domino {

// Any other pair, side 0 included, names no end, so play refuses it once the line has a first
// stone.
std::optional<DominoLine::End> DominoLine::endOf(int side, int axis) {
    if (axis == 1 && side == 1) return End::Left;
    if (axis == 1 && side == 2) return End::Right;
    if (axis == 2 && side == 1) return End::Top;
    if (axis == 2 && side == 2) return End::Bottom;
    return std::nullopt;
}

DominoLine::Move DominoLine::moveOf(End e) {
    switch (e) {
        case End::Left:
            return {1, 1};
        case End::Right:
            return {2, 1};
        case End::Top:
            return {1, 2};
        case End::Bottom:
            return {2, 2};
    }
    return {};
}

bool DominoLine::contains(const Stone& stone) const {
    for (const Placed& placed : m_placed)
        if (placed.stone.sameAs(stone)) return true;
    return false;
}

// If several open ends show a pip the stone has, each gives its own move. A stone already laid
// gets none, matching the refusal in play.
std::vector<DominoLine::Move> DominoLine::movesFor(const Stone& stone) const {
    if (empty()) return {Move{0, 0}};
    std::vector<Move> moves;
    if (contains(stone)) return moves;
    for (const End e : {End::Left, End::Right, End::Top, End::Bottom}) {
        const OpenEnd& open = end(e);
        if (open.open && stone.has(open.pip)) moves.push_back(moveOf(e));
    }
    return moves;
}

std::optional<QString> DominoLine::play(const Stone& stone, int side, int axis) {
    if (!Stone::valid(stone.a) || !Stone::valid(stone.b)) return QStringLiteral("not a stone");
    if (contains(stone)) return QStringLiteral("stone already on the line");
    if (empty()) {
        if (side != 0) return QStringLiteral("the first stone goes to side 0");
        Placed first;
        first.stone = stone;
        first.spinner = stone.isDouble();
        m_placed.push_back(first);
        m_endLetters.push_back('F');
        // Both ends belong to stone 0: a first stone 3-5 opens left on 3 and right on 5.
        end(End::Left) = {true, 0, stone.a};
        end(End::Right) = {true, 0, stone.b};
        // Neither side flag is set here, as a double laid first has no neighbour yet and needs a
        // stone on both sides.
        if (first.spinner) m_spinner = 0;
        return std::nullopt;
    }
    const auto e = endOf(side, axis);
    if (!e) return QStringLiteral("no end at side %1 axis %2").arg(side).arg(axis);
    OpenEnd& open = end(*e);
    if (!open.open)
        return QStringLiteral("end %1 is not open").arg(QLatin1Char("LRTB"[static_cast<int>(*e)]));
    Placed placed;
    placed.stone = stone;
    placed.side = side;
    placed.axis = axis;
    // An open end always has a valid stone index, so this lookup relies on the open check above.
    placed.pre = m_placed[static_cast<size_t>(open.stone)].stone;
    int nextPip = 0;
    if (stone.a == open.pip) {
        placed.playedSide = 1;
        nextPip = stone.b;
    } else if (stone.b == open.pip) {
        placed.playedSide = 2;
        nextPip = stone.a;
    } else {
        return QStringLiteral("pips do not match the open %1").arg(open.pip);
    }
    // Taken before the push, so it is the position the new stone will have.
    const int index = static_cast<int>(m_placed.size());
    if (m_spinner < 0 && stone.isDouble() && axis == 1) {
        // The first double: its inner side lies against the stone it joins.
        placed.spinner = true;
        // After 3-5, a 5-5 played right becomes the spinner with its left side taken; a 5-2 on the
        // right then takes the other side, and the ends read L3,R2,T5,B5.
        m_spinner = index;
        (*e == End::Left ? m_spinnerRightTaken : m_spinnerLeftTaken) = true;
    } else if (open.stone == m_spinner && *e == End::Left) {
        m_spinnerLeftTaken = true;
    } else if (open.stone == m_spinner && *e == End::Right) {
        m_spinnerRightTaken = true;
    }
    m_placed.push_back(placed);
    m_endLetters.push_back("LRTB"[static_cast<int>(*e)]);
    open = {true, index, nextPip};
    // The test for a negative stone index makes this happen once, so later plays can't reset the
    // vertical ends to the spinner.
    if (m_spinner >= 0 && m_spinnerLeftTaken && m_spinnerRightTaken && !end(End::Top).open &&
        end(End::Top).stone < 0) {
        // Side a is enough, since a double has the same pip on both sides.
        const int pip = m_placed[static_cast<size_t>(m_spinner)].stone.a;
        end(End::Top) = {true, m_spinner, pip};
        end(End::Bottom) = {true, m_spinner, pip};
    }
    return std::nullopt;
}

// Reads m_endLetters in step with m_placed, so play must append to both together. The letters come
// from indexing "LRTB" with End, which ties that string to the enum's order.
QString DominoLine::describe() const {
    QStringList parts;
    for (size_t i = 0; i < m_placed.size(); ++i)
        parts << QString(QLatin1Char(m_endLetters[i])) + m_placed[i].stone.key() +
                     (m_placed[i].spinner ? QStringLiteral("*") : QString());
    return parts.join(QLatin1Char(','));
}

QString DominoLine::describeEnds() const {
    QStringList parts;
    for (const End e : {End::Left, End::Right, End::Top, End::Bottom})
        if (end(e).open)
            parts << QStringLiteral("%1%2").arg(QLatin1Char("LRTB"[static_cast<int>(e)])).arg(end(e).pip);
    return parts.join(QLatin1Char(','));
}

}  // namespace sandbox::domino
