#pragma once

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace dom {

class RackGeometry;

// One player's rack: its frame and, above it, the row of stones (face-up sprites or backs) laid
// left to right with the line's gap. The frame widens past seven stones; the rack is centred over
// the table area at every refit.
class StoneRack : public platform::Sprite {
public:
    // frameSymbol: the rack's art. stretchPart: the child of the art that widens (empty: the
    // whole art); centreGrid: its nine-slice centre, when it has one.
    StoneRack(const QString& frameSymbol, const QString& stretchPart = {},
              std::optional<QRectF> centreGrid = std::nullopt);
    ~StoneRack() override;

    platform::MovieClip* frame() const { return m_frame.get(); }
    platform::Sprite* row() const { return m_row.get(); }
    double frameWidth() const;
    double frameHeight() const;

    // Row placement at registration: left inset and vertical centring on the frame.
    void placeRow(double x, double backHeight);
    void append(std::shared_ptr<platform::DisplayObject> stone, double gap);
    void removeLast();
    void remove(platform::DisplayObject* stone);
    void clear();
    int count() const;
    platform::DisplayObject* at(int index) const;
    platform::DisplayObject* byName(const QString& name) const;
    // Widens or narrows the frame for the row, centres the row on it and the rack over the area.
    void refit(const RackGeometry& geometry, double stoneWidth, const QRectF& area);

private:
    void setFrameWidth(double w);

    std::shared_ptr<platform::MovieClip> m_frame;
    platform::DisplayObject* m_stretch = nullptr;
    std::shared_ptr<platform::Sprite> m_row;
};

}  // namespace dom
