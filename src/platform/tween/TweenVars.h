#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QRgb>

#include <functional>
#include <optional>

namespace platform {

// What a tween changes and how. For Tweens::to the values are where the properties end, for
// Tweens::from where they start (they end at the values the target has when the tween is made).
// Properties left unset are not touched. Times are in seconds.
struct TweenVars {
    std::optional<double> x = std::nullopt;
    std::optional<double> y = std::nullopt;
    std::optional<double> alpha = std::nullopt;
    std::optional<double> scaleX = std::nullopt;
    std::optional<double> scaleY = std::nullopt;
    std::optional<double> scale = std::nullopt;  // both axes
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<double> rotation = std::nullopt;  // degrees, no shortest-way wrapping
    // Tint towards a colour (fully painted in it at the end), or back to none.
    std::optional<QRgb> tint = std::nullopt;
    bool removeTint = false;
    std::optional<QRgb> textColor = std::nullopt;  // text fields only
    // The first blur filter of the target (one is added when there is none); a blur that ends at
    // 0 on both axes is taken off when the tween completes.
    std::optional<double> blurX = std::nullopt;
    std::optional<double> blurY = std::nullopt;
    // With x and y: the position follows a quadratic Bezier curve through this control point.
    std::optional<QPointF> bezierControl = std::nullopt;

    double delay = 0;
    QEasingCurve ease = QEasingCurve(QEasingCurve::OutQuad);
    std::function<void()> onComplete = {};  // once, after the end values are set
    std::function<void()> onUpdate = {};    // after every step, the last one included
    // Groups tweens and delayed calls for Tweens::killAllOf (a module, a view). May be null.
    const void* owner = nullptr;
};

}  // namespace platform
