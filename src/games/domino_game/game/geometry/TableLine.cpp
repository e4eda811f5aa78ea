/*
 * Keeps two records of the line in step: LineOfPlay decides whether a stone is accepted and which
 * ends match, and LineGeometry lays the resulting stones and markers. offerPlaces lays the markers
 * for a pressed stone, release turns the chosen marker into a move without changing either record,
 * and placeStone lays the stone the server reports.
 */
#include "games/domino_game/game/geometry/TableLine.h"

namespace dom {

LineOfPlay::Placed TableLine::placeStone(const StonePtr& stone, const StonePtr& stoneToConnect,
                                         int activeSide) {
    m_geometry.removeMarkers();
    if (!stone) return LineOfPlay::Placed::Duplicate;
    QString neighbourKey;
    if (stoneToConnect) {
        if (const LineElement* neighbour = m_geometry.findStone(stoneToConnect->sideA, stoneToConnect->sideB))
            neighbourKey = neighbour->name;
    }
    m_lastLog = m_logHeader + u'|' + LineOfPlay::pipKey(*stone);
    // Runs before addStone because it sets the flip the geometry lays by, and because a duplicate
    // must leave the laid stones unchanged.
    const LineOfPlay::Placed placed = m_line.place(stone, stoneToConnect, activeSide);
    if (placed == LineOfPlay::Placed::Duplicate) {
        m_lastLog += QStringLiteral("|validation failed, stone is added to the table!!!");
        return placed;
    }
    // The model found no such neighbour, so the geometry must not join one either; an empty key
    // selects the first-stone rule.
    if (placed == LineOfPlay::Placed::LaidAlone) neighbourKey.clear();
    m_geometry.addStone(stone, neighbourKey);
    m_lastLog += m_geometry.lastNotes();
    return placed;
}

int TableLine::offerPlaces(const StonePtr& pressed) {
    m_geometry.removeMarkers();
    if (!pressed) return 0;
    int laid = 0;
    for (const LineOfPlay::Offer& offer : m_line.checkStones(pressed->sideA, pressed->sideB)) {
        QString key;
        if (offer.end) {
            const LineElement* end = m_geometry.findStone(offer.end->sideA, offer.end->sideB);
            if (!end) continue;
            key = end->name;
        }
        m_geometry.addMarker(pressed, key, offer.side, offer.axis);
        // Overwritten for each marker, so the log of the last one remains.
        m_lastLog = m_logHeader + m_geometry.lastNotes();
        ++laid;
    }
    return laid;
}

std::optional<StoneVO> TableLine::release(const StoneVO& pressed, bool moved, const QRectF& faceInDesign,
                                          bool opponentDisconnected) const {
    const LineElement* target = moved ? m_geometry.dropTarget(faceInDesign) : m_geometry.tapTarget();
    if (!target || opponentDisconnected) return std::nullopt;
    StoneVO move = pressed;
    move.ConnectedStones = {};
    move.position = target->side;
    move.orientation = target->axis;
    LineOfPlay::prepareOpening(move, m_line.isEmpty());
    return move;
}

void TableLine::clearForNewHand() {
    m_line.clear();
    m_geometry.clearForNewHand();
}

}  // namespace dom
