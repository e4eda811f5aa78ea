#pragma once

#include <QString>

#include <functional>

#include "launcher/windows/BannerPlacement.h"

namespace launcher {

class App;
class IModuleContainer;

// The app viewer's steps of showing and removing a module that do not draw. The viewer calls
// removeShown() and attach() in the order of its own steps (banners, visibility and layout stay
// in the view). Exactly one module is in the container at a time.
class AppHosting {
public:
    // The viewer's reactions to the module events bound through the shown App.
    struct ViewerHandlers {
        std::function<void(const BannerPlacement&)> bannerPlacement;
        std::function<void(const QString& entryName)> appCall;
        std::function<void()> goToLobby;
    };

    AppHosting(IModuleContainer& container, std::function<void()> stopAllSounds);
    AppHosting(const AppHosting&) = delete;
    AppHosting& operator=(const AppHosting&) = delete;

    // The shown module, if any, leaves the display with its stage listeners; then every sound
    // of the app stops.
    void removeShown();
    // The App's module joins the container and "externalEvent" is bound; then the viewer's
    // three listeners. Call removeShown() first.
    void attach(App& app, const ViewerHandlers& handlers);
    App* shown() const { return m_shown; }
    IModuleContainer& container() const { return m_container; }

private:
    IModuleContainer& m_container;
    std::function<void()> m_stopAllSounds;
    App* m_shown = nullptr;
};

}  // namespace launcher
