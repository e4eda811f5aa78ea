#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "games/backgammon_game/controller/IBoardView.h"
#include "platform/bus/Mediator.h"

namespace bg {

class ViewOfGameBoard;

// The board view's agent on the bus: turns the board notifications into calls on the view. The
// game logic also looks it up by NAME and reaches the view through IBoardView. The view
// component is the ViewOfGameBoard* (viewAs<ViewOfGameBoard>()); the mediator keeps it alive.
class MediatorOfGameBoard : public platform::Mediator, public IBoardView {
public:
    inline static const QString NAME = QStringLiteral("BGGameMediatorOfGameBoard");

    explicit MediatorOfGameBoard(std::shared_ptr<ViewOfGameBoard> view);
    ~MediatorOfGameBoard() override;

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

    void setNewCheckerAlignment(const QStringList& position) override;
    void killTweens() override;

    ViewOfGameBoard& view() const { return *m_view; }

private:
    std::shared_ptr<ViewOfGameBoard> m_view;
};

}  // namespace bg
