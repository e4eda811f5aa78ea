#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace kit {

// How a module's popup frame stretches.
struct PopupBackgroundSettings {
    QString symbol = QStringLiteral("VisualOfPopupBackground");
    // Keeps the frame's corners and edges when it is resized or scaled; the top band holds the
    // title band's line (y 50), which a taller frame would otherwise stretch into a broad glow.
    std::optional<QRectF> grid = QRectF(40, 52, 220, 108);
    // The bottom of the title band.
    double dividerY = 50;
    // false: scalePopupBack sets the art's own scale factors (the backgammon table). true: it
    // stretches the art to the size last given to resizePopupBack times the factors, and refuses
    // a result below minimumScaledSize (the domino table).
    bool scaleFromBaseSize = false;
    QSizeF minimumScaledSize{0, 0};
};

// A popup's frame: the frame art and the divider that marks the bottom of the title band. The
// divider is never on the display and does not move when the frame is resized or scaled, so
// the title band keeps its height on every frame.
class ViewOfPopupBackground : public platform::Sprite {
public:
    explicit ViewOfPopupBackground(PopupBackgroundSettings settings = {});
    ~ViewOfPopupBackground() override;

    void resizeWidth(double w);
    void resizeHeight(double h);
    void resizePopupBack(double w, double h);
    void scalePopupBack(double xScale = 1, double yScale = 1);

    platform::Sprite* divider() const { return m_divider.get(); }
    platform::MovieClip* frame() const { return m_frame.get(); }

private:
    PopupBackgroundSettings m_settings;
    std::shared_ptr<platform::MovieClip> m_frame;
    std::shared_ptr<platform::Sprite> m_divider;
    QSizeF m_baseSize;
};

}  // namespace kit
