/*
 * Polls on a timer until the icon panel is visible and filled, then acts once: iconPanelShown() is
 * the condition, check() the action, and the constructor starts the timer only when there is
 * something to do.
 */
#include "ReadyProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "platform/Trace.h"
#include "platform/display/StageView.h"

namespace {

constexpr int pollMs = 10;

}  // namespace

ReadyProbe::ReadyProbe(launcher::LauncherScreen& screen, platform::StageView& window, QString screenshotPath,
                       bool quitWhenShown)
    : m_screen(screen), m_window(window), m_screenshotPath(std::move(screenshotPath)), m_quit(quitWhenShown) {
    if (m_screenshotPath.isEmpty() && !m_quit) return;
    m_poll.setInterval(pollMs);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { check(); });
    m_poll.start();
}

bool ReadyProbe::iconPanelShown() const {
    launcher::MainView* view = m_screen.mainView();
    // The view pointer is tested first because the panel is reached through it; null counts as not
    // shown yet.
    if (!view || !view->isOnDisplay() || !m_window.isVisible()) return false;
    launcher::AppsLobbyView& panel = view->iconPanel();
    return panel.visible() && panel.iconContainer().numChildren() > 0 && panel.panelWidth() > 0;
}

void ReadyProbe::check() {
    if (!iconPanelShown()) return;
    // Stopped before the work, so that no later tick grabs or quits a second time.
    m_poll.stop();
    // Draw the window now, so what is grabbed (or timed) is the icon panel on screen.
    m_window.repaint();
    if (!m_screenshotPath.isEmpty()) {
        const bool saved = m_window.grab().save(m_screenshotPath, "PNG");
        platform::trace("app", saved ? QStringLiteral("icon panel grabbed to %1").arg(m_screenshotPath)
                                     : QStringLiteral("cannot write %1").arg(m_screenshotPath));
    }
    // Reached after a failed save too, so an unattended run still ends.
    if (m_quit) QCoreApplication::quit();
}
