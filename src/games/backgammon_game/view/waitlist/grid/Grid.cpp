/*
 * Keeps the list of join offers and animates it. addRow() puts a row in front and removeAt() takes
 * one out; both renumber the rows that shift, update their destinations and tween them there, and
 * the last row's tween calls slid(), which decides whether dragging may scroll. A press on the
 * grid hooks the stage's mouse events, dragged() moves the content under its mask, and released()
 * unhooks them. A row's id equals its index in m_rows.
 */
#include "games/backgammon_game/view/waitlist/grid/Grid.h"

#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"
#include "games/backgammon_game/view/waitlist/grid/GridHeader.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"

namespace bg {

namespace {
Grid* g_instance = nullptr;
}

Grid::Grid(platform::Stage* /*stage*/, double height) {
    m_header = std::make_shared<GridHeader>();
    addChild(m_header);
    m_rowHeight = platform::art().create(QStringLiteral("VisualOfGridRow"))->height();
    const double visible = height < 0 ? DEFAULT_VISIBLE_ROWS * m_rowHeight : height;
    m_mask = std::make_shared<platform::Sprite>();
    m_mask->graphics().beginFill(0xFFFFFF);
    m_mask->graphics().drawRoundRect(0, 0, m_header->width(), visible, 40, 40);
    m_mask->graphics().endFill();
    m_mask->setY(m_header->height());
    addChild(m_mask);
    m_content = std::make_shared<platform::Sprite>();
    m_content->setY(m_header->height());
    // Dragging changes the content's y, so slid() needs the resting place kept apart.
    m_contentTop = m_content->y();
    m_content->setMask(m_mask);
    addChild(m_content);
    // Kept for its place at the mask's edge; the list is scrolled by dragging.
    m_scroll = platform::art().create(QStringLiteral("VisualOfGridItemScroll"));
    m_scroll->setPosition(m_header->width(), m_header->height());
    m_scroll->setVisible(false);
    addChild(m_scroll);
    addEventListener(platform::eventTypes::mouseDown, this, [this](platform::Event&) { pressed(); });
    addEventListener(platform::eventTypes::mouseUp, this, [this](platform::Event&) { released(); });
    g_instance = this;
}

Grid::~Grid() {
    // The stage's drag listeners capture this grid, so they have to go before it does.
    released();
    // A newer grid may have taken the pointer already; it must not be cleared then.
    if (g_instance == this) g_instance = nullptr;
}

void Grid::pressed() {
    platform::Stage* on = stage();
    if (!on) return;
    // Ends a drag whose release never arrived, so the stage doesn't hold two sets of listeners.
    released();
    m_dragStage = on;
    m_lastPointerY = on->pointerPosition().y();
    on->addEventListener(platform::eventTypes::mouseMove, this, [this](platform::Event&) { dragged(); });
    // Listening on the stage lets a release outside the grid end the drag too.
    on->addEventListener(platform::eventTypes::mouseUp, this, [this](platform::Event&) { released(); });
}

void Grid::dragged() {
    if (!m_dragStage) return;
    const double pointerY = m_dragStage->pointerPosition().y();
    const double travel = pointerY - m_lastPointerY;
    // Updated even while scrolling is off, so that switching it on during a drag doesn't make the
    // list jump.
    m_lastPointerY = pointerY;
    if (!m_dragScrolling) return;
    // With the mask from 40 to 240 and seven rows of 40, next may lie between -40 and 40.
    const double next = m_content->y() + travel;
    const double maskTop = m_mask->y();
    const double maskBottom = maskTop + maskHeight();
    const double contentHeight = static_cast<double>(m_rows.size()) * m_rowHeight;
    // The first row stays at the top and the last at the bottom.
    if (next + contentHeight < maskBottom || next > maskTop) return;
    platform::TweenVars scroll;
    scroll.y = next;
    scroll.ease = QEasingCurve(QEasingCurve::OutCirc);
    scroll.owner = Config::instance().main;
    platform::tweens().to(m_content.get(), 0.2, scroll);
}

void Grid::released() {
    if (!m_dragStage) return;
    // Drops this grid's listeners on the stage; the press listener sits on the grid itself and
    // stays.
    m_dragStage->removeEventListeners(this);
    m_dragStage = nullptr;
}

Grid* Grid::instance() {
    return g_instance;
}

double Grid::maskHeight() const {
    return m_mask->height();
}

void Grid::addRow(const link::Json& offer) {
    auto row = std::make_shared<GridCell>(offer, 0);
    row->setDestinationY(0);
    m_content->addChild(row);
    m_rows.insert(m_rows.begin(), row);
    platform::Tweens& tweens = platform::tweens();
    for (std::size_t i = 1; i < m_rows.size(); ++i) {
        GridCell& other = *m_rows[i];
        other.setId(static_cast<int>(i));
        // Counted from the destination, not from y, which may be in mid-tween: two offers in quick
        // succession send a row of height 40 from 0 to 40 and then on to 80.
        other.setDestinationY(other.destinationY() + other.height());
        platform::TweenVars slide;
        slide.y = other.destinationY();
        slide.owner = Config::instance().main;
        // One row reports for all, so a slide doesn't call slid() once per row.
        if (i + 1 == m_rows.size()) slide.onComplete = [this] { slid(); };
        tweens.to(&other, SLIDE_SECONDS, slide);
    }
    row->setAlpha(0);
    platform::TweenVars fade;
    fade.alpha = 1;
    // Waits until the other rows have made room: hidden for 0.3 s, fully shown at 0.6 s.
    fade.delay = SLIDE_SECONDS;
    fade.owner = Config::instance().main;
    tweens.to(row.get(), SLIDE_SECONDS, fade);
}

void Grid::removeRowByUserName(const QString& name) {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->userNameAsId() == name) return removeAt(i);
}

void Grid::removeRowById(int id) {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->id() == id) return removeAt(i);
}

void Grid::removeAt(std::size_t index) {
    // This copy keeps the row alive through removeChild() and erase().
    const std::shared_ptr<GridCell> gone = m_rows[index];
    platform::tweens().killTweensOf(gone.get());
    m_content->removeChild(gone.get());
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < m_rows.size(); ++i) {
        GridCell& row = *m_rows[i];
        row.setId(static_cast<int>(i));
        row.setDestinationY(row.destinationY() - row.height());
        platform::TweenVars slide;
        slide.y = row.destinationY();
        slide.owner = Config::instance().main;
        if (i + 1 == m_rows.size()) slide.onComplete = [this] { slid(); };
        platform::tweens().to(&row, SLIDE_SECONDS, slide);
    }
}

void Grid::slid() {
    const double rowsHeight = static_cast<double>(m_rows.size()) * m_rowHeight;
    // After a slide the list shows its newest rows again; rows that now fit are not left
    // scrolled out of sight.
    {
        platform::TweenVars back;
        back.y = m_contentTop;
        back.owner = Config::instance().main;
        platform::tweens().to(m_content.get(), SLIDE_SECONDS, back);
    }
    // Rows that exactly fill the mask don't scroll: five of 40 in a mask of 200 don't, six do.
    m_dragScrolling = rowsHeight > maskHeight();
}

}  // namespace bg
