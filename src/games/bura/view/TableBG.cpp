/*
 * Fits the table's background to the area in two ways: the art stretches on each axis separately,
 * while the logo, moved out beside it, uses one factor for both. A size of 0 or less keeps the
 * last layout.
 */
#include "games/bura/view/TableBG.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace bura {

TableBG::TableBG() : m_background(platform::art().create(SYMBOL)) {
    setMouseChildren(false);
    addChild(m_background);
    if (platform::DisplayObject* logo = m_background->getChildByName(QStringLiteral("logo"))) {
        // Held here before the removal, which could otherwise drop the logo's last owner.
        m_logo = logo->shared_from_this();
        m_background->removeChild(logo);
        addChild(m_logo);
    }
}

TableBG::~TableBG() = default;

void TableBG::resize(double width, double height) {
    if (width <= 0 || height <= 0) return;
    const double stretch = width / designWidth;
    m_background->setScaleX(stretch);
    m_background->setScaleY(height / designHeight);
    if (!m_logo) return;
    m_logo->setScaleX(stretch);
    m_logo->setScaleY(stretch);
    m_logo->setX(width / 2);
    m_logo->setY(height / 2);
}

}  // namespace bura
