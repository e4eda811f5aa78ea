#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRgb>
#include <QTransform>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace platform {

// The vector drawing of a Sprite or Shape: fills, gradients and lines recorded as paths in the
// owner's local space. Fills use the even-odd rule, so a shape drawn inside another cuts a hole.
// A fill at alpha 0 is still part of the shape: it counts for bounds and hit tests.
class Graphics {
public:
    enum class GradientType { Linear, Radial };

    explicit Graphics(std::function<void()> onChange = {}) : m_onChange(std::move(onChange)) {}
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();

    // thickness < 0 turns lines off; 0 is a hairline.
    void lineStyle(double thickness = -1, QRgb color = 0x000000, double alpha = 1);
    void beginFill(QRgb color, double alpha = 1);
    // colors, alphas and ratios (0..255 along the gradient) have one entry per stop. The matrix
    // maps the gradient's unit box (-0.5..0.5 on both axes) into local space; see gradientBox.
    void beginGradientFill(GradientType type, const std::vector<QRgb>& colors,
                           const std::vector<double>& alphas, const std::vector<int>& ratios,
                           const QTransform& matrix = {});
    // A gradient matrix filling the box (tx, ty, width, height), turned by rotation radians.
    static QTransform gradientBox(double width, double height, double rotation = 0, double tx = 0,
                                  double ty = 0);
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // A quadratic curve through the control point to the anchor point.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // Corner ellipse width and height (height defaults to width).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawPath(const QPainterPath& path);

    bool isEmpty() const;
    QRectF bounds() const;
    bool hit(QPointF local) const;
    // The filled area (for masks); lines are not part of it.
    QPainterPath fillArea() const;
    void paint(QPainter& painter) const;

private:
    struct Primitive {
        QPainterPath path;
        std::optional<QBrush> fill;
        std::optional<QPen> pen;
    };
    void flush();
    void changed();

    std::vector<Primitive> m_done;
    QPainterPath m_current;
    std::optional<QBrush> m_fill;
    std::optional<QPen> m_pen;
    std::function<void()> m_onChange;
};

}  // namespace platform
