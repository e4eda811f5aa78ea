/*
 * Shows one module at a time, framed by the front page artwork, a side bar, two buttons and a
 * strip of banners. The constructor takes the named parts out of the artwork and regroups them;
 * addApp() and removeApp() swap modules through AppHosting and keep visibility and stage settings
 * in step. The strip stays hidden until the module names a place for it. Lobby and banner taps,
 * and the module's own requests, end in the same two stored callbacks, and resize() derives the
 * layout from the last known size.
 */
#include "launcher/views/AppViewer.h"

#include <QRectF>

#include "launcher/loader/app_objects/App.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/views/BannerButton.h"
#include "launcher/views/LauncherArt.h"
#include "launcher/views/ModuleContainer.h"
#include "launcher/views/ViewLayout.h"
#include "platform/Trace.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace launcher {

namespace {

// A stand-in for a part the artwork lacks, so the layout still has something to place.
std::shared_ptr<platform::Sprite> emptyPart(const QString& name) {
    auto part = std::make_shared<platform::Sprite>();
    part->setName(name);
    return part;
}

// Button settings need a Sprite, so any other display object is wrapped in one; a null object
// gives an empty holder.
std::shared_ptr<platform::Sprite> asSprite(std::shared_ptr<platform::DisplayObject> object,
                                           const QString& name) {
    if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(object)) return sprite;
    auto holder = emptyPart(name);
    if (object) holder->addChild(object);
    return holder;
}

}  // namespace

AppViewer::AppViewer(platform::Stage& stage, QSize maximumSize, std::shared_ptr<platform::Sprite> appView,
                     std::function<void()> stopAllSounds)
    : m_stage(stage),
      m_maximumSize(maximumSize),
      m_appView(appView ? std::move(appView) : emptyPart(LauncherArt::appView)),
      m_modules(std::make_shared<ModuleContainer>(stage)),
      m_bannerStrip(std::make_shared<platform::Sprite>()) {
    m_background = takePart(LauncherArt::background);
    m_bar = takePart(LauncherArt::bar);
    m_lobby = asSprite(takePart(LauncherArt::lobby), LauncherArt::lobby);
    m_cashier = asSprite(takePart(LauncherArt::cashier), LauncherArt::cashier);
    m_appView->addChild(m_background);

    addChild(m_appView);
    addChild(m_modules);
    addChild(m_bar);
    addChild(m_lobby);
    addChild(m_cashier);
    addChild(m_bannerStrip);

    for (platform::Sprite* button : {m_lobby.get(), m_cashier.get()}) {
        button->setScale(buttonScale);
        button->setButtonMode(true);
        button->setMouseChildren(false);
    }
    // The callback is looked up at each click, so it may be set or replaced after construction;
    // while it is empty, clicks do nothing.
    m_lobby->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        if (m_onLobby) m_onLobby();
    });
    m_lobby->setVisible(false);
    m_cashier->setVisible(false);
    m_bannerStrip->setVisible(false);

    // The hosting keeps a reference to the container, so the container has to exist first and stay
    // for as long as the hosting does.
    m_hosting = std::make_unique<AppHosting>(*m_modules, std::move(stopAllSounds));
}

AppViewer::~AppViewer() = default;

std::shared_ptr<platform::DisplayObject> AppViewer::takePart(const QString& name) {
    platform::DisplayObject* part = m_appView->getChildByName(name);
    // The shared pointer is taken before the part leaves its parent, so the part survives when the
    // parent lets go of it.
    std::shared_ptr<platform::DisplayObject> shared = part ? part->shared() : nullptr;
    if (!shared) {
        platform::trace("launcher", QStringLiteral("front page artwork lacks appView.%1").arg(name));
        return emptyPart(name);
    }
    if (shared->parent()) shared->parent()->removeChild(shared.get());
    return shared;
}

void AppViewer::showButtonsInApp(bool show) {
    m_lobbyVisible = show;
    m_lobby->setVisible(show);
}

void AppViewer::setBannerClick(TapCallback callback) {
    m_onBanner = std::move(callback);
}

void AppViewer::setAppBanners(const std::vector<AppObject*>& entries, TapCallback callback) {
    m_onBanner = std::move(callback);
    if (m_bannerStrip->numChildren() > 0) m_bannerStrip->removeChildren();
    m_banners.clear();
    double x = 0;
    for (AppObject* entry : entries) {
        auto holder = std::make_shared<platform::Sprite>();
        auto button = std::make_shared<BannerButton>(entry->banner());
        // Goes through m_onBanner instead of capturing the callback, so setBannerClick() can
        // replace it without rebuilding the strip.
        entry->banner().onClick([this](const QString& entryName) {
            if (m_onBanner) m_onBanner(entryName);
        });
        holder->addChild(button);
        holder->setScale(bannerScale);
        holder->setX(x);
        // The width is read after scaling, so the gaps stay even: holders 100 and 80 wide put the
        // next one at 180 plus two gaps.
        x += holder->width() + bannerGap;
        m_bannerStrip->addChild(holder);
        m_banners.push_back({entry->appName(), button});
    }
    updateBannerFaces();
}

void AppViewer::addApp(App& app, const QString& entryName, bool bannerFlag, QSize /*entrySize*/) {
    for (const Banner& banner : m_banners) {
        banner.button->banner().setActive(banner.entryName == entryName);
        banner.button->refresh();
    }
    // Set before attach(), because a placement request from the new module reads it in
    // onContentResize().
    m_showBanners = bannerFlag;

    // The old module has to leave before attach(), and the stage settings follow its removal so
    // that its cleanup cannot override them.
    m_hosting->removeShown();
    m_stage.setAlign(QStringLiteral("TL"));
    m_stage.setScaleMode(platform::Stage::ScaleMode::NoScale);
    // This platform has no resizable window, so the window steps (and the entry's size) drop out.

    setVisible(true);
    // The old module's placement no longer applies; the strip returns when the new one sends its
    // own, if this entry shows banners.
    m_bannerStrip->setVisible(false);
    updateBannerFaces();

    AppHosting::ViewerHandlers handlers;
    handlers.bannerPlacement = [this](const BannerPlacement& placement) {
        onContentResize(placement.pos, placement.scale);
    };
    // A module asking for another entry takes the same path as a banner tap.
    handlers.appCall = [this](const QString& name) {
        if (m_onBanner) m_onBanner(name);
    };
    handlers.goToLobby = [this] {
        if (m_onLobby) m_onLobby();
    };
    m_hosting->attach(app, handlers);

    // Passing -1 keeps the stored width and height and only lays out again.
    resize(-1, -1);
    layoutOnFirstChildAdded();
}

// Lays out once more when the module adds its first content after attach(), since what it added
// during that call came before this listener.
void AppViewer::layoutOnFirstChildAdded() {
    // Removed first, so showing several modules in a row never leaves two listeners behind.
    m_modules->removeEventListener(platform::eventTypes::added, this);
    m_modules->addEventListener(platform::eventTypes::added, this, [this](platform::Event& event) {
        // The container's own joining of the display raises this event too and must not use up the
        // single layout.
        if (event.target() == m_modules.get()) return;
        m_modules->removeEventListener(platform::eventTypes::added, this);
        resize(-1, -1);
    });
}

void AppViewer::removeApp() {
    // Hidden first, so updateBannerFaces() marks all banners off screen before the module goes.
    setVisible(false);
    updateBannerFaces();
    // Drops a layout still waiting for content, which would otherwise fire for the next module.
    m_modules->removeEventListener(platform::eventTypes::added, this);
    m_hosting->removeShown();
    m_stage.setAlign(QStringLiteral("TL"));
    m_stage.setScaleMode(platform::Stage::ScaleMode::NoScale);
}

void AppViewer::onContentResize(QPointF position, double scale) {
    m_bannerStrip->setPosition(position.x(), position.y());
    m_bannerStrip->setScale(scale);
    m_bannerStrip->setVisible(m_showBanners);
    // Comes last, because the faces depend on the position, scale and visibility just set.
    updateBannerFaces();
}

void AppViewer::updateBannerFaces() {
    const bool stripShown = visible() && m_bannerStrip->visible();
    // Bounds are compared in stage coordinates, and touching edges do not count: on a stage 800
    // wide, a button starting at 790 is on screen and one starting at 800 is not.
    const QRectF window(0, 0, m_stage.stageWidth(), m_stage.stageHeight());
    for (const Banner& banner : m_banners)
        banner.button->setOnScreen(stripShown && banner.button->getBounds(&m_stage).intersects(window));
}

int AppViewer::yOffset() const {
    // The width comes from the last resize(), with any fraction cut off, so ask after the layout.
    return static_cast<int>(m_bar->width());
}

void AppViewer::resize(double width, double height) {
    if (width != -1) m_width = width;
    if (height != -1) m_height = height;
    const double W = m_width;
    const double H = m_height;

    // Scales return to 1 before sizes are set or measured, so one layout does not build on the
    // previous one.
    m_appView->setScale(1);
    m_background->setScaleX(1);
    m_background->setScaleY(1);
    if (H > 0) {
        m_background->setWidth(W > 0 ? W - 25 : W);
        m_background->setHeight(H);
    }

    m_lobby->setRotation(-90);
    // Rotation and scale are set before measuring. With H 700 and a turned height of 140, the
    // scale is 70 / 140 = 0.5; without the reset the next layout would measure 70 and choose 1.
    m_lobby->setScale(1);
    const double turnedHeight = m_lobby->height();
    const double lobbyScale = turnedHeight > 0 && H > 0 ? (H / 10) / turnedHeight : buttonScale;
    m_lobby->setScale(lobbyScale);
    // Turned -90 degrees, the button stands at its width down from the top: its bottom edge.
    placeBounds(*m_lobby, W - m_lobby->width() - 8, m_lobby->width() - m_lobby->height());

    m_bar->setScaleX(1);
    m_bar->setScaleY(1);
    // Without a height the bar keeps its natural size. With H 700 and a lobby scale of 0.5 it
    // becomes 70 + 5 = 75 wide, so at W 1000 its left edge is at 925.
    if (H > 0) {
        m_bar->setHeight(H);
        m_bar->setWidth(H / 10 + 10 * lobbyScale);
    }
    placeBounds(*m_bar, W - m_bar->width(), 0);

    m_cashier->setRotation(-90);
    // Unlike the lobby button, this one keeps the fixed scale from the constructor; its right edge
    // is 6 from the screen's edge and its bottom edge at 125, whatever the height.
    placeBounds(*m_cashier, W - m_cashier->width() - 6, 125 - m_cashier->height());
}

}  // namespace launcher
