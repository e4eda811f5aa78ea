#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSvgRenderer>
#include <QTransform>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace platform {

class RenderContext;

// One drawable piece of a symbol's SVG (the part of an element not split off into named children),
// shared by every instance of the symbol. Draws from small device-space bitmaps kept per scale and
// rotation, so many instances at one size render it once.
class ArtPiece {
public:
    // svg: a whole document whose user space is the piece's local space; its content sits in a
    // group with the id "__piece". margin widens the measured bounds (half the widest stroke).
    ArtPiece(const QByteArray& svg, double margin);
    ~ArtPiece();
    ArtPiece(const ArtPiece&) = delete;
    ArtPiece& operator=(const ArtPiece&) = delete;

    bool isValid() const { return m_valid; }
    QRectF bounds() const { return m_bounds; }
    void paint(QPainter& painter, const RenderContext& context) const;
    // Whether the pixel under the local point is painted.
    bool hit(QPointF local) const;

    // Every piece keeps its drawing at the scales it was last painted at. A module's art stays
    // parsed after the module leaves the stage, but its images need not: dropped, they are drawn
    // again when next painted.
    static qint64 cachedBytesOfAll();
    static void dropAllCaches();

private:
    struct Cached {
        QTransform linear;
        QImage image;
        QPoint origin;
        quint64 lastUse = 0;
    };
    mutable QSvgRenderer m_renderer;
    QRectF m_viewBox;
    QRectF m_bounds;
    bool m_valid = false;
    mutable std::vector<Cached> m_cache;
    mutable quint64 m_uses = 0;
    mutable std::optional<std::pair<QPointF, bool>> m_lastHit;
};

}  // namespace platform
