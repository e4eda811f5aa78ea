#pragma once

#include <QStringList>

#include <map>
#include <memory>
#include <set>

#include "FakeModule.h"
#include "RecordingView.h"
#include "launcher/AppFactory.h"
#include "launcher/LauncherEnvironment.h"
#include "launcher/Main.h"

namespace launcher_test {

// One start of the launcher: its own factory with the five fake modules, its own screen and
// Main, on storage and a loader that outlive it (so a second run is the next app start).
struct LauncherRun {
    LauncherRun();

    void start(const launcher::LauncherEnvironment& environment, const QStringList& arguments = {});
    RecordingView& view() const { return *screen.view(); }
    FakeModule* module(const QString& name) const;

    launcher::AppFactory factory;
    RecordingScreen screen;
    std::map<QString, FakeModule*> modules;
    std::set<QString> throwOnFirstInit;
    std::unique_ptr<launcher::Main> main;
};

}  // namespace launcher_test
