#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "launcher/loader/app_objects/AppHosting.h"
#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

namespace launcher {

class App;
class AppObject;
class BannerButton;
class ModuleContainer;

// The app viewer: the shown module in its container, the side bar at the right edge with the
// lobby button (and the cashier button, always hidden), and the banner strip above, hidden
// unless a module places it. Children bottom to top: appView with its background, the module
// container, side bar, lobby button, cashier button, banner strip. Build with std::make_shared.
class AppViewer : public platform::Sprite {
public:
    using TapCallback = std::function<void(const QString& entryName)>;

    // appView is the front page's part of that name; stopAllSounds runs whenever a module leaves.
    AppViewer(platform::Stage& stage, QSize maximumSize, std::shared_ptr<platform::Sprite> appView,
              std::function<void()> stopAllSounds);
    ~AppViewer() override;

    void showButtonsInApp(bool show);
    void setAppBanners(const std::vector<AppObject*>& entries, TapCallback callback);
    // Taps on banners and "externalEvent_AppCall" open entries through this callback.
    void setBannerClick(TapCallback callback);
    // The lobby button and "externalEvent_goToLobby" call this.
    void setLobbyClick(std::function<void()> callback) { m_onLobby = std::move(callback); }

    void addApp(App& app, const QString& entryName, bool bannerFlag, QSize entrySize);
    void removeApp();
    // The reaction to "externalEvent_BannerPlacement".
    void onContentResize(QPointF position, double scale);

    // The side bar's width, which modules leave free at the right edge.
    int yOffset() const;
    // -1 keeps the stored width or height.
    void resize(double width, double height);

    // Parts, for the main view and tests.
    ModuleContainer& moduleContainer() const { return *m_modules; }
    platform::Sprite& bannerStrip() const { return *m_bannerStrip; }
    platform::DisplayObject* sideBar() const { return m_bar.get(); }
    platform::DisplayObject* lobbyButton() const { return m_lobby.get(); }
    platform::DisplayObject* cashierButton() const { return m_cashier.get(); }
    App* shownApp() const { return m_hosting->shown(); }

    static constexpr double buttonScale = 1.5;
    static constexpr double bannerScale = 1.1;
    static constexpr double bannerGap = 30;

private:
    std::shared_ptr<platform::DisplayObject> takePart(const QString& name);
    void layoutOnFirstChildAdded();
    // The faces of banners on screen are decoded; the others are let go.
    void updateBannerFaces();

    platform::Stage& m_stage;
    QSize m_maximumSize;
    std::shared_ptr<platform::Sprite> m_appView;
    std::shared_ptr<platform::DisplayObject> m_background;
    std::shared_ptr<platform::DisplayObject> m_bar;
    std::shared_ptr<platform::Sprite> m_lobby;
    std::shared_ptr<platform::Sprite> m_cashier;
    std::shared_ptr<ModuleContainer> m_modules;
    std::shared_ptr<platform::Sprite> m_bannerStrip;
    struct Banner {
        QString entryName;
        std::shared_ptr<BannerButton> button;
    };
    std::vector<Banner> m_banners;
    std::unique_ptr<AppHosting> m_hosting;
    bool m_showBanners = false;
    TapCallback m_onBanner;
    std::function<void()> m_onLobby;
    bool m_lobbyVisible = false;
    double m_width = 0;
    double m_height = 0;
};

}  // namespace launcher
