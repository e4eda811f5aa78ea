#pragma once

#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

#include "games/domino_game/game/geometry/GeometrySettings.h"
#include "games/domino_game/game/geometry/LineElement.h"

namespace dom {

// Where every element of the line of play lies, without drawing it: the stone layer (every table
// stone and target marker, bottom of the drawing order first) inside the zoom layer, which is
// scaled and centred to stay inside the table area. The bookkeeping of which ends are open lives in
// LineOfPlay; this class only lays out what it is told, so a replayed hand lays out the same.
class LineGeometry {
public:
    explicit LineGeometry(GeometrySettings settings = {});

    // Laying ---------------------------------------------------------------------------------
    // A stone the server placed, next to the table stone named `neighbourKey` (empty or not on
    // the table: laid by the first-stone rule). The record's flip, position and orientation are
    // already set. Returns the laid element.
    const LineElement& addStone(const StonePtr& stone, const QString& neighbourKey);
    // A target marker for the dragged stone next to the table stone named `neighbourKey` (none on
    // an empty table) on the side and axis offered. Markers never change counts or turned flags.
    const LineElement& addMarker(const StonePtr& dragged, const QString& neighbourKey, int side, int axis);
    void removeMarkers();

    // Clearing -------------------------------------------------------------------------------
    // A new hand: nothing laid, counts and flags back to zero, the zoom layer at the area's scale
    // plus 0.08 (its position kept until the first fit).
    void clearForNewHand();
    // The module left the display: elements go, counts, flags and the zoom layer wait for the
    // next new hand.
    void removeAllElements() { m_elements.clear(); }

    // The table area --------------------------------------------------------------------------
    void setTableArea(const QRectF& area) { m_area = area; }
    const QRectF& tableArea() const { return m_area; }
    double areaScale() const;
    // The layout data arrived: the zoom layer takes the area's scale, is fitted and centred.
    void scaleToArea();
    // Shrinks the zoom layer until the line fits the area with its margin, then centres it.
    void fit();
    // Centres the zoom layer in the area without scaling.
    void centre();

    // Reading --------------------------------------------------------------------------------
    const std::vector<LineElement>& elements() const { return m_elements; }
    const LineElement* find(const QString& name) const;
    // The stone named with the pips in this order or reversed.
    const LineElement* findStone(int sideA, int sideB) const;
    int markerCount() const { return m_markerCount; }
    // The stone layer's content bounds in its own units.
    QRectF contentBounds() const;
    QPointF stoneLayerPos() const { return m_layerPos; }
    QPointF zoomPos() const { return m_zoomPos; }
    double zoomScale() const { return m_zoomScale; }
    // An element's bounds in design units, as the stage sees it.
    QRectF designBounds(const LineElement& element) const;

    struct ArmCounts {
        int left = 0, right = 0, top = 0, bottom = 0, noCenter = 0;
        bool leftTurned = false, rightTurned = false, topTurned = false, bottomTurned = false;
        bool operator==(const ArmCounts&) const = default;
    };
    const ArmCounts& counts() const { return m_counts; }
    // The branch notes of the last laying, for its placement log ("|noCenter=1" and the like).
    const QString& lastNotes() const { return m_notes; }

    // Hits -----------------------------------------------------------------------------------
    // A tap plays at the one marker on the table, none when there are several.
    const LineElement* tapTarget() const;
    // A drop plays at the lowest-numbered marker whose design bounds meet the dragged face.
    const LineElement* dropTarget(const QRectF& draggedFaceInDesign) const;

private:
    QSizeF sizeAt(int rotation) const;
    int indexOf(const QString& name) const;
    void layFirst(LineElement& e) const;
    void layStraight(LineElement& e, const LineElement& n, int side, int axis) const;
    void layTurned(LineElement& e, const LineElement& n) const;
    bool hasSpinner() const;
    // Counts a stone on its arm and says whether the element turns.
    bool countAndDecide(const LineElement& e, int side, int axis);
    int& armCount(LineElement::Arm arm);
    bool& armTurned(LineElement::Arm arm);
    void compensate(const QSizeF& before, int side, int axis, bool lone, bool isDouble);
    LineElement& lay(LineElement e, const QString& neighbourKey, int side, int axis);

    GeometrySettings m_settings;
    std::vector<LineElement> m_elements;  // drawing order, bottom first
    ArmCounts m_counts;
    int m_markerCount = 0;
    QString m_notes;
    QRectF m_area{0, 0, 1450, 800};
    QPointF m_layerPos;
    QPointF m_zoomPos;
    double m_zoomScale = 1.0;
};

}  // namespace dom
