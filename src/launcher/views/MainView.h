/*
 * Shows either the icon panel or the app viewer, with the flag bar beside the icons. Language
 * codes from the chooser and the flag bar both end in onLanguageChanged, which stores the code
 * before it tells the callback. Setting icons or banners repeats the layout with the last size
 * given to resize, so those calls and resize may come in either order.
 */
#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include "launcher/view/ILauncherView.h"
#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

namespace launcher {

class AppViewer;
class AppsLobbyView;
class LanguageBar;
class LobbyLangBar;

// Holds the launcher's views, switches between them and lays them out on every resize.
// Children bottom to top: a container turned -90 degrees with the front page, the icon panel,
// the app viewer, the flag bar. Build with std::make_shared.
class MainView : public platform::Sprite, public ILauncherView {
public:
    MainView(platform::Stage& stage, QSize maximumSize, std::function<void()> stopAllSounds = {});
    ~MainView() override;

    // --- ILauncherView
    void setInfo(const QString& language) override;
    // Calls the new callback at once with the stored language, so a code reported before it was
    // set is not lost.
    void setCallBacks(LanguageCallback languageCallback) override;
    void setGameIcons(const std::vector<AppObject*>& entries, TapCallback onTap) override;
    void setAppBanners(const std::vector<AppObject*>& entries, TapCallback onTap) override;
    void setOnResize(std::function<void()> callback) override;
    void showButtonsInApp(bool show) override;
    // Hides both panels first, so an unknown name leaves both hidden and the flag bar as it was.
    void activateView(const QString& viewName) override;
    void addAppObject(App& app, const QString& entryName, bool bannerFlag, QSize entrySize) override;
    // A repeated call cancels the pending memory release and starts its 2000 ms delay again.
    void onLobbyClick() override;
    int yOffset() const override;
    void resize(int width, int height) override;
    bool isOnDisplay() const override;

    void onLanguageChanged(const QString& code);
    const QString& language() const { return m_language; }

    static inline const QString appsPanel = QStringLiteral("appsPanel");
    static inline const QString appViewer = QStringLiteral("appViewer");

    // --- Parts, for tests
    AppsLobbyView& iconPanel() const { return *m_appsPanel; }
    AppViewer& viewer() const { return *m_appViewer; }
    LobbyLangBar& flagBar() const { return *m_langBar; }
    platform::Sprite& frontPage() const { return *m_frontPage; }
    QSize laidOutSize() const { return {m_lastWidth, m_lastHeight}; }

private:
    void layout(int width, int height);

    std::shared_ptr<platform::Sprite> m_turned;
    std::shared_ptr<platform::Sprite> m_frontPage;
    std::shared_ptr<AppsLobbyView> m_appsPanel;
    std::shared_ptr<AppViewer> m_appViewer;
    std::shared_ptr<LobbyLangBar> m_langBar;
    std::unique_ptr<LanguageBar> m_languageChooser;
    QString m_language;
    LanguageCallback m_onLanguage;
    std::function<void()> m_onResize;
    // Kept as passed to resize, before the doubling for iOS, so a repeated layout does not double
    // twice.
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

}  // namespace launcher
