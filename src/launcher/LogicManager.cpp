/*
 * Passes events between the view and the loader. A tap on an icon or banner asks the loader for
 * that entry's default object, and the loader's callback hands the result to the view; resizes and
 * language changes go from the view to all entries. The callbacks capture this object, so it must
 * outlive their use.
 */
#include "launcher/LogicManager.h"

#include "launcher/loader/AppLoader.h"
#include "launcher/view/ILauncherView.h"

namespace launcher {

LogicManager::LogicManager(ILauncherView& view, AppLoader& loader, QSize maximumSize)
    : m_view(view), m_loader(loader), m_maximumSize(maximumSize) {}

void LogicManager::start() {
    m_windowManager.setLoader(m_loader);
    m_windowManager.setView(m_view);
    m_windowManager.setScreenSize(m_maximumSize);
    m_view.showButtonsInApp(m_loader.showButtonsInApp());
    m_view.setInfo(m_loader.langugage());
    m_view.setCallBacks([this](const QString& code) { onLanguageChange(code); });
    const auto entries = m_loader.appConfigs();
    m_view.setGameIcons(entries, [this](const QString& entryName) { onAppClicked(entryName); });
    m_view.setAppBanners(entries, [this](const QString& entryName) { onAppClicked(entryName); });
    m_view.setOnResize([this] { onViewResize(); });
    loadDefaultOrShowIcons();
    m_loader.setConfigOffset();
}

void LogicManager::loadDefaultOrShowIcons() {
    QString entryName = m_loader.defaultApp();
    if (!m_loader.defaultParamApp().isEmpty()) entryName = m_loader.defaultParamApp();
    if (!entryName.isEmpty()) {
        m_view.activateView(QStringLiteral("none"));
        const bool opened = m_loader.getDefaultObject(
            entryName,
            [this](bool bannerFlag, const QString& name, App& app) { onAppLoaded(bannerFlag, name, app); });
        // False means that no callback will come, so control falls through to the lobby; otherwise
        // the view would stay as activateView left it.
        if (opened) return;
    }
    m_view.onLobbyClick();
}

void LogicManager::onAppClicked(const QString& entryName) {
    m_loader.getDefaultObject(entryName, [this](bool bannerFlag, const QString& name, App& app) {
        onAppLoaded(bannerFlag, name, app);
    });
}

void LogicManager::onAppLoaded(bool bannerFlag, const QString& entryName, App& app) {
    m_view.addAppObject(app, entryName, bannerFlag, m_loader.getAppSize(entryName));
}

void LogicManager::onViewResize() {
    // This replaces the offset in every entry, including the configured one that start gave them.
    m_loader.setOffset(m_view.yOffset());
}

void LogicManager::onLanguageChange(const QString& code) {
    m_loader.setLanguage(code);
}

}  // namespace launcher
