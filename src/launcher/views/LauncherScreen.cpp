#include "launcher/views/LauncherScreen.h"

#include "launcher/views/LauncherArt.h"
#include "launcher/views/MainView.h"
#include "launcher/views/Preloader.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace launcher {
namespace {

// The share of the stage the no-connection box may take on each axis.
constexpr double kNoConnectionFill = 0.9;

}  // namespace

LauncherScreen::LauncherScreen(platform::Stage& stage, std::function<void()> stopAllSounds)
    : m_stage(stage), m_stopAllSounds(std::move(stopAllSounds)) {}

LauncherScreen::~LauncherScreen() {
    m_stage.removeEventListeners(this);
}

void LauncherScreen::prepareStage() {
    // Keep-awake has no counterpart on a desktop window; the stage setup is what remains.
    m_stage.setAlign(QStringLiteral("TL"));
    m_stage.setScaleMode(platform::Stage::ScaleMode::NoScale);
    m_stage.setColor(backgroundColor);
}

QSize LauncherScreen::fullScreenSize() const {
    return {static_cast<int>(m_stage.stageWidth()), static_cast<int>(m_stage.stageHeight())};
}

void LauncherScreen::addPreloader() {
    if (!m_preloader) m_preloader = std::make_shared<Preloader>();
    m_stage.addChild(m_preloader);
}

void LauncherScreen::addNoConnectionBox() {
    // A hidden box draws nothing, so its artwork (and the fonts of its text) is only built once
    // the box is first shown; until then a holder keeps its place in the child order.
    if (!m_noConnection) {
        m_noConnection = std::make_shared<platform::Sprite>();
        m_noConnection->setRotation(-90);
        m_noConnection->setVisible(false);
    }
    m_stage.addChild(m_noConnection);
}

void LauncherScreen::setNoConnectionVisible(bool visible) {
    if (!m_noConnection) return;
    if (visible && m_noConnection->numChildren() == 0)
        m_noConnection->addChild(LauncherArt::create(LauncherArt::noConnection));
    m_noConnection->setVisible(visible);
    fitNoConnectionBox();
}

void LauncherScreen::fitNoConnectionBox() {
    // Drawn at its own size where it fits; a smaller stage (a phone on its side) shrinks it whole.
    if (!m_noConnection || m_noConnection->numChildren() == 0) return;
    m_noConnection->setScale(1);
    const QRectF bounds = m_noConnection->getBounds(m_noConnection->parent());
    const double w = m_stage.stageWidth() * kNoConnectionFill;
    const double h = m_stage.stageHeight() * kNoConnectionFill;
    if (bounds.width() <= 0 || bounds.height() <= 0 || w <= 0 || h <= 0) return;
    m_noConnection->setScale(std::min({1.0, w / bounds.width(), h / bounds.height()}));
}

void LauncherScreen::centerIndicators() {
    const double x = m_stage.stageWidth() / 2;
    const double y = m_stage.stageHeight() / 2;
    if (m_preloader) m_preloader->setPosition(x, y);
    if (m_noConnection) m_noConnection->setPosition(x, y);
    fitNoConnectionBox();
}

void LauncherScreen::setOnStageResize(std::function<void()> callback) {
    m_stage.removeEventListener(platform::eventTypes::resize, this);
    m_stage.addEventListener(platform::eventTypes::resize, this,
                             [callback = std::move(callback)](platform::Event&) {
                                 if (callback) callback();
                             });
}

ILauncherView& LauncherScreen::createMainView(QSize maximumSize) {
    if (!m_mainView) {
        m_mainView = std::make_shared<MainView>(m_stage, maximumSize, m_stopAllSounds);
        m_stage.addChild(m_mainView);
        // The main view covers the whole stage: the busy indicator stays beneath it, but turning
        // there it would keep the window drawing at every frame for nothing.
        if (m_preloader) m_preloader->setVisible(false);
    }
    return *m_mainView;
}

}  // namespace launcher
