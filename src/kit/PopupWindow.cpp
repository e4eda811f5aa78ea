/*
 * Shows one popup at a time over a black dim, fading both in and out. openPopup() puts the popup
 * in the content holder, attaches the window to a container and starts the fades; setSize() scales
 * and centres it, called by the owner or by the stage's resize event. closePopup() fades out, and
 * the end of that fade takes the window off its container. Exceptions in these steps are caught
 * and passed to report().
 */
#include "kit/PopupWindow.h"

#include <QEasingCurve>

#include <algorithm>
#include <exception>

#include "platform/Trace.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"

namespace kit {

PopupWindow::PopupWindow(PopupWindowSettings settings) : m_settings(std::move(settings)) {
    try {
        m_dim = std::make_shared<platform::Sprite>();
        m_dim->graphics().beginFill(0x000000, 1);
        m_dim->graphics().drawRect(0, 0, m_settings.designWidth, m_settings.designHeight);
        m_dim->graphics().endFill();
        m_dim->setAlpha(0);
        // Added before the content holder, so the dim lies beneath the popup.
        addChild(m_dim);
        m_content = std::make_shared<platform::Sprite>();
        addChild(m_content);
    } catch (const std::exception& error) {
        report(error, "PopupWindow 53");
    }
}

// The resize listener and the closing fade both capture this window, so both are ended before its
// members go.
PopupWindow::~PopupWindow() {
    followStage(false);
    platform::tweens().killTweensOf(m_dim.get());
    platform::tweens().killTweensOf(m_content.get());
}

platform::DisplayObject* PopupWindow::popup() const {
    return m_content && m_content->numChildren() > 0 ? m_content->getChildAt(0) : nullptr;
}

void PopupWindow::report(const std::exception& error, const char* place) const {
    const QString message = QString::fromUtf8(error.what());
    if (m_settings.reportError) {
        m_settings.reportError(message, QString::fromLatin1(place));
    } else {
        platform::trace("kit", QStringLiteral("%1: %2").arg(QString::fromLatin1(place), message));
    }
}

// Opening does not lay the window out: the size comes from setSize() or the next stage resize. A
// null container leaves the window where it is and only changes the popup.
void PopupWindow::openPopup(std::shared_ptr<platform::DisplayObject> popup,
                            platform::DisplayObjectContainer* container, bool withDim) {
    try {
        platform::Tweens& tweens = platform::tweens();
        // A closing fade may still be running; left alone, it would end by taking off the popup
        // opened here. Clearing m_closing guards its completion handler as well.
        tweens.killTweensOf(m_dim.get());
        tweens.killTweensOf(m_content.get());
        m_closing = false;
        m_content->removeChildren();
        if (popup) {
            m_content->setScale(1);
            m_content->addChild(popup);
            if (m_settings.turned) {
                // Turned about its origin, then moved so that its corner lies at the holder's origin.
                popup->setPosition(0, 0);
                // A 400 by 300 popup drawn from its origin then covers x 0 to 300 and y -400 to 0,
                // so the move below is by (0, 400).
                popup->setRotation(-90);
                const QRectF turned = popup->getBounds(m_content.get());
                popup->setPosition(-turned.left(), -turned.top());
            }
        }
        if (container) {
            // Must run before m_container changes, because takeOff() removes the window from the
            // container stored there.
            if (m_container && m_container != container && parent() == m_container) takeOff();
            m_container = container;
            container->addChild(static_cast<platform::DisplayObject*>(this));
        }
        m_dim->setAlpha(0);
        m_content->setAlpha(0);
        platform::TweenVars dim;
        dim.alpha = m_settings.dimAlpha;
        dim.delay = m_settings.fadeInDelay;
        dim.ease = QEasingCurve(QEasingCurve::OutExpo);
        dim.owner = m_settings.tweenOwner;
        tweens.to(m_dim.get(), m_settings.fadeIn, dim);
        // Copies delay, ease and owner, so both fades run in step and differ only in the alpha
        // they end at.
        platform::TweenVars content = dim;
        content.alpha = 1;
        tweens.to(m_content.get(), m_settings.fadeIn, content);
        if (m_container && m_container->stage()) followStage(true);
        m_dim->setVisible(withDim);
    } catch (const std::exception& error) {
        report(error, "PopupWindow 85");
    }
}

void PopupWindow::setSize(double w, double h) {
    try {
        if (!m_container || !m_container->stage()) return;
        if (m_settings.turned) {
            layoutTurned(w, h);
            return;
        }
        m_dim->setWidth(w);
        m_dim->setHeight(h);
        // The smaller ratio wins, so the whole design area fits: a 1000 by 500 design in 800 by
        // 600 gives 0.8, not 1.2.
        const double scale = std::min(w / m_settings.designWidth, h / m_settings.designHeight);
        m_content->setScale(scale);
        // Back to the origin first, so the bounds below do not contain the previous offset.
        m_content->setPosition(0, 0);
        const QRectF bounds = m_content->getBounds(this);
        if (bounds.isEmpty()) return;
        // Subtracting the left and top edges allows for art that does not begin at its origin: 400
        // wide from -50 in a width of 800 gives 200 + 50 = 250.
        m_content->setPosition((w - bounds.width()) / 2 - bounds.left(),
                               (h - bounds.height()) / 2 - bounds.top());
    } catch (const std::exception& error) {
        report(error, "PopupWindow 108");
    }
}

// The dim is redrawn at its final size instead of stretched, and starts below the vertical offset.
// With a height of 700 and an offset of 100, the popup is scaled and centred vertically within the
// remaining 600.
void PopupWindow::layoutTurned(double w, double h) {
    const QPointF offsets = m_settings.stageOffsets ? m_settings.stageOffsets() : QPointF();
    const double dimWidth = std::max(0.0, w - offsets.x());
    const double dimHeight = std::max(0.0, h - offsets.y());
    m_dim->graphics().clear();
    m_dim->graphics().beginFill(0x000000, 1);
    m_dim->graphics().drawRect(0, 0, std::max(1.0, w), std::max(1.0, dimHeight));
    m_dim->graphics().endFill();
    m_dim->setScale(1);
    m_dim->setPosition(0, offsets.y());
    // The popup's width does not limit the scale.
    m_content->setScale(m_settings.turnedScale * dimHeight / m_settings.designHeight);
    m_content->setPosition(0, 0);
    const QRectF bounds = m_content->getBounds(this);
    if (bounds.isEmpty()) return;
    m_content->setPosition((dimWidth - bounds.width()) / 2 - bounds.left(),
                           offsets.y() + (dimHeight - bounds.height()) / 2 - bounds.top());
}

void PopupWindow::closePopup() {
    try {
        if (!isShown()) return;
        m_closing = true;
        platform::TweenVars fade;
        fade.alpha = 0;
        fade.ease = QEasingCurve(QEasingCurve::OutExpo);
        fade.owner = m_settings.tweenOwner;
        platform::tweens().to(m_dim.get(), m_settings.fadeOut, fade);
        // Set after the dim's fade has been started, so removal hangs on the content's fade alone.
        // The test skips it if the window was reopened or already taken off.
        fade.onComplete = [this] {
            if (m_closing && isShown()) takeOff();
        };
        platform::tweens().to(m_content.get(), m_settings.fadeOut, fade);
    } catch (const std::exception& error) {
        report(error, "PopupWindow 121");
    }
}

void PopupWindow::takeOff() {
    try {
        m_closing = false;
        followStage(false);
        // The removal comes last, so nothing here touches the window once its container has let go
        // of it. m_container itself stays set.
        if (m_container && parent() == m_container) m_container->removeChild(this);
    } catch (const std::exception& error) {
        report(error, "PopupWindow 137");
    }
}

// Drops the earlier listener before adding one, so at most one stage is followed. The life token
// tells whether the remembered stage still exists; the raw pointer is not used once it has
// expired.
void PopupWindow::followStage(bool on) {
    if (m_followedStage && !m_followedStageLife.expired()) {
        m_followedStage->removeEventListener(platform::eventTypes::resize, this);
    }
    m_followedStage = nullptr;
    if (!on || !m_container) return;
    platform::Stage* stage = m_container->stage();
    if (!stage) return;
    stage->addEventListener(platform::eventTypes::resize, this,
                            [this](platform::Event&) { layoutToStage(); });
    m_followedStage = stage;
    m_followedStageLife = stage->lifeToken();
}

void PopupWindow::layoutToStage() {
    if (!m_container) return;
    if (platform::Stage* stage = m_container->stage()) setSize(stage->stageWidth(), stage->stageHeight());
}

}  // namespace kit
