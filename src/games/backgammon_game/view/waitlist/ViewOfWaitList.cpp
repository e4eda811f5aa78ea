#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"

#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridHeader.h"
#include "kit/ViewOfPopupBackground.h"

namespace bg {

namespace {
constexpr int kHeaderHeights = 6;
constexpr double kFrameBorder = 4;
}

ViewOfWaitList::ViewOfWaitList(platform::Stage* stage) {
    m_frame = std::make_shared<kit::ViewOfPopupBackground>();
    addChild(m_frame);
    const double headerHeight = GridHeader().height();
    m_frame->resizeHeight(kHeaderHeights * headerHeight);
    m_grid = std::make_shared<Grid>(stage, kHeaderHeights * headerHeight - headerHeight);
    addChild(m_grid);
    // The frame's art draws its border a few units inside its bounds, which also reach a little
    // left of its origin: it is made wider by that border and placed so that the border stands
    // around the header and the rows rather than under their edges.
    const QRectF header = m_grid->header()->getBounds(this);
    m_frame->resizeWidth(header.width() + 2 * kFrameBorder);
    m_frame->setX(header.left() - kFrameBorder - m_frame->getBounds(this).left());
}

ViewOfWaitList::~ViewOfWaitList() = default;

}  // namespace bg
