#pragma once

#include <QSize>

#include <functional>

namespace launcher {

class ILauncherView;

// The stage and runtime as Main uses them: what it prepares before the configuration has
// loaded (preloader, no-connection box) and the main view it creates afterwards.
class ILauncherScreen {
public:
    virtual ~ILauncherScreen() = default;

    // Keep-awake mode, stage top-left without scaling, background 0x333333.
    virtual void prepareStage() = 0;
    // The screen's full width and height.
    virtual QSize fullScreenSize() const = 0;
    virtual void addPreloader() = 0;
    // Created hidden, turned -90 degrees.
    virtual void addNoConnectionBox() = 0;
    // Does nothing before addNoConnectionBox().
    virtual void setNoConnectionVisible(bool visible) = 0;
    // The preloader and the no-connection box at the stage centre.
    virtual void centerIndicators() = 0;
    virtual void setOnStageResize(std::function<void()> callback) = 0;
    // Creates the main view above the preloader and the box; the screen owns it.
    virtual ILauncherView& createMainView(QSize maximumSize) = 0;
};

}  // namespace launcher
