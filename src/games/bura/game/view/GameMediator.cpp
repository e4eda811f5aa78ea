/*
 * Owns the screens and stands between the bus and the two commands. initVisualElements has to run
 * before a show call has any screen to act on; until then the views are empty and the null checks
 * make the calls do nothing visible. Each switch of screen goes through show, and each layout
 * through resize, which reads the stage size afresh.
 */
#include "games/bura/game/view/GameMediator.h"

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/notify.h"
#include "platform/bus/Facade.h"

namespace bura {

GameMediator::GameMediator(std::any viewComponent, ViewSet::Builder builder, StageSize stageSize)
    : platform::Mediator(NAME, std::move(viewComponent)),
      m_builder(std::move(builder)),
      m_stageSize(std::move(stageSize)) {}

void GameMediator::initVisualElements() {
    if (m_built) return;
    // Set before the builder runs, so a call made from within the build also returns at once.
    m_built = true;
    // The pointer form of any_cast gives null instead of throwing when the component holds another
    // type; the builder then gets a null root.
    platform::DisplayObject* const* root = std::any_cast<platform::DisplayObject*>(&viewComponent());
    if (m_builder) m_views = m_builder(root ? *root : nullptr);
    for (IScreen* screen : {static_cast<IScreen*>(m_views.tournamentView.get()), static_cast<IScreen*>(m_views.lobbyView.get()),
                            static_cast<IScreen*>(m_views.tableView.get())}) {
        // The loader is not in this list because it is the screen that starts active, just below.
        if (screen) screen->setActive(false, false);
    }
    if (m_views.loaderView) {
        m_views.loaderView->setActive(true, false);
        const auto session = Access::userSessionProxy();
        m_views.loaderView->setPortrait(session && session->windowType == Config::LOBBY);
    }
    // Asks for the first layout over the bus, which also lets both commands hear of the resize.
    platform::Facade::getInstance().sendNotification(notify::STAGE_RESIZE);
}

void GameMediator::show(IScreen* screen) {
    resize();
    IScreen* all[] = {m_views.lobbyView.get(), m_views.tableView.get(), m_views.tournamentView.get(),
                      m_views.loaderView.get()};
    for (IScreen* other : all) {
        // Runs before the null check, so showing a screen that was not built still stops the
        // others.
        if (other && other != screen) other->stopMove();
    }
    if (!screen) return;
    screen->setActive(true, true);
    resize();
}

void GameMediator::showLobby() {
    show(m_views.lobbyView.get());
}

void GameMediator::showTable() {
    show(m_views.tableView.get());
}

void GameMediator::showTournament() {
    show(m_views.tournamentView.get());
    resize();
}

void GameMediator::showLoading(bool portrait) {
    // Returns before show, so without a loader the current screen is left running.
    if (!m_views.loaderView) {
        resize();
        return;
    }
    // Set ahead of show so that both of its layout passes run with the new orientation.
    m_views.loaderView->setPortrait(portrait);
    show(m_views.loaderView.get());
}

void GameMediator::resize() {
    const std::optional<QSizeF> stage = m_stageSize ? m_stageSize() : std::nullopt;
    // Off the display there is no size, and the screens keep their last layout.
    if (!stage) return;
    const double w = stage->width() - Config::yOffset;
    const double h = stage->height();
    IScreen* all[] = {m_views.lobbyView.get(), m_views.tableView.get(), m_views.tournamentView.get(),
                      m_views.loaderView.get()};
    for (IScreen* screen : all) {
        if (screen) screen->resize(w, h, 0);
    }
    if (m_views.messageBox) {
        m_views.messageBox->resize(w, w, h);
        // Only while the table is active does its own width replace the middle argument. It is
        // read after the loop above has resized the table, so it belongs to the current stage
        // size.
        if (m_views.tableView && m_views.tableView->viewActive())
            m_views.messageBox->resize(w, m_views.tableView->tableWidth(), h);
    }
}

QStringList GameMediator::listNotificationInterests() const {
    return notify::notificationEvents();
}

void GameMediator::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    if (name == notify::STAGE_RESIZE && m_views.messageBox) resize();
    if (name == notify::SERVER_ERROR) MessageBoxManager::showErrorMessage(notification.bodyOr<int>(0));
    platform::Facade& bus = platform::Facade::getInstance();
    // Two independent tests rather than an else, so global names and joinToTable reach both
    // commands. The command names are not in the subscribed list, so a relay does not come back
    // here.
    if (notify::isTableEvent(name) || notify::isGlobalEvent(name))
        bus.sendNotification(QStringLiteral("Bura.tableCommand"), notification.body(), name);
    if (notify::isLobbyEvent(name) || notify::isGlobalEvent(name))
        bus.sendNotification(QStringLiteral("Bura.lobbyCommand"), notification.body(), name);
}

}  // namespace bura
