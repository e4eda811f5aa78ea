#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace launcher {

class App;
class AppObject;

// The main view as the launcher logic drives it: icon panel, app viewer and flag bar. The real
// one draws; tests use a recording one. Entries are the loader's, valid for the life of the app.
class ILauncherView {
public:
    using LanguageCallback = std::function<void(const QString& code)>;
    using TapCallback = std::function<void(const QString& entryName)>;

    virtual ~ILauncherView() = default;

    // The configured language; the view stores it (and sets its language chooser to it).
    virtual void setInfo(const QString& language) = 0;
    // Keeps the callback and calls it at once with the stored language; later flag taps call it.
    virtual void setCallBacks(LanguageCallback languageCallback) = 0;
    // Fills the icon panel (icon taps call onTap, which banner taps use too), shows "appsPanel".
    virtual void setGameIcons(const std::vector<AppObject*>& entries, TapCallback onTap) = 0;
    virtual void setAppBanners(const std::vector<AppObject*>& entries, TapCallback onTap) = 0;
    // Called at the end of every layout.
    virtual void setOnResize(std::function<void()> callback) = 0;
    // Shows the app viewer's lobby button or not.
    virtual void showButtonsInApp(bool show) = 0;
    // "appsPanel", "appViewer" or any other name for neither.
    virtual void activateView(const QString& viewName) = 0;
    // Shows the module (the app viewer's addApp, which uses AppHosting) and hides the flag bar.
    virtual void addAppObject(App& app, const QString& entryName, bool bannerFlag, QSize entrySize) = 0;
    // As the lobby button: the shown module removed, the viewer hidden, "appsPanel" shown.
    virtual void onLobbyClick() = 0;
    // The side bar's width.
    virtual int yOffset() const = 0;
    // Lays out for the screen's full size, then calls the resize callback.
    virtual void resize(int width, int height) = 0;
    virtual bool isOnDisplay() const = 0;
};

}  // namespace launcher
