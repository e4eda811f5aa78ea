#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"

#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridHeader.h"
#include "kit/ViewOfPopupBackground.h"

namespace bg {

namespace {
constexpr int kHeaderHeights = 6;
}

ViewOfWaitList::ViewOfWaitList(platform::Stage* stage) {
    m_frame = std::make_shared<kit::ViewOfPopupBackground>();
    addChild(m_frame);
    const double headerHeight = GridHeader().height();
    m_frame->resizeHeight(kHeaderHeights * headerHeight);
    m_grid = std::make_shared<Grid>(stage, kHeaderHeights * headerHeight - headerHeight);
    m_frame->resizeWidth(m_grid->header()->width());
    addChild(m_grid);
}

ViewOfWaitList::~ViewOfWaitList() = default;

}  // namespace bg
