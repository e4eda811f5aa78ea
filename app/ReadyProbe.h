#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace launcher {
class LauncherScreen;
}
namespace platform {
class StageView;
}

// Test and benchmark hook: waits until the icon panel shows its icons, draws the window once
// more, then grabs it to a PNG and/or quits the app.
class ReadyProbe {
public:
    ReadyProbe(launcher::LauncherScreen& screen, platform::StageView& window, QString screenshotPath,
               bool quitWhenShown);

private:
    bool iconPanelShown() const;
    void check();

    launcher::LauncherScreen& m_screen;
    platform::StageView& m_window;
    QString m_screenshotPath;
    bool m_quit;
    QTimer m_poll;
};
