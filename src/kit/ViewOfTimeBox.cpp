/*
 * Draws remaining time as a bar and a label, the bar's length being the width of a mask over the
 * fill. updateTime tweens that width to a fraction of m_fullWidth, which starts as the art's mask
 * width and is replaced by initWidth. reset stops the tween and restores the full width.
 */
#include "kit/ViewOfTimeBox.h"

#include <QEasingCurve>
#include <QRectF>

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Durations.h"
#include "platform/tween/Tweens.h"

namespace kit {

namespace {
// Keeps the bar's rounded ends when it stretches.
const QRectF kGrid(60, 9, 120, 6);
// The fill and the mask sit this much inside the frame, in all.
constexpr double kInset = 8;
}  // namespace

ViewOfTimeBox::ViewOfTimeBox(int colorIndex, const void* tweenOwner)
    : m_art(platform::art().create(SYMBOL)),
      m_initialColor(colorIndex),
      m_colorIndex(colorIndex),
      m_tweenOwner(tweenOwner) {
    addChild(m_art);
    m_back = m_art->getChildByName(QStringLiteral("back"));
    m_masker = m_art->getChildByName(QStringLiteral("masker"));
    m_fill = m_art->getChildByName(QStringLiteral("green"));
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    for (platform::DisplayObject* part : {m_back, m_masker, m_fill}) {
        // Set before any resizing, so that later widths and heights stretch the middle of the
        // parts and not their ends.
        if (part) part->setScale9Grid(kGrid);
    }
    if (m_fill && m_masker) m_fill->setMask(m_masker);
    if (m_masker) m_fullWidth = m_masker->width();
    if (m_label) {
        m_label->setSelectable(false);
        m_label->setMouseEnabled(false);
    }
    setMouseChildren(false);
}

ViewOfTimeBox::~ViewOfTimeBox() {
    // The tween works on the mask, so it is stopped here, while the art is still held.
    if (m_masker) platform::tweens().killTweensOf(m_masker);
}

QString ViewOfTimeBox::formatTime(int seconds) {
    if (seconds < 0) seconds = 0;
    const int rest = seconds % 60;
    // 65 gives "1:05" and 3725 gives "62:05", as minutes are not carried into hours.
    return QString::number(seconds / 60) + QLatin1Char(':') + (rest < 10 ? QStringLiteral("0") : QString()) +
           QString::number(rest);
}

void ViewOfTimeBox::updateTime(double ratio, int time, bool /*isReset*/) {
    if (m_label) m_label->setText(formatTime(time));
    if (!m_masker) return;
    platform::TweenVars vars;
    // A ratio of 0.25 on a full width of 192 aims at 48. The ratio is not clamped here, so callers
    // keep it between 0 and 1.
    vars.width = ratio * m_fullWidth;
    vars.ease = QEasingCurve(QEasingCurve::Linear);
    vars.owner = m_tweenOwner;
    platform::tweens().to(m_masker, platform::durations::timeBarStep, std::move(vars));
}

void ViewOfTimeBox::swapColorTo(int colorIndex) {
    // An index other than these three is ignored and the present one stays.
    if (colorIndex == GREEN || colorIndex == RED || colorIndex == ORANGE) m_colorIndex = colorIndex;
}

void ViewOfTimeBox::reset() {
    if (m_masker) {
        // A tween left running would shrink the bar again after the width is restored.
        platform::tweens().killTweensOf(m_masker);
        m_masker->setWidth(m_fullWidth);
    }
    m_colorIndex = m_initialColor;
}

void ViewOfTimeBox::initWidth(double width) {
    if (m_back) m_back->setWidth(width);
    for (platform::DisplayObject* part : {m_masker, m_fill}) {
        if (part) part->setWidth(width - kInset);
    }
    if (m_label) m_label->setWidth(width - kInset);
    // A width of 200 gives a mask of 192, and later updates take their fraction of that.
    m_fullWidth = width - kInset;
}

void ViewOfTimeBox::initHeight(double height) {
    if (m_back) m_back->setHeight(height);
    for (platform::DisplayObject* part : {m_masker, m_fill}) {
        if (part) part->setHeight(height - kInset);
    }
}

}  // namespace kit
