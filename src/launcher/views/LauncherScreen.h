#pragma once

#include <functional>
#include <memory>

#include "launcher/view/ILauncherScreen.h"

namespace platform {
class Stage;
class Sprite;
}  // namespace platform

namespace launcher {

class MainView;
class Preloader;

// The launcher's stage as Main uses it. This platform is a window standing in for the phone's
// screen, so the screen's full size is the stage's size, which follows the window.
class LauncherScreen : public ILauncherScreen {
public:
    // stopAllSounds is handed to the app viewer, which stops every sound when a module leaves.
    LauncherScreen(platform::Stage& stage, std::function<void()> stopAllSounds = {});
    ~LauncherScreen() override;
    LauncherScreen(const LauncherScreen&) = delete;
    LauncherScreen& operator=(const LauncherScreen&) = delete;

    void prepareStage() override;
    QSize fullScreenSize() const override;
    void addPreloader() override;
    void addNoConnectionBox() override;
    void setNoConnectionVisible(bool visible) override;
    void centerIndicators() override;
    void setOnStageResize(std::function<void()> callback) override;
    ILauncherView& createMainView(QSize maximumSize) override;

    platform::Stage& stage() const { return m_stage; }
    MainView* mainView() const { return m_mainView.get(); }
    Preloader* preloader() const { return m_preloader.get(); }
    platform::Sprite* noConnectionBox() const { return m_noConnection.get(); }

    static constexpr unsigned backgroundColor = 0x333333;

private:
    void fitNoConnectionBox();

    platform::Stage& m_stage;
    std::function<void()> m_stopAllSounds;
    std::shared_ptr<Preloader> m_preloader;
    std::shared_ptr<platform::Sprite> m_noConnection;
    std::shared_ptr<MainView> m_mainView;
};

}  // namespace launcher
