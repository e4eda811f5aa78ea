/*
 * Lays out the lobby's top bar and fades its title and back button. resize sets the bar's height
 * first, then fits the back button and avatar to it, and the title last, since fitTitle measures
 * the room those two leave. The title is fitted again whenever its text is set here. Tween
 * callbacks and the text binding reach into this object, so the destructor ends both, and the
 * settings must outlive it.
 */
#include "kit/lobbyview/LobbyHeader.h"

#include <algorithm>

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace kit {

namespace {
constexpr double kBarMaxHeight = 100;
// The title's share of the bar's height, so that a thin bar (a narrow screen) keeps it readable.
constexpr double kTitleShare = 0.8;
constexpr double kTitleGap = 10;

// Scales the object, aspect ratio kept, to the height; then centres it vertically in the bar.
void fitHeight(platform::DisplayObject* o, double height) {
    // Only the scale is set here; the callers position the object from its scaled bounds.
    if (!o) return;
    o->setScale(1);
    const double h = o->height();
    if (h > 0 && height > 0) o->setScale(height / h);
}
}  // namespace

LobbyHeader::LobbyHeader(const LobbyKitSettings& settings) : m_settings(settings) {
    m_art = platform::art().create(settings.headerArt);
    addChild(m_art);
    m_bg = m_art->getChildByName(QStringLiteral("bg"));
    m_back = m_art->getChildByName(QStringLiteral("back"));
    m_titleHolder = m_art->getChildByName(QStringLiteral("title"));
    m_avatar = m_art->getChildByName(QStringLiteral("avatar"));
    if (auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(m_titleHolder)) {
        holder->setMouseEnabled(false);
        holder->setMouseChildren(false);
        m_titleField = holder->getChildByName<platform::TextField>(QStringLiteral("title"));
    }
    if (m_titleField) {
        m_titleField->setAutoSize(platform::TextField::AutoSize::Center);
        m_titleField->setSelectable(false);
    }
    if (auto* back = dynamic_cast<platform::Sprite*>(m_back)) back->setButtonMode(true);
}

LobbyHeader::~LobbyHeader() {
    // The completion callbacks capture this header, so they must not run after it is gone.
    if (m_back) platform::tweens().killTweensOf(m_back);
    if (m_titleHolder) platform::tweens().killTweensOf(m_titleHolder);
    m_settings.texts.release(m_titleField);
}

void LobbyHeader::showText(const QString& text, bool animate) {
    if (!m_titleField) return;
    if (!animate || !m_titleHolder) {
        m_settings.texts.show(m_titleField, text, m_settings.headerTitleSize);
        fitTitle();
        return;
    }
    platform::TweenVars out;
    out.alpha = 0;
    // The text is swapped at alpha 0, where the change of words and size is not seen; the fade
    // back in starts only then.
    out.onComplete = [this, text] {
        m_settings.texts.show(m_titleField, text, m_settings.headerTitleSize);
        fitTitle();
        platform::TweenVars in;
        in.alpha = 1;
        platform::tweens().to(m_titleHolder, kTitleFadeSeconds, in);
    };
    platform::tweens().to(m_titleHolder, kTitleFadeSeconds, out);
}

void LobbyHeader::showBack(bool show, bool animate) {
    if (!m_back) return;
    const double target = show ? 1 : 0;
    // An earlier fade must not finish later and hide a button that has since been shown.
    platform::tweens().killTweensOf(m_back);
    // Visible even when hiding, so that the fade can be seen; the button takes no clicks of its
    // own until done runs.
    m_back->setVisible(true);
    m_back->setMouseEnabled(false);
    auto done = [this, target] {
        m_back->setMouseEnabled(true);
        if (target == 0) m_back->setVisible(false);
    };
    if (!animate) {
        m_back->setAlpha(target);
        done();
        return;
    }
    platform::TweenVars vars;
    vars.alpha = target;
    vars.onComplete = done;
    platform::tweens().to(m_back, kBackSeconds, vars);
}

double LobbyHeader::barHeight() const {
    return m_bg ? m_bg->height() : height();
}

void LobbyHeader::resize(double width, double /*height*/) {
    if (width <= 0) return;
    m_width = width;
    if (m_bg) {
        m_bg->setScale(1);
        const double w = m_bg->width();
        if (w > 0) m_bg->setScale(width / w);
        // A 400 by 60 bar at width 1000 grows to 150 high and is cut to 100, while its width stays
        // 1000.
        if (m_bg->height() > kBarMaxHeight) m_bg->setHeight(kBarMaxHeight);
        m_bg->setPosition(0, 0);
    }
    const double bar = barHeight();
    // Twenty less than the bar leaves 10 above and 10 below.
    fitHeight(m_back, bar - 20);
    if (m_back) {
        const QRectF b = m_back->getBounds(m_art.get());
        // The shift is the wanted edge minus the measured one, so the art's origin need not be its
        // top left corner: at x 5 with the left bound at 2, x becomes 13 and the bound 10.
        m_back->setPosition(m_back->x() + 10 - b.left(), m_back->y() + (bar - b.height()) / 2 - b.top());
    }
    fitHeight(m_avatar, bar - 20);
    if (m_avatar) {
        const QRectF b = m_avatar->getBounds(m_art.get());
        m_avatar->setPosition(m_avatar->x() + width - 10 - b.right(),
                              m_avatar->y() + (bar - b.height()) / 2 - b.top());
    }
    fitTitle();
}

void LobbyHeader::fitTitle() {
    // A title shown before the first resize waits here; resize fits it once the width is known.
    if (!m_titleHolder || m_width <= 0) return;
    const double bar = barHeight();
    fitHeight(m_titleHolder, bar * kTitleShare);
    // Centred, it is shrunk to the room between the back button and the avatar.
    double side = 0;
    if (m_back) side = std::max(side, m_back->getBounds(m_art.get()).right() + kTitleGap);
    if (m_avatar) side = std::max(side, m_width - m_avatar->getBounds(m_art.get()).left() + kTitleGap);
    // The wider side is kept free on both sides, so the title stays in the middle. At width 1000,
    // a back button ending at 90 asks for 100 and an avatar starting at 900 for 110, which leaves
    // 780. When nothing would be left, the whole width is used.
    const double room = m_width - 2 * side > 0 ? m_width - 2 * side : m_width;
    if (m_titleHolder->width() > room)
        m_titleHolder->setScale(m_titleHolder->scaleX() * room / m_titleHolder->width());
    const QRectF b = m_titleHolder->getBounds(m_art.get());
    m_titleHolder->setPosition(m_titleHolder->x() + m_width / 2 - b.center().x(),
                               m_titleHolder->y() + bar / 2 - b.center().y());
}

}  // namespace kit
