#pragma once

#include <QHash>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace dom {

class DominoStone;
class HighlightPlace;
class LineGeometry;
struct LineElement;

// The sprites of the line of play, laid where the geometry engine puts its elements: a zoom
// layer at the engine's zoom position and scale, a stone layer inside it at the layer position,
// and one sprite per element at the corner its rotation turns about, in the engine's drawing
// order. Stone sprites are kept by pip key between passes; markers are made anew each pass. The
// zoom layer takes its scale at once and eases to a new position over kFitSeconds.
class LineOfPlayView : public platform::Sprite {
public:
    static constexpr double kFitSeconds = 0.5;

    // tweenOwner groups the fit's tween with the module's (may be null).
    explicit LineOfPlayView(const void* tweenOwner = nullptr);
    ~LineOfPlayView() override;

    // Brings the sprites in line with the engine: new stones get a sprite, stones gone lose it.
    void layOut(const LineGeometry& geometry);
    void clear();
    // Where the laid position lies from the shown one while the zoom layer is still easing there.
    QPointF shownZoomOffset() const;

    platform::Sprite* zoomLayer() const { return m_zoom.get(); }
    platform::Sprite* stoneLayer() const { return m_stones.get(); }
    DominoStone* stone(const QString& pipKey) const;
    const std::vector<std::shared_ptr<HighlightPlace>>& markers() const { return m_markers; }

private:
    std::shared_ptr<DominoStone> stoneFor(const LineElement& e);

    const void* m_tweenOwner;
    QPointF m_zoomTarget;
    std::shared_ptr<platform::Sprite> m_zoom;
    std::shared_ptr<platform::Sprite> m_stones;
    QHash<QString, std::shared_ptr<DominoStone>> m_stoneSprites;
    std::vector<std::shared_ptr<HighlightPlace>> m_markers;
};

}  // namespace dom
