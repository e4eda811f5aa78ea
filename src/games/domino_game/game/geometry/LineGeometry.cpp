/*
 * Works out where each stone and marker of the line lies, how it is rotated and in what order it
 * is drawn. lay() does this for both kinds: it places the element straight beside its neighbour,
 * lets the arm counts decide whether it must turn, and inserts it into m_elements, whose order is
 * the drawing order. Only stones change the counts, the layer position and the zoom, so showing
 * markers does not move the table. The counts and turned flags last for one hand, until
 * clearForNewHand().
 */
#include "games/domino_game/game/geometry/LineGeometry.h"

#include <QSizeF>

#include <algorithm>

namespace dom {

namespace {

constexpr double kAreaWidth = 1450.0;
constexpr double kAreaHeight = 800.0;
constexpr double kFitMargin = 150.0;
constexpr double kNewHandZoomExtra = 0.08;
// Elements on both arms of an axis together, or nearly that many on one arm, before the line
// turns; countAndDecide holds the exact test.
constexpr int kHorizontalTurnAt = 12;
constexpr int kVerticalTurnAt = 8;

LineElement::Arm armOf(int side, int axis) {
    if (axis == 1)
        return side == 1   ? LineElement::Arm::Left
               : side == 2 ? LineElement::Arm::Right
                           : LineElement::Arm::None;
    if (axis == 2)
        return side == 1   ? LineElement::Arm::Top
               : side == 2 ? LineElement::Arm::Bottom
                           : LineElement::Arm::None;
    return LineElement::Arm::None;
}

// A stone may be named from either end, so "3/5" is also looked up as "5/3". A key without a slash
// comes back unchanged.
QString reversedKey(const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 0) return key;
    return key.mid(slash + 1) + u'/' + key.left(slash);
}

// Places a rect of this size by two of its edges.
QRectF rectAt(const QSizeF& size, double left, double top) {
    return QRectF(QPointF(left, top), size);
}

}  // namespace

LineGeometry::LineGeometry(GeometrySettings settings) : m_settings(settings) {}

QSizeF LineGeometry::sizeAt(int rotation) const {
    const bool flat = rotation == 90 || rotation == -90;
    return flat ? QSizeF(m_settings.stoneLength, m_settings.stoneWidth)
                : QSizeF(m_settings.stoneWidth, m_settings.stoneLength);
}

int LineGeometry::indexOf(const QString& name) const {
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into m_elements, so it holds only until an element is next laid or removed.
// The same goes for the other lookups that return an element.
const LineElement* LineGeometry::find(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_elements[static_cast<size_t>(i)];
}

const LineElement* LineGeometry::findStone(int sideA, int sideB) const {
    const QString key = QStringLiteral("%1/%2").arg(sideA).arg(sideB);
    const QString reversed = QStringLiteral("%1/%2").arg(sideB).arg(sideA);
    for (const QString& name : {key, reversed}) {
        for (const LineElement& e : m_elements) {
            if (!e.isMarker() && e.name == name) return &e;
        }
    }
    return nullptr;
}

QRectF LineGeometry::contentBounds() const {
    QRectF bounds;
    // A null QRectF is ignored by united(), so the layer's origin does not count as content.
    // Markers do count while they are shown.
    for (const LineElement& e : m_elements) bounds = bounds.united(e.bounds);
    return bounds;
}

double LineGeometry::areaScale() const {
    // The tighter direction decides: an area of 725 by 800 gives 0.5, not 1.
    return std::min(m_area.width() / kAreaWidth, m_area.height() / kAreaHeight);
}

QRectF LineGeometry::designBounds(const LineElement& element) const {
    // The layer position is scaled along with the element, the zoom position is not. With zoom
    // position 100, layer position 10, a left edge at 40 and scale 0.5, the result is 100 + 50 *
    // 0.5 = 125.
    const QPointF topLeft = m_zoomPos + (m_layerPos + element.bounds.topLeft()) * m_zoomScale;
    return QRectF(topLeft, element.bounds.size() * m_zoomScale);
}

bool LineGeometry::hasSpinner() const {
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [](const LineElement& e) { return e.isSpinner(); });
}

int& LineGeometry::armCount(LineElement::Arm arm) {
    switch (arm) {
        case LineElement::Arm::Left:
            return m_counts.left;
        case LineElement::Arm::Right:
            return m_counts.right;
        case LineElement::Arm::Top:
            return m_counts.top;
        // None would land on the bottom arm here and in armTurned, so callers must rule it out
        // first, as countAndDecide does.
        default:
            return m_counts.bottom;
    }
}

bool& LineGeometry::armTurned(LineElement::Arm arm) {
    switch (arm) {
        case LineElement::Arm::Left:
            return m_counts.leftTurned;
        case LineElement::Arm::Right:
            return m_counts.rightTurned;
        case LineElement::Arm::Top:
            return m_counts.topTurned;
        default:
            return m_counts.bottomTurned;
    }
}

void LineGeometry::layFirst(LineElement& e) const {
    e.rotation = e.isDouble ? 0 : 90;
    const QSizeF size = sizeAt(e.rotation);
    // Measured with the element at its own origin, as it enters the layer.
    const QRectF atOrigin = e.rotation == 0 ? rectAt(size, 0, 0) : rectAt(size, -size.width(), 0);
    // On an empty table with the default sizes a double lands at 0,0. Any other stone lies flat
    // from x -120 to 0, so that its rotated origin is at 0,0; compensate() then shifts the layer
    // for it.
    const QRectF content = contentBounds().united(atOrigin);
    const double w = content.width();
    const double h = content.height();
    if (e.rotation == 0) {
        e.bounds = rectAt(size, w / 2 - m_settings.stoneWidth / 2, h / 2 - m_settings.stoneLength / 2);
    } else {
        const double right = w / 2 - m_settings.stoneLength / 2;
        e.bounds = rectAt(size, right - size.width(), h / 2 - m_settings.stoneWidth / 2);
    }
}

void LineGeometry::layStraight(LineElement& e, const LineElement& n, int side, int axis) const {
    const double gap = m_settings.gap;
    const QRectF& nb = n.bounds;
    if (axis == 1) {
        e.rotation = e.isDouble ? 0 : 90;
        const QSizeF size = sizeAt(e.rotation);
        // Along a row of flat stones the top edges line up; beside or as a double the stone is
        // centred. Right of an upright double at 0,0 (60 by 120), a flat stone gets left 63.5 and
        // top 60 - 30 = 30.
        const bool flush = !e.isDouble && n.isFlat() && !n.isDouble;
        const double top = flush ? nb.top() : nb.center().y() - size.height() / 2;
        const double left = side == 2 ? nb.right() + gap : nb.left() - gap - size.width();
        e.bounds = rectAt(size, left, top);
    } else {
        e.rotation = e.isDouble ? 90 : 0;
        const QSizeF size = sizeAt(e.rotation);
        const bool flush = !e.isDouble && !n.isFlat();
        const double left = flush ? nb.left() : nb.center().x() - size.width() / 2;
        const double top = side == 2 ? nb.bottom() + gap : nb.top() - gap - size.height();
        e.bounds = rectAt(size, left, top);
    }
}

// Replaces the straight placement. The element sits at the outer end of a straight neighbour,
// forming the corner, and later ones continue in the new direction.
void LineGeometry::layTurned(LineElement& e, const LineElement& n) const {
    const double gap = m_settings.gap;
    const QRectF& nb = n.bounds;
    const bool nFlatDouble = n.isDouble && n.isFlat();
    const bool nUprightTurnedDouble = n.isDouble && !n.isFlat() && n.turned;
    switch (e.arm) {
        case LineElement::Arm::Left:
        case LineElement::Arm::Right: {
            // The left arm runs down, the right arm up; doubles lie across the run.
            e.rotation = e.isDouble ? 90 : 0;
            const QSizeF size = sizeAt(e.rotation);
            double left = nb.center().x() - size.width() / 2;
            // A stone keeps to the neighbour's outer edge: below a flat stone at left -600, top
            // 30, the left arm goes on at left -600, top 93.5. After a flat double, which is wider
            // than the run, it is centred instead.
            if (!e.isDouble && !nFlatDouble)
                left = e.arm == LineElement::Arm::Left ? nb.left() : nb.right() - size.width();
            const double top =
                e.arm == LineElement::Arm::Left ? nb.bottom() + gap : nb.top() - gap - size.height();
            e.bounds = rectAt(size, left, top);
            break;
        }
        case LineElement::Arm::Top:
        case LineElement::Arm::Bottom: {
            // The top arm runs left, the bottom arm right.
            const bool top = e.arm == LineElement::Arm::Top;
            e.rotation = e.isDouble ? (top ? 0 : 180) : -90;
            const QSizeF size = sizeAt(e.rotation);
            double y = nb.center().y() - size.height() / 2;
            // Only a double already on the turned run stands upright across it and needs centring,
            // hence the test of n.turned.
            if (!e.isDouble && !nUprightTurnedDouble) y = top ? nb.top() : nb.bottom() - size.height();
            const double left = top ? nb.left() - gap - size.width() : nb.right() + gap;
            e.bounds = rectAt(size, left, y);
            break;
        }
        case LineElement::Arm::None:
            break;
    }
}

bool LineGeometry::countAndDecide(const LineElement& e, int side, int axis) {
    const bool stone = !e.isMarker();
    const bool moreThanOne = m_elements.size() + 1 > 1;
    int threshold = 0;
    if (axis == 1) {
        // The element is not in m_elements yet, so a spinner being laid must be asked for itself.
        // Until there is one, stones only add to noCenter and the row does not turn.
        if (!hasSpinner() && !(stone && e.isSpinner())) {
            if (stone) {
                ++m_counts.noCenter;
                m_notes += QStringLiteral("|noCenter=%1").arg(m_counts.noCenter);
            }
            return false;
        }
        // Only stones split and count: a marker leaves the line as the replay will find it.
        if (stone && m_counts.noCenter > 0 && m_counts.left == 0 && m_counts.right == 0) {
            // The stones laid before the spinner are shared out once it arrives. Four of them and
            // a spinner joined on the right give right 1 and left 3; the count below then makes
            // right 2.
            if (side == 1) {
                m_counts.left = 1;
                m_counts.right = m_counts.noCenter - 1;
            } else if (side == 2) {
                m_counts.right = 1;
                m_counts.left = m_counts.noCenter - 1;
            }
            m_notes +=
                QStringLiteral("|rightSideCount=%1, leftSideCount=%2").arg(m_counts.right).arg(m_counts.left);
        }
        threshold = kHorizontalTurnAt;
    } else if (axis == 2) {
        threshold = kVerticalTurnAt;
    } else {
        return false;
    }
    const LineElement::Arm arm = armOf(side, axis);
    if (arm == LineElement::Arm::None) return false;
    // A turned arm stops counting, so its number stays the length of its straight part and still
    // weighs in the opposite arm's test.
    if (stone && moreThanOne && !armTurned(arm)) {
        ++armCount(arm);
        if (axis == 1) {
            m_notes += QStringLiteral("|rightSideCount=%1").arg(m_counts.right);
        } else {
            m_notes +=
                QStringLiteral("|topSideCount=%1, bottomSideCount=%2").arg(m_counts.top).arg(m_counts.bottom);
        }
    }

    const LineElement::Arm other = armOf(side == 1 ? 2 : 1, axis);
    const int mine = armCount(arm);
    const int theirs = armCount(other);
    // A double follows a turn but does not start one.
    if (e.isDouble) return armTurned(arm);
    // With the horizontal limit of 12, an arm turns when both arms hold at least 3 and together at
    // least 13, or when it alone reaches 11. The vertical limit of 8 makes that 9 together or 7
    // alone.
    return (mine + theirs > threshold && mine > 2 && theirs > 2) || armTurned(arm) || mine + 2 > threshold;
}

// Growth to the left or upward moves the content's corner, so the layer is shifted by the gain in
// size; growth to the right or downward needs no shift. centre() folds the layer position into the
// zoom position, so it has to run after this.
void LineGeometry::compensate(const QSizeF& before, int side, int axis, bool lone, bool isDouble) {
    const QSizeF after = contentBounds().size();
    const double dw = after.width() - before.width();
    const double dh = after.height() - before.height();
    if (axis == 2 && side == 1) {
        m_layerPos += QPointF(dw, dh);
        m_zoomPos -= QPointF(dw, dh);
    } else if (axis == 1 && side == 1) {
        m_layerPos.rx() += dw;
        m_zoomPos.rx() -= dw;
    } else if (lone && !isDouble) {
        // The first flat stone lies left of the layer's origin; its full width brings it back to
        // 0.
        m_layerPos.rx() += dw;
    } else if (m_counts.rightTurned && axis == 1 && side == 2) {
        m_layerPos.ry() += dh;
        m_zoomPos.ry() -= dh;
    }
}

LineElement& LineGeometry::lay(LineElement e, const QString& neighbourKey, int side, int axis) {
    const QSizeF before = contentBounds().size();
    const bool stone = !e.isMarker();
    m_notes.clear();
    int n = neighbourKey.isEmpty() ? -1 : indexOf(neighbourKey);
    if (n < 0 && !neighbourKey.isEmpty()) n = indexOf(reversedKey(neighbourKey));
    // A marker cannot be a neighbour; without one, the element is placed like the first on the
    // table.
    if (n >= 0 && m_elements[static_cast<size_t>(n)].isMarker()) n = -1;

    e.arm = armOf(side, axis);
    if (n < 0) {
        layFirst(e);
    } else {
        layStraight(e, m_elements[static_cast<size_t>(n)], side, axis);
    }
    // Taken from the straight rotation, before a turn can change it.
    e.mirrored = stone && e.rotation != 0;

    const bool leftTurnedBefore = m_counts.leftTurned;
    bool firstTurn = false;
    const bool turns = countAndDecide(e, side, axis);
    // An arm never turns at the spinner itself: there its turned run would lie on the spinner's
    // own top or bottom arm (or the left and right arms' row). The next element turns instead.
    if (turns && n >= 0 && !m_elements[static_cast<size_t>(n)].isSpinner()) {
        layTurned(e, m_elements[static_cast<size_t>(n)]);
        e.turned = true;
        m_notes += QStringLiteral("|turned");
        if (stone && !armTurned(e.arm)) {
            // The turning stone was counted as straight just before, so it is taken off again: 11
            // goes back to 10.
            --armCount(e.arm);
            armTurned(e.arm) = true;
            firstTurn = true;
        }
    }

    // Drawing order: a stone growing up or left (until the left arm turns) goes under the line,
    // so the stones overlap the same way on every client.
    size_t at = m_elements.size();
    // Uses the flag from before this stone, since the block above may just have set it.
    const bool under = stone && ((axis == 2 && side == 1) || (axis == 1 && side == 1 && !leftTurnedBefore));
    if (under) at = 0;
    if (e.turned && e.arm == LineElement::Arm::Right) at = 0;
    // At the left arm's first turn the neighbour goes to the very bottom and the turning stone
    // directly above it. The index n is stale after the erase.
    if (firstTurn && e.arm == LineElement::Arm::Left && n >= 0) {
        LineElement neighbour = m_elements[static_cast<size_t>(n)];
        m_elements.erase(m_elements.begin() + n);
        m_elements.insert(m_elements.begin(), std::move(neighbour));
        at = 1;
    }
    auto placed = m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    LineElement& laid = *placed;
    if (stone) {
        compensate(before, side, axis, m_elements.size() == 1, laid.isDouble);
        fit();
    }
    return laid;
}

const LineElement& LineGeometry::addStone(const StonePtr& stone, const QString& neighbourKey) {
    // Markers have to go before lay() measures the line, or their bounds would count as its size
    // before the stone.
    removeMarkers();
    LineElement e;
    e.kind = LineElement::Kind::Stone;
    e.record = stone;
    e.name = QStringLiteral("%1/%2").arg(stone->sideA).arg(stone->sideB);
    // Taken from the pips, not from the record's own isDouble flag.
    e.isDouble = stone->sideA == stone->sideB;
    e.flipped = stone->flipped;
    return lay(std::move(e), neighbourKey, stone->position, stone->orientation);
}

const LineElement& LineGeometry::addMarker(const StonePtr& dragged, const QString& neighbourKey, int side,
                                           int axis) {
    LineElement e;
    e.kind = LineElement::Kind::Marker;
    e.record = dragged;
    // Numbers start at 1 and run without gaps until removeMarkers() resets them; dropTarget()
    // relies on that.
    e.name = QStringLiteral("highLight%1").arg(++m_markerCount);
    e.isDouble = dragged && dragged->sideA == dragged->sideB;
    e.side = side;
    e.axis = axis;
    return lay(std::move(e), neighbourKey, side, axis);
}

void LineGeometry::removeMarkers() {
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const LineElement& e) { return e.isMarker(); }),
                     m_elements.end());
    m_markerCount = 0;
}

void LineGeometry::clearForNewHand() {
    m_elements.clear();
    m_markerCount = 0;
    m_layerPos = QPointF();
    // A new hand starts slightly enlarged, at 1.08 for an area of 1450 by 800. The zoom position
    // is left to the first stone's fit().
    m_zoomScale = areaScale() + kNewHandZoomExtra;
    m_counts = ArmCounts{};
}

void LineGeometry::scaleToArea() {
    m_zoomScale = areaScale();
    fit();
    centre();
}

void LineGeometry::fit() {
    const QSizeF content = contentBounds().size();
    const double margin = kFitMargin * areaScale();
    // The zoom only shrinks here, so the height step cannot undo the width step. At scale 1.08 in
    // a 1450 by 800 area, content 1200 wide needs 1296 + 300, so the scale becomes 1150 / 1200,
    // about 0.96.
    if (content.width() > 0 && content.width() * m_zoomScale + 2 * margin > m_area.width())
        m_zoomScale = (m_area.width() - 2 * margin) / content.width();
    if (content.height() > 0 && content.height() * m_zoomScale + 2 * margin > m_area.height())
        m_zoomScale = (m_area.height() - 2 * margin) / content.height();
    centre();
}

void LineGeometry::centre() {
    const QRectF content = contentBounds();
    const QSizeF size = content.size() * m_zoomScale;
    // Centres what is drawn: the compensation does not keep the content's corner at the zoom
    // layer's origin (a crosswise double stands above the line, for one).
    const QPointF corner = (m_layerPos + content.topLeft()) * m_zoomScale;
    m_zoomPos = QPointF(m_area.x() + (m_area.width() - size.width()) / 2 - corner.x(),
                        m_area.y() + (m_area.height() - size.height()) / 2 - corner.y());
}

const LineElement* LineGeometry::tapTarget() const {
    const LineElement* only = nullptr;
    for (const LineElement& e : m_elements) {
        if (!e.isMarker()) continue;
        // With two or more markers a tap would be ambiguous, so it gets no target.
        if (only) return nullptr;
        only = &e;
    }
    return only;
}

const LineElement* LineGeometry::dropTarget(const QRectF& draggedFaceInDesign) const {
    // Goes by marker number, not drawing order: if the face overlaps several, the lowest number
    // wins. Merely touching edges do not count as an overlap.
    for (int number = 1; number <= m_markerCount; ++number) {
        const LineElement* marker = find(QStringLiteral("highLight%1").arg(number));
        if (marker && designBounds(*marker).intersects(draggedFaceInDesign)) return marker;
    }
    return nullptr;
}

}  // namespace dom
