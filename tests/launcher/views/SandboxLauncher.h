#pragma once

#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include "ViewFakeModule.h"
#include "content_server/ContentServer.h"
#include "launcher/AppFactory.h"
#include "launcher/Main.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "platform/display/Stage.h"
#include "platform/net/QtHttpLoader.h"
#include "platform/storage/FileStorage.h"
#include "support/ManualClock.h"

namespace launcher_views_test {

// The launcher started once for the whole test program against the sandbox content server
// in-process (real TLS, its CA trusted by setting), on an offscreen stage and the manual clock.
// Only "Bura" has a module: a ViewFakeModule. Tests leave it on the icon panel.
struct SandboxLauncher {
    static SandboxLauncher& instance();

    // Resizes the stage, which lays the views out, and renders it.
    QImage showAt(int width, int height);
    launcher::MainView& view() const { return *screen->mainView(); }
    std::vector<launcher::AppObject*> entries() const;
    // Back to the icon panel with the icons at their start.
    void reset();

    testing_support::ManualClock clock;
    sandbox::ContentServer server;
    QTemporaryDir storageDir;
    std::unique_ptr<platform::FileStorage> storage;
    platform::QtHttpLoader http;
    launcher::AppFactory factory;
    ViewFakeModule* bura = nullptr;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<launcher::LauncherScreen> screen;
    std::unique_ptr<launcher::Main> main;
    bool started = false;
    QString failure;
};

// The colour of the rendered pixel is near the expected one.
bool near(QColor actual, QColor expected, int tolerance = 12);

}  // namespace launcher_views_test
