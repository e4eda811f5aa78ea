#pragma once

#include <QRectF>

namespace dom {

// Where a rack's frame and row lie: room for seven stones centred in the frame at the start, the
// frame widened past seven, and the rack centred over the table area. Both racks take the inset
// and the base frame width from the opponent's frame at registration.
class RackGeometry {
public:
    static constexpr int kStonesInBaseFrame = 7;

    // `frameWidth` is the opponent's frame width at registration; `backWidth` a stone back's.
    RackGeometry(double frameWidth, double backWidth, double gap);

    double baseFrameWidth() const { return m_baseFrameWidth; }
    double inset() const { return m_inset; }
    // Stone i of a row, from the row's left.
    double stoneX(int index, double stoneWidth) const { return index * (stoneWidth + m_gap); }
    double rowWidth(int stones, double stoneWidth) const;
    // A row's top on its frame: centred.
    static double rowY(double frameY, double frameHeight, double backHeight) {
        return frameY + (frameHeight - backHeight) / 2;
    }

    // After every change of a row.
    struct Fit {
        double frameWidth = 0;
        double rowX = 0;        // from the frame's left
        double containerX = 0;  // over the table area
    };
    Fit refit(int stones, double stoneWidth, const QRectF& tableArea) const;

private:
    double m_baseFrameWidth;
    double m_inset;
    double m_gap;
};

}  // namespace dom
