#pragma once

#include <QSize>
#include <QString>

#include <map>
#include <vector>

#include "support/AppHarness.h"

namespace e2e {

// The launcher with every game module registered as the app registers them, against the sandbox
// servers in-process: each module is opened from its icon, left to settle and left again through
// the launcher's lobby button, and what is still running in the process is read after each
// leave (timers of the real clock, tweens and delayed calls, open links).
class AllModulesTour : public AppHarness {
public:
    struct Module {
        QString entry;
        int icon;  // its place in the sandbox document's icon panel
    };
    struct Running {
        size_t timers = 0;
        size_t tweens = 0;
        int links = 0;
        QString text() const;
    };

    // In the order the tour opens them.
    static const std::vector<Module>& modules();
    static Running running();

    // The sandbox game server, then the launcher with every module.
    bool startServers(QString* error);
    // The sandbox's document values with `values` over them, in a window of that size.
    bool startApp(QString* error, const std::map<QString, QString>& values = {}, QSize size = {1280, 720});
    // The launcher with every module, against servers another process runs.
    bool startAppAgainst(const QString& contentUrl, const QString& caFile, const QString& storagePath,
                         const QString& user, const QString& key, QSize size, QString* error);
    // Taps the module's icon (scrolling the panel to it first) and waits until it is shown and its
    // link is up, then lets it run for settleMs.
    bool open(const Module& module, int settleMs, QString* error);
    // Taps the lobby button and waits until the icon panel shows again.
    bool leave(QString* error);

private:
    void registerModules();
    void scrollTo(int icon);
};

}  // namespace e2e
