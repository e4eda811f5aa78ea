/*
 * Declares a main view and a screen that keep state in public fields instead of drawing it. The
 * screen creates and owns the view in createMainView, and view() is null until then, which lets a
 * test wait for that stage of the start. Tests act as the user through tapFlag, tapIcon, resize
 * and resizeStage, then read the fields and the log.
 */
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "FakeModule.h"
#include "launcher/loader/app_objects/AppHosting.h"
#include "launcher/view/ILauncherScreen.h"
#include "launcher/view/ILauncherView.h"

namespace launcher_test {

// The main view without drawing: it keeps what it is told, behaves as the main view does
// toward the logic (language callback at once, lobby button, app viewer through AppHosting)
// and logs each call.
class RecordingView : public launcher::ILauncherView {
public:
    RecordingView();

    void setInfo(const QString& language) override;
    void setCallBacks(LanguageCallback languageCallback) override;
    void setGameIcons(const std::vector<launcher::AppObject*>& entries, TapCallback onTap) override;
    void setAppBanners(const std::vector<launcher::AppObject*>& entries, TapCallback onTap) override;
    void setOnResize(std::function<void()> callback) override;
    void showButtonsInApp(bool show) override;
    void activateView(const QString& viewName) override;
    void addAppObject(launcher::App& app, const QString& entryName, bool bannerFlag,
                      QSize entrySize) override;
    void onLobbyClick() override;
    // Follows the public sideBarWidth, so a test can change the offset that the logic sees.
    int yOffset() const override { return sideBarWidth; }
    void resize(int width, int height) override;
    bool isOnDisplay() const override { return true; }

    // A flag tap.
    void tapFlag(const QString& code);
    // Valid only after setGameIcons has supplied the callback; before that the call throws.
    void tapIcon(const QString& entryName) { m_onTap(entryName); }

    // Must be declared before hosting, which is constructed with it and has to be destroyed first.
    FakeContainer container;
    launcher::AppHosting hosting;
    QStringList log;
    QString activeView;
    QString language;
    bool lobbyButton = false;
    bool viewerVisible = false;
    // Cleared by onLobbyClick, whereas shownSize keeps the size of the last app shown.
    QString shownEntry;
    QSize shownSize;
    // Both lists point to entries owned elsewhere, so they must not be read after those entries
    // are gone.
    std::vector<launcher::AppObject*> icons;
    std::vector<launcher::AppObject*> banners;
    std::vector<launcher::BannerPlacement> placements;
    // Raised by the callback given to hosting in the constructor.
    int soundStops = 0;
    int sideBarWidth = 120;

private:
    LanguageCallback m_languageCallback;
    TapCallback m_onTap;
    std::function<void()> m_onResize;
};

// The stage around the main view: indicators and the no-connection box.
class RecordingScreen : public launcher::ILauncherScreen {
public:
    void prepareStage() override { log.append(QStringLiteral("prepareStage")); }
    QSize fullScreenSize() const override { return screenSize; }
    void addPreloader() override { log.append(QStringLiteral("addPreloader")); }
    void addNoConnectionBox() override;
    void setNoConnectionVisible(bool visible) override;
    // Not logged, so a test that compares the whole log does not depend on how often centring
    // happens.
    void centerIndicators() override {}
    void setOnStageResize(std::function<void()> callback) override { m_onResize = std::move(callback); }
    launcher::ILauncherView& createMainView(QSize maximumSize) override;

    // Leaves screenSize alone; a test that wants another size sets it first, because the callback
    // carries none.
    void resizeStage() {
        if (m_onResize) m_onResize();
    }
    RecordingView* view() const { return m_view.get(); }

    QStringList log;
    QSize screenSize{1920, 1080};
    bool noConnectionExists = false;
    bool noConnectionVisible = false;
    // Keeps growing while noConnectionVisible goes back and forth, so repeated failures can be
    // told apart.
    int noConnectionShown = 0;

private:
    std::unique_ptr<RecordingView> m_view;
    std::function<void()> m_onResize;
};

}  // namespace launcher_test
