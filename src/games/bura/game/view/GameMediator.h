#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "games/bura/game/view/ViewSet.h"
#include "platform/bus/Mediator.h"

namespace bura {

// The module's one mediator: builds the screens and the message box once, shows one screen at a
// time, lays them out on every stage resize, and relays each module notification to the table
// command, the lobby command or both, with the notification's name as the relayed type.
class GameMediator : public platform::Mediator {
public:
    inline static const QString NAME = QStringLiteral("Bura.gameMediator");

    // The stage's size, or none while the module is off the display.
    using StageSize = std::function<std::optional<QSizeF>()>;

    GameMediator(std::any viewComponent, ViewSet::Builder builder, StageSize stageSize);

    // Builds the views; a second call keeps the first set.
    void initVisualElements();
    void showLobby();
    void showTable();
    void showTournament();
    void showLoading(bool portrait = true);
    void resize();

    const ViewSet& views() const { return m_views; }
    bool viewsBuilt() const { return m_built; }

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

private:
    void show(IScreen* screen);

    ViewSet::Builder m_builder;
    StageSize m_stageSize;
    ViewSet m_views;
    bool m_built = false;
};

}  // namespace bura
