/*
 * Draws the loading screen from two inputs that arrive separately, a size and a portrait flag.
 * Each setter stores its input and then runs the same layout pass, so either may come first.
 */
#include "games/bura/view/PreloaderView.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace bura {

PreloaderView::PreloaderView() : m_artwork(platform::art().create(SYMBOL)) {
    setMouseChildren(false);
    container()->addChild(m_artwork);
    if (platform::DisplayObject* logo = m_artwork->getChildByName(QStringLiteral("logo"))) {
        // The shared pointer is taken before the removal, so the logo still has an owner when its
        // parent lets it go.
        m_logo = logo->shared_from_this();
        m_artwork->removeChild(logo);
        container()->addChild(m_logo);
    }
}

PreloaderView::~PreloaderView() = default;

void PreloaderView::setActive(bool active, bool removeOthers) {
    kit::BaseView::setActive(active, false, removeOthers);
}

void PreloaderView::resize(double width, double height, double top) {
    // The base takes the offset first; all three are doubles, so a swapped order would still
    // compile.
    kit::BaseView::resize(top, width, height);
    layout();
}

void PreloaderView::setPortrait(bool portrait) {
    m_vertical = portrait;
    layout();
}

void PreloaderView::layout() {
    // Set ahead of the size check, so a turn asked for before the first resize is kept.
    if (m_logo) m_logo->setRotation(m_vertical ? verticalRotation : 0);
    const double w = storedWidth();
    const double h = storedHeight();
    // Nothing to stretch over until the screen has a size.
    if (w <= 0 || h <= 0) return;
    const double stretch = w / designWidth;
    m_artwork->setScaleX(stretch);
    m_artwork->setScaleY(h / designHeight);
    if (!m_logo) return;
    m_logo->setScaleX(stretch);
    m_logo->setScaleY(stretch);
    m_logo->setX(w / 2);
    m_logo->setY(h / 2);
}

}  // namespace bura
