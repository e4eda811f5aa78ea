#pragma once

#include <QSize>
#include <QString>

#include "launcher/windows/WindowManager.h"

namespace launcher {

class App;
class AppLoader;
class ILauncherView;

// The launcher's control flow once the configuration has loaded: wires the views, the loader
// and the module-event routing, then opens the default entry or shows the icon panel.
class LogicManager {
public:
    LogicManager(ILauncherView& view, AppLoader& loader, QSize maximumSize);
    LogicManager(const LogicManager&) = delete;
    LogicManager& operator=(const LogicManager&) = delete;

    // The start sequence, in its fixed order; ends with the configured offset given to every
    // entry, after the default entry's module was created with the initial one.
    void start();

    // The default entry (the invoke's default game over the configuration's `defaultApp`) or,
    // without one or when it cannot be opened, the icon panel.
    void loadDefaultOrShowIcons();
    void onAppClicked(const QString& entryName);
    void onAppLoaded(bool bannerFlag, const QString& entryName, App& app);
    void onViewResize();
    void onLanguageChange(const QString& code);

    WindowManager& windowManager() { return m_windowManager; }

private:
    ILauncherView& m_view;
    AppLoader& m_loader;
    QSize m_maximumSize;
    WindowManager m_windowManager;
};

}  // namespace launcher
