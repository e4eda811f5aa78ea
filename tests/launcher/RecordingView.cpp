/*
 * Implements the recording view and screen: calls from the logic are mostly logged, then reflected
 * in plain fields. Callbacks are stored and fired later by helpers such as tapFlag and resize.
 * Showing an app goes through AppHosting, whose handlers lead a module's requests back to the
 * stored tap callback or to onLobbyClick, which takes the app down again.
 */
#include "RecordingView.h"

#include "launcher/loader/app_objects/AppObject.h"

namespace launcher_test {

RecordingView::RecordingView() : hosting(container, [this] { ++soundStops; }) {
    // The flag bar reports its start language when the view is built.
    language = QStringLiteral("ka_GE");
}

void RecordingView::setInfo(const QString& code) {
    log.append(QStringLiteral("setInfo ") + code);
    language = code;
}

void RecordingView::setCallBacks(LanguageCallback languageCallback) {
    log.append(QStringLiteral("setCallBacks"));
    m_languageCallback = std::move(languageCallback);
    // Runs before setCallBacks returns, so the receiver must be ready for it. It gets ka_GE unless
    // setInfo or a flag tap changed the language earlier.
    m_languageCallback(language);
}

void RecordingView::setGameIcons(const std::vector<launcher::AppObject*>& entries, TapCallback onTap) {
    log.append(QStringLiteral("setGameIcons"));
    icons = entries;
    m_onTap = std::move(onTap);
    // Leaves a second log entry, "activateView appsPanel", right after "setGameIcons".
    activateView(QStringLiteral("appsPanel"));
}

void RecordingView::setAppBanners(const std::vector<launcher::AppObject*>& entries, TapCallback onTap) {
    log.append(QStringLiteral("setAppBanners"));
    banners = entries;
    for (launcher::AppObject* entry : entries) entry->banner().onClick(onTap);
}

void RecordingView::setOnResize(std::function<void()> callback) {
    log.append(QStringLiteral("setOnResize"));
    m_onResize = std::move(callback);
}

void RecordingView::showButtonsInApp(bool show) {
    log.append(QStringLiteral("showButtonsInApp %1").arg(show ? "true" : "false"));
    lobbyButton = show;
}

void RecordingView::activateView(const QString& viewName) {
    log.append(QStringLiteral("activateView ") + viewName);
    activeView = viewName;
}

void RecordingView::addAppObject(launcher::App& app, const QString& entryName, bool, QSize entrySize) {
    log.append(QStringLiteral("addAppObject ") + entryName);
    for (launcher::AppObject* entry : banners) entry->banner().setActive(entry->appName() == entryName);
    // The previous module has to go before the new one is attached. This also runs for the first
    // app, when nothing is shown yet.
    hosting.removeShown();
    viewerVisible = true;
    launcher::AppHosting::ViewerHandlers handlers;
    handlers.bannerPlacement = [this](const launcher::BannerPlacement& placement) {
        placements.push_back(placement);
    };
    // Relies on setGameIcons having been called: an empty std::function throws when invoked.
    handlers.appCall = [this](const QString& name) { m_onTap(name); };
    handlers.goToLobby = [this] { onLobbyClick(); };
    hosting.attach(app, handlers);
    shownEntry = entryName;
    shownSize = entrySize;
}

void RecordingView::onLobbyClick() {
    log.append(QStringLiteral("onLobbyClick"));
    viewerVisible = false;
    hosting.removeShown();
    shownEntry.clear();
    activateView(QStringLiteral("appsPanel"));
}

void RecordingView::resize(int width, int height) {
    log.append(QStringLiteral("resize %1x%2").arg(width).arg(height));
    // The callback gets no size; width and height appear only in the log.
    if (m_onResize) m_onResize();
}

void RecordingView::tapFlag(const QString& code) {
    language = code;
    if (m_languageCallback) m_languageCallback(code);
}

void RecordingScreen::addNoConnectionBox() {
    log.append(QStringLiteral("addNoConnectionBox"));
    noConnectionExists = true;
}

void RecordingScreen::setNoConnectionVisible(bool visible) {
    // Without a box the call is dropped, so noConnectionShown cannot count a box that was never
    // added.
    if (!noConnectionExists) return;
    noConnectionVisible = visible;
    // Counts calls, not changes: showing a box that is already visible adds one more.
    if (visible) ++noConnectionShown;
}

launcher::ILauncherView& RecordingScreen::createMainView(QSize) {
    log.append(QStringLiteral("createMainView"));
    // A second call destroys the earlier view, leaving references to it dangling.
    m_view = std::make_unique<RecordingView>();
    return *m_view;
}

}  // namespace launcher_test
