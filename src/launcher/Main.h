#pragma once

#include <QSize>
#include <QStringList>

#include <memory>

#include "launcher/InvokeArgument.h"
#include "launcher/LauncherEnvironment.h"

namespace launcher {

class AppLoader;
class ILauncherScreen;
class ILauncherView;
class LogicManager;

// The app's entry: takes every invoke, shows the preloader while the configuration and the
// entries' content load, then builds the main view and the LogicManager. Later invokes refresh
// every entry's user info and may open the default entry again.
class Main {
public:
    static constexpr int IOS = 0;
    static constexpr int ANDROID = 1;
    // The build's platform code, sent to modules as "appPlatform".
    static constexpr int platform = ANDROID;
    static constexpr const char* launcherVersion = "Mobile 1.1.8 Android";

    // Prepares the stage and records the maximum size; nothing loads until the first invoke.
    Main(ILauncherScreen& screen, LauncherEnvironment environment);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Only the first argument is read.
    void onInvoke(const QStringList& arguments);

    const InvokeArgument& invokeValues() const { return m_invoke; }
    QSize maximumSize() const { return m_maximumSize; }
    AppLoader* appLoader() const { return m_appLoader.get(); }
    ILauncherView* mainView() const { return m_mainView; }
    LogicManager* logicManager() const { return m_logicManager.get(); }

private:
    void onConfigLoaded();
    void onConfigError();
    void onResize();

    ILauncherScreen& m_screen;
    LauncherEnvironment m_environment;
    QSize m_maximumSize;
    InvokeArgument m_invoke;
    std::unique_ptr<AppLoader> m_appLoader;
    ILauncherView* m_mainView = nullptr;
    std::unique_ptr<LogicManager> m_logicManager;
};

}  // namespace launcher
