#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace dom {

// The reserve: 14 slots in two rows of seven, each holding a stone back until its stone is drawn.
// Slot ids keep their places; taken slots stay empty.
class ReserveGrid {
public:
    static constexpr int kSlots = 14;
    static constexpr int kColumns = 7;
    static constexpr double kSpacing = 10.0;

    explicit ReserveGrid(QSizeF back) : m_back(back) {}

    // The backs present, in the order they were added.
    const std::vector<int>& backs() const { return m_backs; }
    bool has(int slot) const;
    void clear() { m_backs.clear(); }
    // A back for every slot not taken and not already there.
    void fill(const std::vector<int>& taken);
    // Removes the back of a drawn stone; false when it is not there.
    bool remove(int slot);

    // A write of the reserve count: fills when fewer backs than the count lie in the grid,
    // otherwise takes away the back of the slot last drawn.
    enum class Step { Filled, Removed, NothingToRemove };
    Step countChanged(int reservCount, int reservDominoId, const std::vector<int>& taken);

    // The diagnostics line of a tap on a back: the slot asked for and the backs in the grid.
    QString drawRequestLog(int slot) const {
        return QStringLiteral("AskingForReserve- id:%1 NumChildren:%2").arg(slot).arg(m_backs.size());
    }

    // Geometry, in design units.
    QPointF slotPos(int slot) const;
    QPointF gridOffset(QSizeF frame) const;
    static double frameY(double frameHeight) { return (1080.0 - frameHeight) / 2; }
    // Shown: the frame's right edge 60 units right of the table area's right edge.
    static double shownX(double areaRight, double frameWidth) { return areaRight + 60.0 - frameWidth; }
    static double hiddenX(double frameWidth) { return 1920.0 - frameWidth; }

private:
    QSizeF m_back;
    std::vector<int> m_backs;
};

}  // namespace dom
