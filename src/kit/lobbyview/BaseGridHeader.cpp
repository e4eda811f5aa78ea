/*
 * Spreads a list's column captions over a bar and tells the rows where the columns' centres fall.
 * Construction takes the text format from the art's template field and makes one caption per text;
 * resize then fits the bar to the width, spaces the captions and centres them on it. itemPositions
 * reads the offsets and scale that resize left behind, so its result holds only until the next
 * resize.
 */
#include "kit/lobbyview/BaseGridHeader.h"

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

BaseGridHeader::BaseGridHeader(const QStringList& items, std::shared_ptr<platform::MovieClip> headerView)
    : m_texts(items), m_art(std::move(headerView)) {
    if (m_art) {
        addChild(m_art);
        m_bg = m_art->getChildByName(QStringLiteral("bg"));
        if (auto* templ = m_art->getChildByName<platform::TextField>(QStringLiteral("textBox"))) {
            m_format = templ->defaultTextFormat();
            // The format is copied before this removal, which may end the template field's life.
            m_art->removeChild(templ);
        }
    }
    addChild(m_row);
    m_row->setMouseEnabled(false);
    m_row->setMouseChildren(false);
    buildCaptions();
}

BaseGridHeader::~BaseGridHeader() = default;

void BaseGridHeader::buildCaptions() {
    clearItems();
    for (const QString& text : m_texts) {
        auto caption = std::make_shared<platform::TextField>();
        caption->setAutoSize(platform::TextField::AutoSize::Left);
        caption->setSelectable(false);
        caption->setEmbedFonts(true);
        caption->setDefaultTextFormat(m_format);
        caption->setName(text);
        caption->setText(text);
        m_row->addChild(caption);
        m_captions.push_back(caption);
    }
    resize();
}

void BaseGridHeader::clearItems() {
    m_row->removeChildren();
    m_captions.clear();
}

void BaseGridHeader::dispose() {
    clearItems();
    removeChildren();
    m_art.reset();
    // The bar belongs to the art just released, so the two pointers are cleared together;
    // headerHeight then gives 0.
    m_bg = nullptr;
}

double BaseGridHeader::headerHeight() const {
    const platform::DisplayObject* bar = m_bg ? m_bg : m_art.get();
    if (!bar) return 0;
    return bar->getBounds(this).bottom();
}

void BaseGridHeader::resize(double yPos, double width, double height) {
    setY(yPos);
    if (width >= 0) m_width = width;
    if (height >= 0) m_height = height;
    // Nothing is laid out until both sizes are known, so the resize that the constructor reaches
    // through buildCaptions stops here.
    if (m_width < 0 || m_height < 0) return;
    if (m_art) {
        m_art->setScale(1);
        const double w = m_art->width();
        if (w > 0) m_art->setScale(m_width / w);
        if (m_art->height() > kMaxBarHeight) m_art->setScaleY(m_art->scaleY() * kMaxBarHeight / m_art->height());
    }
    m_row->setScale(1);
    double x = 0;
    // At width 330, captions 50, 60 and 40 wide get gaps of 110 and start at 0, 160 and 330. The
    // row is then 370 wide and is scaled by 300 / 370, which leaves 15 free at each side.
    const double gap = m_captions.empty() ? 0 : m_width / static_cast<double>(m_captions.size());
    for (const auto& caption : m_captions) {
        caption->setX(x);
        x += caption->width() + gap;
    }
    const double rowWidth = m_row->width();
    if (rowWidth > 0 && m_width > 30) m_row->setScale((m_width - 30) / rowWidth);
    const double bar = headerHeight();
    m_row->setPosition(15, 0);
    const QRectF b = m_row->getBounds(this);
    // The second term takes out the distance between the row's origin and its visible top.
    m_row->setY((bar - b.height()) / 2 - (b.top() - m_row->y()));
}

std::vector<double> BaseGridHeader::itemPositions() const {
    std::vector<double> centres;
    centres.reserve(m_captions.size());
    for (const auto& caption : m_captions) {
        centres.push_back(m_row->x() + (caption->x() + caption->width() / 2) * m_row->scaleX());
    }
    return centres;
}

}  // namespace kit
