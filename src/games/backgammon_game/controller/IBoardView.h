#pragma once

#include <QStringList>

namespace bg {

// What the game logic asks of the board view directly, through the board mediator registered as
// notes::MEDIATOR_OF_GAME_BOARD (the view's mediator also runs setNewCheckerAlignment on the
// restore and update-info notifications).
class IBoardView {
public:
    virtual ~IBoardView() = default;

    // Rebuilds the shown places and the virtual board from a position: 28 texts "count:colour"
    // in local numbering. Errors are caught and reported; the view never throws.
    virtual void setNewCheckerAlignment(const QStringList& position) = 0;
    // Stops every running checker animation.
    virtual void killTweens() = 0;
};

}  // namespace bg
