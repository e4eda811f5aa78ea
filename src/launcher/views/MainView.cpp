#include "launcher/views/MainView.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "launcher/Main.h"
#include "launcher/views/AppViewer.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LanguageBar.h"
#include "launcher/views/LauncherArt.h"
#include "launcher/views/LobbyLangBar.h"
#include "launcher/views/ViewLayout.h"
#include "platform/Trace.h"
#include "platform/Clock.h"
#include "platform/display/ArtPiece.h"
#include "platform/display/Stage.h"

namespace launcher {

namespace {

platform::DisplayObject* part(platform::DisplayObjectContainer* parent, const QString& name) {
    platform::DisplayObject* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found) platform::trace("launcher", QStringLiteral("front page artwork lacks %1").arg(name));
    return found;
}

// A module's closing fades and its link's last steps run within this.
constexpr int kReleaseDelayMs = 2000;

// What a module drew stays cached as images in the shared art, and what it freed stays in the
// heap: both go back once it has left, so that the icon panel holds only what it needs.
void releaseModuleMemory() {
    const qint64 images = platform::ArtPiece::cachedBytesOfAll();
    platform::ArtPiece::dropAllCaches();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    platform::trace("launcher", QStringLiteral("module left: %1 KB of cached art images let go").arg(images / 1024));
}

}  // namespace

MainView::MainView(platform::Stage& stage, QSize maximumSize, std::function<void()> stopAllSounds)
    : m_turned(std::make_shared<platform::Sprite>()),
      m_frontPage(LauncherArt::create(LauncherArt::frontPage)) {
    std::shared_ptr<platform::Sprite> appView;
    if (auto* found = dynamic_cast<platform::Sprite*>(part(m_frontPage.get(), LauncherArt::appView))) {
        appView = std::static_pointer_cast<platform::Sprite>(found->shared());
        m_frontPage->removeChild(found);
    }
    m_turned->setRotation(-90);
    m_turned->addChild(m_frontPage);
    m_appsPanel = std::make_shared<AppsLobbyView>();
    m_appViewer = std::make_shared<AppViewer>(stage, maximumSize, appView, std::move(stopAllSounds));
    m_appViewer->setLobbyClick([this] { onLobbyClick(); });
    m_appViewer->setVisible(false);
    m_languageChooser =
        std::make_unique<LanguageBar>([this](const QString& code) { onLanguageChanged(code); });
    m_langBar = std::make_shared<LobbyLangBar>([this](const QString& code) { onLanguageChanged(code); });

    addChild(m_turned);
    addChild(m_appsPanel);
    addChild(m_appViewer);
    addChild(m_langBar);
}

MainView::~MainView() = default;

void MainView::setInfo(const QString& language) {
    m_languageChooser->setLanguage(language);
}

void MainView::setCallBacks(LanguageCallback languageCallback) {
    m_onLanguage = std::move(languageCallback);
    if (m_onLanguage) m_onLanguage(m_language);
}

void MainView::onLanguageChanged(const QString& code) {
    m_language = code;
    if (m_onLanguage) m_onLanguage(code);
}

void MainView::setGameIcons(const std::vector<AppObject*>& entries, TapCallback onTap) {
    activateView(appsPanel);
    m_appsPanel->setGameIcons(entries, onTap);
    m_appViewer->setBannerClick(onTap);
    layout(m_lastWidth, m_lastHeight);
}

void MainView::setAppBanners(const std::vector<AppObject*>& entries, TapCallback onTap) {
    m_appViewer->setAppBanners(entries, std::move(onTap));
    layout(m_lastWidth, m_lastHeight);
}

void MainView::setOnResize(std::function<void()> callback) {
    m_onResize = std::move(callback);
}

void MainView::showButtonsInApp(bool show) {
    m_appViewer->showButtonsInApp(show);
}

void MainView::activateView(const QString& viewName) {
    m_appsPanel->setVisible(false);
    m_appViewer->setVisible(false);
    if (viewName == appsPanel) {
        m_appsPanel->setVisible(true);
        m_langBar->setVisible(true);
    } else if (viewName == appViewer) {
        m_appViewer->setVisible(true);
        m_langBar->setVisible(false);
    }
}

void MainView::addAppObject(App& app, const QString& entryName, bool bannerFlag, QSize entrySize) {
    m_appViewer->addApp(app, entryName, bannerFlag, entrySize);
    m_langBar->setVisible(false);
}

void MainView::onLobbyClick() {
    m_appViewer->removeApp();
    activateView(appsPanel);
    // The release needs nothing of this view, so it may run after the view is gone.
    static platform::TimerId pending = 0;
    platform::clock().cancel(pending);
    pending = platform::clock().callLater(kReleaseDelayMs, [] { releaseModuleMemory(); });
}

int MainView::yOffset() const {
    return m_appViewer->yOffset();
}

bool MainView::isOnDisplay() const {
    return stage() != nullptr;
}

void MainView::resize(int width, int height) {
    layout(width, height);
    if (m_onResize) m_onResize();
}

void MainView::layout(int width, int height) {
    m_lastWidth = width;
    m_lastHeight = height;
    const double W = Main::platform == Main::IOS ? 2.0 * width : width;
    const double H = Main::platform == Main::IOS ? 2.0 * height : height;

    // The front page is a portrait frame H wide and W high: its top along the screen's left
    // edge, its left edge along the screen's bottom.
    m_turned->setPosition(0, H);
    auto* mainView =
        dynamic_cast<platform::DisplayObjectContainer*>(part(m_frontPage.get(), LauncherArt::mainView));
    platform::DisplayObject* header = part(mainView, LauncherArt::header);
    platform::DisplayObject* center = part(mainView, LauncherArt::center);
    platform::DisplayObject* footer = part(mainView, LauncherArt::footer);
    const double footerHeight = H / 10;
    double headerHeight = 0;
    if (header) {
        header->setPosition(0, 0);
        if (H > 0) header->setWidth(H);
        headerHeight = header->height();
    }
    if (footer && H > 0) {
        footer->setWidth(H);
        footer->setHeight(footerHeight);
        footer->setY(W - footerHeight - 50);
    }
    if (center && H > 0) {
        center->setY(headerHeight);
        center->setWidth(H);
        // Plus the footer height, so the centre runs under the footer band and past the frame.
        const double centerHeight = W - headerHeight + footerHeight;
        if (centerHeight > 0) center->setHeight(centerHeight);
    }

    // The flag bar, turned, spans the footer band's height; its right edge at the band's end.
    m_langBar->setRotation(-90);
    m_langBar->setScale(1);
    const double across = m_langBar->width();
    const double scale = across > 0 && H > 0 ? footerHeight / across : 1;
    m_langBar->setScale(scale);
    placeBounds(*m_langBar, W - 50 - m_langBar->width(), 20 * scale);

    m_appsPanel->resize(headerHeight, H, W - headerHeight - footerHeight);
    m_appViewer->resize(W, H);
}

}  // namespace launcher
