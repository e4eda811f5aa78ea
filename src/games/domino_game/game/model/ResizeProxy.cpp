/*
 * Keeps a container and its background fitted to a stage: a resize event leads to fit(), which
 * takes the stage's size less the configured offsets and sets sizes, scale and position from it.
 * The stage is a raw pointer paired with a weak life token, and stage() is the way to read it. The
 * constructor only subscribes; the first layout comes from initResize(), setStage() or a resize
 * event.
 */
#include "games/domino_game/game/model/ResizeProxy.h"

#include "games/domino_game/Config.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace dom {

ResizeProxy::ResizeProxy(platform::Stage* stage, platform::DisplayObject* container,
                         platform::DisplayObject* background)
    : platform::Proxy(NAME), m_container(container), m_background(background) {
    if (stage) {
        stage->setAlign(QStringLiteral("TL"));
        stage->setScaleMode(platform::Stage::ScaleMode::NoScale);
    }
    listen(stage);
}

ResizeProxy::~ResizeProxy() {
    reset();
}

platform::Stage* ResizeProxy::stage() const {
    // The token expires with the stage, so a destroyed stage reads as null here instead of as a
    // dangling pointer.
    return m_stageLife.expired() ? nullptr : m_stage;
}

int ResizeProxy::stageWidth() const {
    return stage() ? static_cast<int>(stage()->stageWidth()) : 0;
}

int ResizeProxy::stageHeight() const {
    return stage() ? static_cast<int>(stage()->stageHeight()) : 0;
}

void ResizeProxy::listen(platform::Stage* stage) {
    // Dropping the old subscription first keeps a single listener, even when the same stage is
    // passed again.
    reset();
    m_stage = stage;
    if (!stage) return;
    m_stageLife = stage->lifeToken();
    stage->addEventListener(platform::eventTypes::resize, this, [this](platform::Event&) { fit(); });
}

void ResizeProxy::setStage(platform::Stage* stage) {
    listen(stage);
    fit();
}

void ResizeProxy::reset() {
    if (platform::Stage* s = stage()) s->removeEventListener(platform::eventTypes::resize, this);
    m_stage = nullptr;
    m_stageLife.reset();
}

void ResizeProxy::initResize() {
    if (!m_firstFit) return;
    m_firstFit = false;
    fit();
}

void ResizeProxy::fit() {
    platform::Stage* s = stage();
    if (!s || !m_container) return;
    const Config& config = Config::instance();
    const double w = s->stageWidth() - config.xOffset;
    const double h = s->stageHeight() - config.yOffset;
    // A stage no larger than the offsets would give a zero or negative scale, so the previous
    // layout stays.
    if (w <= 0 || h <= 0) return;
    if (m_background) {
        m_background->setWidth(w);
        m_background->setHeight(h);
    }
    // The design size, not the content's bounds: a stone dragged past the edge must not rescale.
    constexpr double kDesignWidth = 1920;
    constexpr double kDesignHeight = 1080;
    double scale = w / kDesignWidth;
    // The tighter axis decides. With 1600 x 800 of room, the width gives 0.833 and a height of
    // 900, too tall, so the scale becomes 800 / 1080 = 0.741; the container is then about 1422
    // wide and sits at x = 89, y = 0.
    if (kDesignHeight * scale > h) scale = h / kDesignHeight;
    m_container->setScale(scale);
    m_container->setPosition((w - kDesignWidth * scale) / 2, (h - kDesignHeight * scale) / 2);
}

}  // namespace dom
