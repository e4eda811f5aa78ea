#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "games/domino_game/game/geometry/ReserveGrid.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace dom {

// The reserve on screen: its frame and over it the grid of stone backs, one per slot not yet
// drawn, each named by its slot id. Shown, it stands beside the table area; hidden, at the
// design's right edge and invisible. Slides between the two in 0.2 s.
class ReserveView {
public:
    inline static const QString FRAME_SYMBOL = QStringLiteral("VisualOfReserveBack");
    inline static const QString BACK_SYMBOL = QStringLiteral("StoneBack");
    static constexpr double kInactiveAlpha = 0.8;
    static constexpr double kSlideSeconds = 0.2;

    // onTap: a tap on an active back, with its slot id. tweenOwner groups the slides.
    ReserveView(std::function<void(int slot)> onTap, const void* tweenOwner);
    ~ReserveView();
    ReserveView(const ReserveView&) = delete;
    ReserveView& operator=(const ReserveView&) = delete;

    const std::shared_ptr<platform::MovieClip>& frame() const { return m_frame; }
    const std::shared_ptr<platform::Sprite>& grid() const { return m_grid; }
    const ReserveGrid& reserveSlots() const { return m_slots; }

    // A write of the reserve count; returns what the grid did.
    ReserveGrid::Step countChanged(int reservCount, int reservDominoId, const std::vector<int>& taken);
    void clear();
    // Backs react to a tap (alpha 1) or not (alpha 0.8).
    void setActive(bool active);
    bool active() const { return m_active; }
    bool shown() const;
    // The table area's right edge decides where the shown frame stands.
    void setTableArea(const QRectF& area) { m_area = area; }
    // At the place its visibility gives it, without a tween.
    void place();
    void slideIn();
    void slideOut();
    platform::DisplayObject* back(int slot) const;

private:
    void rebuildBacks();
    void followFrame();
    double shownX() const;
    double hiddenX() const;

    std::function<void(int)> m_onTap;
    const void* m_tweenOwner;
    std::shared_ptr<platform::MovieClip> m_frame;
    std::shared_ptr<platform::Sprite> m_grid;
    ReserveGrid m_slots;
    QPointF m_offset;
    QRectF m_area{0, 0, 1450, 800};
    bool m_active = false;
    bool m_slidingOut = false;
};

}  // namespace dom
