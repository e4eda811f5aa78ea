/*
 * Shows a message or a custom view in a box that is laid out around its own origin and then scaled
 * to the screen. A show first takes the window off its parent and empties the content, so
 * setMessage or setView belongs after showWindow. The window remembers the parent it was last
 * added to, which lets it leave the display list when hidden and return at the next show. The
 * layout methods stack label, view and button in box units, and resize turns those into a scale
 * and a centre position.
 */
#include "kit/lobbyview/MessageWindow.h"

#include <QRectF>

#include <algorithm>

#include "kit/lobbyview/MessageBoxButton.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
double localWidth(const platform::DisplayObject* o) {
    return o ? o->getBounds(o).width() : 0;
}
double localHeight(const platform::DisplayObject* o) {
    return o ? o->getBounds(o).height() : 0;
}
// Moves the object so that its drawn top edge (in its parent's space) lies at `top`.
void placeTop(platform::DisplayObject* o, double top) {
    if (!o || !o->parent()) return;
    o->setY(o->y() + top - o->getBounds(o->parent()).top());
}
double bottomOf(const platform::DisplayObject* o) {
    return o && o->parent() ? o->getBounds(o->parent()).bottom() : 0;
}
// Centres the drawn bounds on x = 0 of the parent, the middle line of the box.
void centreX(platform::DisplayObject* o) {
    if (!o || !o->parent()) return;
    const QRectF b = o->getBounds(o->parent());
    o->setX(o->x() - b.center().x());
}
}  // namespace

MessageWindow::MessageWindow(const LobbyKitSettings& settings, std::function<void()> onOk)
    : m_settings(settings), m_onOk(std::move(onOk)) {
    // The fill is fully transparent but gives the layer an area. Its side of 100 is the divisor
    // resize uses to stretch it.
    m_blocker->graphics().beginFill(0x000000, 0);
    m_blocker->graphics().drawRect(0, 0, 100, 100);
    m_blocker->graphics().endFill();
    addChild(m_blocker);

    m_box = platform::art().create(settings.messageBoxArt);
    addChild(m_box);
    m_bg = m_box->getChildByName(QStringLiteral("bg"));
    m_bgBaseHeight = m_bg ? m_bg->height() : 0;
    m_labelHolder = dynamic_cast<platform::DisplayObjectContainer*>(m_box->getChildByName(QStringLiteral("label")));
    if (m_labelHolder) {
        m_labelHolder->setMouseEnabled(false);
        m_labelField = m_labelHolder->getChildByName<platform::TextField>(QStringLiteral("label"));
        if (m_labelField) {
            m_labelField->setAutoSize(platform::TextField::AutoSize::Center);
            m_labelField->setSelectable(false);
            m_labelField->setMouseEnabled(false);
            if (settings.messageWrapWidth > 0) {
                // Changing the width alone would shift the text, so its middle is kept: x 0 and
                // width 400 give a centre of 200, and a wrap width of 300 then puts x at 50.
                const double centre = m_labelField->x() + m_labelField->width() / 2;
                m_labelField->setMultiline(true);
                m_labelField->setWordWrap(true);
                m_labelField->setWidth(settings.messageWrapWidth);
                m_labelField->setX(centre - settings.messageWrapWidth / 2);
            }
        }
    }
    m_ok = std::make_shared<MessageBoxButton>(settings);
    m_ok->setText(QStringLiteral("OK"));
    m_box->addChild(m_ok);
    m_box->addChild(m_content);
    m_ok->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        if (m_onOk) m_onOk();
    });
    addEventListener(platform::eventTypes::added, this, [this](platform::Event& event) {
        // Only the window's own adding sets the parent; an event about another object is ignored.
        if (event.target() == this) rememberParent();
    });
    setVisible(false);
    m_box->setVisible(false);
    m_blocker->setVisible(false);
    m_ok->setVisible(false);
}

MessageWindow::~MessageWindow() {
    // The delayed clear captures this window, so it must not outlive it.
    cancelPending();
    m_settings.texts.release(m_labelField);
}

void MessageWindow::rememberParent() {
    // The pointer stays set after the window is removed, since only a new adding replaces it. It
    // owns nothing; the weak token tells whether the parent still lives before the pointer is
    // used.
    m_parent = parent();
    m_parentLife = m_parent ? m_parent->lifeToken() : std::weak_ptr<const void>();
}

int MessageWindow::viewBoxWidth() const {
    return static_cast<int>(m_bg ? m_bg->width() : localWidth(m_box.get()));
}

void MessageWindow::cancelPending() {
    platform::tweens().killTweensOf(m_box.get());
    if (m_pendingClear) platform::tweens().kill(m_pendingClear);
    // Zero means that no clear is waiting.
    m_pendingClear = 0;
}

void MessageWindow::clearWindow() {
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    m_box->setVisible(false);
    m_blocker->setVisible(false);
    m_ok->setVisible(false);
    m_content->removeChildren();
}

void MessageWindow::showWindow(bool backgroundBlocked, bool showClose, bool animate) {
    clearWindow();
    cancelPending();
    setVisible(true);
    m_box->setVisible(true);
    m_blocker->setVisible(backgroundBlocked);
    m_ok->setVisible(showClose);
    // clearWindow has just taken the window off, so it is added again here, which also puts it
    // above its siblings. If the parent has died, the window stays off the display list.
    if (!m_parentLife.expired() && m_parent) m_parent->addChild(this);
    // A fade-in starts from 0 whatever an interrupted fade left behind; without a fade the alpha
    // has to be put back to 1, as an animated hide ends at 0.
    m_box->setAlpha(0);
    if (animate) {
        platform::TweenVars vars;
        vars.alpha = 1;
        platform::tweens().to(m_box.get(), kFadeSeconds, vars);
    } else {
        m_box->setAlpha(1);
    }
    resize();
}

void MessageWindow::hideWindow(bool animate) {
    cancelPending();
    if (animate) {
        platform::TweenVars vars;
        vars.alpha = 0;
        platform::tweens().to(m_box.get(), kFadeSeconds, vars);
        // Waits as long as the fade, so the box is removed once it has faded out. The id is reset
        // first because the call has already fired.
        m_pendingClear = platform::tweens().delayedCall(kFadeSeconds, [this] {
            m_pendingClear = 0;
            clearWindow();
        }, this);
        return;
    }
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    m_box->setVisible(false);
    m_blocker->setVisible(false);
    m_ok->setVisible(false);
}

void MessageWindow::setLabel(const QString& text) {
    if (!m_labelField) return;
    if (text.isEmpty()) {
        // Unbinding keeps a later language change from writing the old message back into the
        // emptied field.
        m_settings.texts.release(m_labelField);
        m_labelField->setText(QString());
    } else {
        m_settings.texts.show(m_labelField, text, kMessageSize);
    }
}

double MessageWindow::labelHeight() const {
    return m_labelHolder ? m_labelHolder->height() : 0;
}

void MessageWindow::setMessage(const QString& msg) {
    setLabel(msg);
    // Room for the button also while it is hidden.
    const double panel = labelHeight() + m_ok->height() + 40;
    if (m_bg) {
        m_bg->setHeight(panel);
        placeTop(m_bg, -panel / 2);
    }
    placeTop(m_labelHolder, -panel / 2);
    placeTop(m_ok.get(), bottomOf(m_labelHolder) + 20);
    centreX(m_ok.get());
}

void MessageWindow::setView(std::shared_ptr<platform::DisplayObject> view, const QString& text, bool showOk) {
    setLabel(text);
    // Set before the layout, because resizeView reads the button's visibility to decide on its
    // room.
    m_ok->setVisible(showOk);
    if (!view) return;
    m_content->addChild(view);
    resizeView(view.get());
}

void MessageWindow::resizeView(platform::DisplayObject* view) {
    if (!view) return;
    const bool hasText = m_labelField && !m_labelField->text().isEmpty();
    const bool okShown = m_ok->visible();
    const double viewH = view->height();
    const double labelH = hasText ? labelHeight() : 0;
    // With the button the 60 holds three gaps of 20, without it the 40 holds two. A view of 200, a
    // label of 100 and a button of 80 give 440: label from -220 to -120, view from -100 to 100,
    // button from 120 to 200, and 20 left below.
    const double panel = viewH + labelH + (okShown ? m_ok->height() + 60 : 40);
    if (m_bg) {
        m_bg->setHeight(panel);
        placeTop(m_bg, -panel / 2);
    }
    if (hasText) {
        placeTop(m_labelHolder, -panel / 2);
        placeTop(view, bottomOf(m_labelHolder) + 20);
    } else {
        placeTop(view, -panel / 2 + 20);
    }
    if (okShown) {
        placeTop(m_ok.get(), bottomOf(view) + 20);
        centreX(m_ok.get());
    }
    // Centres the view on x = 0 by its drawn left edge, whatever its own origin.
    view->setX(view->x() - view->getBounds(m_content.get()).left() - view->width() / 2);
    resize();
}

void MessageWindow::resize(double absoluteWidth, double width, double height) {
    if (absoluteWidth > 0) m_absoluteWidth = absoluteWidth;
    if (width > 0) m_width = width;
    if (height > 0) m_height = height;
    m_blocker->setPosition(0, 0);
    m_blocker->setScaleX(m_absoluteWidth / 100);
    m_blocker->setScaleY(m_height / 100);

    // Measured in the box's own space, so the scale set by an earlier call does not feed into this
    // one.
    const double boxW = localWidth(m_box.get());
    const double boxH = localHeight(m_box.get());
    if (boxW <= 0 || boxH <= 0 || m_width <= 0 || m_height <= 0) return;
    double scale = 0;
    if (m_box->rotation() != 0) {
        // Turned: the box's width runs along the screen's height.
        scale = m_height / 1.5 / boxW;
        if (boxH * scale > m_width) scale = m_width / boxH;
    } else {
        // The box takes a third of the width, or half when the usable width differs from the
        // absolute one. At 900 for both, a box 600 wide gets 300 / 600 = 0.5; the next step lowers
        // the scale if the height would not fit.
        const double target = m_absoluteWidth != m_width ? m_width / 2 : m_width / 3;
        scale = target / boxW;
        if (boxH * scale > m_height) scale = m_height / boxH;
    }
    m_box->setScale(scale);
    m_box->setPosition(m_width / 2, m_height / 2);
}

}  // namespace kit
