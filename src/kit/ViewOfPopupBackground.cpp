/*
 * Holds a popup's frame art and resizes it either directly or by factors. In the base-size mode
 * the factors apply to a remembered size, which starts as the art's own and is changed by
 * resizePopupBack alone.
 */
#include "kit/ViewOfPopupBackground.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace kit {

// The frame is created from m_settings, not the moved-from parameter, which relies on m_settings
// being declared before m_frame.
ViewOfPopupBackground::ViewOfPopupBackground(PopupBackgroundSettings settings)
    : m_settings(std::move(settings)), m_frame(platform::art().create(m_settings.symbol)) {
    if (m_settings.grid) m_frame->setScale9Grid(m_settings.grid);
    addChild(m_frame);
    m_baseSize = QSizeF(m_frame->width(), m_frame->height());
    m_divider = std::make_shared<platform::Sprite>();
    m_divider->graphics().beginFill(0x000000, 0);
    m_divider->graphics().drawRect(0, 0, m_frame->width(), 1);
    m_divider->graphics().endFill();
    m_divider->setY(m_settings.dividerY);
}

ViewOfPopupBackground::~ViewOfPopupBackground() = default;

void ViewOfPopupBackground::resizeWidth(double w) {
    m_frame->setWidth(w);
}

void ViewOfPopupBackground::resizeHeight(double h) {
    m_frame->setHeight(h);
}

void ViewOfPopupBackground::resizePopupBack(double w, double h) {
    m_frame->setWidth(w);
    m_frame->setHeight(h);
    m_baseSize = QSizeF(w, h);
}

void ViewOfPopupBackground::scalePopupBack(double xScale, double yScale) {
    if (!m_settings.scaleFromBaseSize) {
        m_frame->setScaleX(xScale);
        m_frame->setScaleY(yScale);
        return;
    }
    // Taken from the base, so repeated calls do not compound: 400 by 300 with factors 1.5 and 1.2
    // gives 600 by 360 each time.
    const double w = m_baseSize.width() * xScale;
    const double h = m_baseSize.height() * yScale;
    // One side below the minimum is enough to leave the frame's size untouched.
    if (w < m_settings.minimumScaledSize.width() || h < m_settings.minimumScaledSize.height()) return;
    m_frame->setWidth(w);
    m_frame->setHeight(h);
}

}  // namespace kit
