/*
 * Shows the undrawn reserve stones as tappable backs over a frame that slides in and out.
 * ReserveGrid decides which slots are filled and where they lie; this class creates or removes the
 * matching backs and finds them again by slot number as name. The frame's visibility serves as the
 * shown state, and the frame alone is tweened, with the grid moved after it by a fixed offset. The
 * table area has to be set before placing or sliding in, since the shown position is computed from
 * its right edge.
 */
#include "games/domino_game/view/ReserveView.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tweens.h"

namespace dom {

namespace {
// Measured from a throwaway instance of the back art, because the slot grid needs the size before
// the first back exists.
QSizeF backSize() {
    const auto back = platform::art().create(ReserveView::BACK_SYMBOL);
    return QSizeF(back->width(), back->height());
}
}  // namespace

ReserveView::ReserveView(std::function<void(int slot)> onTap, const void* tweenOwner)
    : m_onTap(std::move(onTap)),
      m_tweenOwner(tweenOwner),
      m_frame(platform::art().create(FRAME_SYMBOL)),
      m_grid(std::make_shared<platform::Sprite>()),
      m_slots(backSize()) {
    m_offset = m_slots.gridOffset(QSizeF(m_frame->width(), m_frame->height()));
    m_frame->setVisible(false);
    m_grid->setVisible(false);
    place();
}

// The slide callbacks capture this, so they must not run after the view is gone.
ReserveView::~ReserveView() {
    platform::tweens().killTweensOf(m_frame.get());
}

bool ReserveView::shown() const {
    return m_frame->visible();
}

double ReserveView::shownX() const {
    return ReserveGrid::shownX(m_area.right(), m_frame->width());
}

double ReserveView::hiddenX() const {
    return ReserveGrid::hiddenX(m_frame->width());
}

platform::DisplayObject* ReserveView::back(int slot) const {
    return m_grid->getChildByName(QString::number(slot));
}

// The grid settles the step first and the sprites follow it. A removal whose back is not on screen
// changes no sprite, yet the step is still returned.
ReserveGrid::Step ReserveView::countChanged(int reservCount, int reservDominoId, const std::vector<int>& taken) {
    const ReserveGrid::Step step = m_slots.countChanged(reservCount, reservDominoId, taken);
    if (step == ReserveGrid::Step::Filled) {
        rebuildBacks();
    } else if (step == ReserveGrid::Step::Removed) {
        if (platform::DisplayObject* gone = back(reservDominoId)) m_grid->removeChild(gone);
    }
    return step;
}

void ReserveView::rebuildBacks() {
    for (int slot : m_slots.backs()) {
        // Backs already on screen stay, so refilling adds just the missing slots and gives no slot
        // a second click listener.
        if (back(slot)) continue;
        auto art = platform::art().create(BACK_SYMBOL);
        art->setName(QString::number(slot));
        const QPointF at = m_slots.slotPos(slot);
        art->setPosition(at.x(), at.y());
        art->addEventListener(platform::eventTypes::click, this, [this, slot](platform::Event&) {
            if (m_active && m_onTap) m_onTap(slot);
        });
        m_grid->addChild(art);
    }
    m_offset = m_slots.gridOffset(QSizeF(m_frame->width(), m_frame->height()));
    // New backs start without the current tap state, so it is applied again to the whole grid.
    setActive(m_active);
    followFrame();
}

void ReserveView::clear() {
    m_slots.clear();
    while (m_grid->numChildren() > 0) m_grid->removeChildAt(m_grid->numChildren() - 1);
}

void ReserveView::setActive(bool active) {
    m_active = active;
    for (int i = 0; i < m_grid->numChildren(); ++i) {
        platform::DisplayObject* b = m_grid->getChildAt(i);
        b->setFilters({});
        b->setMouseEnabled(active);
        b->setAlpha(active ? 1.0 : kInactiveAlpha);
        if (auto* clip = dynamic_cast<platform::Sprite*>(b)) clip->setButtonMode(active);
    }
}

void ReserveView::followFrame() {
    m_grid->setPosition(m_frame->x() + m_offset.x(), m_frame->y() + m_offset.y());
}

void ReserveView::place() {
    platform::tweens().killTweensOf(m_frame.get());
    // The killed tween can no longer run its completion, so the hiding it would have done is
    // finished here. This must come before the position is chosen, because shown() reads the
    // frame's visibility.
    if (m_slidingOut) {
        m_slidingOut = false;
        m_frame->setVisible(false);
        m_grid->setVisible(false);
    }
    m_frame->setPosition(shown() ? shownX() : hiddenX(), ReserveGrid::frameY(m_frame->height()));
    followFrame();
}

void ReserveView::slideIn() {
    // A slide out still running is turned back.
    if (shown() && !m_slidingOut) return;
    m_slidingOut = false;
    m_frame->setVisible(true);
    m_grid->setVisible(true);
    platform::TweenVars vars;
    vars.x = shownX();
    vars.ease = QEasingCurve(QEasingCurve::InCirc);
    // The grid is a sibling of the frame, not its child, so it has to be moved at every tween
    // step.
    vars.onUpdate = [this] { followFrame(); };
    vars.owner = m_tweenOwner;
    platform::tweens().to(m_frame.get(), kSlideSeconds, vars);
}

void ReserveView::slideOut() {
    if (!shown() || m_slidingOut) return;
    // The frame stays visible until the slide ends, so this flag is what tells a leaving reserve
    // from a standing one.
    m_slidingOut = true;
    platform::TweenVars vars;
    vars.x = hiddenX();
    vars.ease = QEasingCurve(QEasingCurve::InCirc);
    vars.onUpdate = [this] { followFrame(); };
    vars.onComplete = [this] {
        m_slidingOut = false;
        m_frame->setVisible(false);
        m_grid->setVisible(false);
    };
    vars.owner = m_tweenOwner;
    platform::tweens().to(m_frame.get(), kSlideSeconds, vars);
}

}  // namespace dom
