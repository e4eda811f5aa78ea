/*
 * Records drawing calls as paths and replays them on a painter. Shape calls add to the open path
 * m_current; flush() moves that path, with the fill and pen in force, to the finished list m_done.
 * Calls that change a style flush first, so a style applies only to what is drawn after it. The
 * readers (bounds, hit, fillArea, paint) go through m_done and then the open path, so a drawing
 * counts even before endFill. Shape calls and clear() report to the owner's callback; style calls
 * do not.
 */
#include "platform/display/Graphics.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>

namespace platform {
namespace {

// The alpha byte inside rgb is ignored; opacity comes from the alpha argument alone, limited to
// 0..1.
QColor colourOf(QRgb rgb, double alpha) {
    QColor c(qRed(rgb), qGreen(rgb), qBlue(rgb));
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

}  // namespace

void Graphics::clear() {
    m_done.clear();
    m_current = QPainterPath();
    m_fill.reset();
    m_pen.reset();
    changed();
}

void Graphics::lineStyle(double thickness, QRgb color, double alpha) {
    // What is drawn so far must be stored with the old pen before the pen changes.
    flush();
    if (thickness < 0) {
        m_pen.reset();
        return;
    }
    QPen pen(colourOf(color, alpha), thickness);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // A cosmetic pen keeps its width under scaling, so thickness 0 stays a hairline at every zoom.
    pen.setCosmetic(thickness == 0);
    m_pen = pen;
}

void Graphics::beginFill(QRgb color, double alpha) {
    flush();
    m_fill = QBrush(colourOf(color, alpha));
}

void Graphics::beginGradientFill(GradientType type, const std::vector<QRgb>& colors,
                                 const std::vector<double>& alphas, const std::vector<int>& ratios,
                                 const QTransform& matrix) {
    flush();
    QGradientStops stops;
    // The shortest list sets the number of stops, so lists of unequal length are not read past
    // their end. A ratio of 51 becomes the stop position 51 / 255 = 0.2.
    const size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    for (size_t i = 0; i < n; ++i)
        stops.append({std::clamp(ratios[i], 0, 255) / 255.0, colourOf(colors[i], alphas[i])});
    QGradient gradient = type == GradientType::Linear ? QGradient(QLinearGradient(-0.5, 0, 0.5, 0))
                                                      : QGradient(QRadialGradient(0, 0, 0.5));
    gradient.setStops(stops);
    QBrush brush(gradient);
    brush.setTransform(matrix);
    m_fill = brush;
}

// Qt applies the last call first: a point is scaled, then turned, then moved to the centre of the
// box. With width 100, height 50, tx 10, ty 20 and no rotation, (-0.5, 0) maps to (10, 45) and
// (0.5, 0) to (110, 45), the middles of the left and right edges.
QTransform Graphics::gradientBox(double width, double height, double rotation, double tx, double ty) {
    QTransform m;
    m.translate(tx + width / 2, ty + height / 2);
    m.rotateRadians(rotation);
    m.scale(width, height);
    return m;
}

void Graphics::endFill() {
    flush();
    m_fill.reset();
}

void Graphics::moveTo(double x, double y) {
    m_current.moveTo(x, y);
    changed();
}

void Graphics::lineTo(double x, double y) {
    m_current.lineTo(x, y);
    changed();
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    m_current.quadTo(controlX, controlY, anchorX, anchorY);
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX, double anchorY) {
    m_current.cubicTo(c1x, c1y, c2x, c2y, anchorX, anchorY);
    changed();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    m_current.addRect(x, y, width, height);
    changed();
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (ellipseHeight < 0) ellipseHeight = ellipseWidth;
    // Qt takes corner radii, so the ellipse sizes are halved: an ellipse width of 20 gives a
    // radius of 10.
    m_current.addRoundedRect(x, y, width, height, ellipseWidth / 2, ellipseHeight / 2);
    changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
    m_current.addEllipse(QPointF(x, y), radius, radius);
    changed();
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    m_current.addEllipse(x, y, width, height);
    changed();
}

void Graphics::drawPath(const QPainterPath& path) {
    m_current.addPath(path);
    changed();
}

void Graphics::flush() {
    // A path that holds only a start point counts as empty and stays open, so a moveTo made before
    // beginFill still sets where the new shape starts.
    if (m_current.isEmpty()) return;
    Primitive p{m_current, m_fill, m_pen};
    p.path.setFillRule(Qt::OddEvenFill);
    m_done.push_back(std::move(p));
    m_current = QPainterPath();
    if (m_pen || m_fill) {
        // A new path continues from where the last one ended, as drawing does.
        m_current.moveTo(m_done.back().path.currentPosition());
    }
}

void Graphics::changed() {
    if (m_onChange) m_onChange();
}

bool Graphics::isEmpty() const {
    // One element is just the start point left by moveTo or flush(), which draws nothing.
    return m_done.empty() && m_current.elementCount() <= 1;
}

QRectF Graphics::bounds() const {
    QRectF r;
    auto add = [&r](const QPainterPath& path, const std::optional<QBrush>& fill,
                    const std::optional<QPen>& pen) {
        // A path with neither fill nor pen is not painted, so it must not enlarge the bounds.
        if (path.elementCount() <= 1 || (!fill && !pen)) return;
        QRectF b = path.boundingRect();
        if (pen && !pen->isCosmetic()) {
            // Half the line's width lies outside the path: a pen of 4 around 0..10 gives -2..12.
            // Hairlines add nothing.
            const double m = pen->widthF() / 2;
            b.adjust(-m, -m, m, m);
        }
        r = r.isNull() ? b : r.united(b);
    };
    for (const auto& p : m_done) add(p.path, p.fill, p.pen);
    add(m_current, m_fill, m_pen);
    return r;
}

bool Graphics::hit(QPointF local) const {
    auto test = [&](const QPainterPath& path, const std::optional<QBrush>& fill,
                    const std::optional<QPen>& pen) {
        if (fill && path.contains(local)) return true;
        if (pen) {
            QPainterPathStroker stroker;
            // Lines thinner than one unit are tested as one unit wide, so that a hairline can be
            // hit.
            stroker.setWidth(std::max(1.0, pen->widthF()));
            if (stroker.createStroke(path).contains(local)) return true;
        }
        return false;
    };
    for (const auto& p : m_done)
        if (test(p.path, p.fill, p.pen)) return true;
    QPainterPath current = m_current;
    current.setFillRule(Qt::OddEvenFill);
    return test(current, m_fill, m_pen);
}

QPainterPath Graphics::fillArea() const {
    QPainterPath area;
    // Separate fills may overlap. With the even-odd rule the overlap of two of them would become a
    // hole in the mask; the winding rule avoids that for shapes drawn in the same direction.
    area.setFillRule(Qt::WindingFill);
    for (const auto& p : m_done)
        if (p.fill) area.addPath(p.path.simplified());
    if (m_fill && m_current.elementCount() > 1) {
        QPainterPath current = m_current;
        current.setFillRule(Qt::OddEvenFill);
        area.addPath(current.simplified());
    }
    return area;
}

void Graphics::paint(QPainter& painter) const {
    auto draw = [&painter](const QPainterPath& path, const std::optional<QBrush>& fill,
                           const std::optional<QPen>& pen) {
        // The fill goes first, so the inner half of the line stays visible on top of it.
        if (fill) painter.fillPath(path, *fill);
        if (pen) painter.strokePath(path, *pen);
    };
    for (const auto& p : m_done) draw(p.path, p.fill, p.pen);
    if (m_current.elementCount() > 1) {
        QPainterPath current = m_current;
        current.setFillRule(Qt::OddEvenFill);
        draw(current, m_fill, m_pen);
    }
}

}  // namespace platform
