/*
 * Builds a header strip from a background, one centred title per column and separators between
 * neighbours, and rebuilds all of it on each reDraw. A resize only stretches and moves what
 * already stands, and the width it stores is taken up by the next reDraw. The text store is handed
 * raw title pointers, so the titles are unregistered before the list that owns them is emptied,
 * and a store that was given has to outlive the header.
 */
#include "kit/datagrid/GridHeader.h"

#include "link/resources/GameResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
}

GridHeader::GridHeader(GridSettings settings, std::vector<GridConfig::HeaderColumn> columns,
                       GridConfig::HeaderOptions options)
    : m_settings(settings) {
    // m_width is still 0 here, so the first drawing keeps the background's own width until resize
    // is called.
    reDraw(std::move(columns), std::move(options));
}

GridHeader::~GridHeader() {
    unregisterTitles();
}

void GridHeader::unregisterTitles() {
    if (!m_settings.texts) return;
    for (const auto& title : m_titles) m_settings.texts->unregisterObject(title.get());
}

void GridHeader::reDraw(std::vector<GridConfig::HeaderColumn> columns, GridConfig::HeaderOptions options) {
    unregisterTitles();
    removeChildren();
    m_titles.clear();
    m_separators.clear();
    m_columns = std::move(columns);
    m_options = std::move(options);

    if (m_options.backSkin.isEmpty())
        m_back = std::make_shared<platform::Sprite>();
    else
        m_back = platform::art().create(m_options.backSkin);
    m_backHeight = m_back->height();
    if (m_width > 0 && m_back->width() > 0) m_back->setWidth(m_width);
    addChild(m_back);

    const double backWidth = m_back->width();
    double x = 0;
    for (const GridConfig::HeaderColumn& column : m_columns) {
        auto title = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.align = platform::TextAlign::Center;
        format.color = 0xFFFFFF;
        title->setDefaultTextFormat(format);
        title->setSelectable(false);
        title->setMouseEnabled(false);
        // A key without a text shows itself.
        title->setText(column.label);
        if (m_settings.texts && !column.label.isEmpty())
            m_settings.texts->registerObject(title.get(), TITLE_FONT_SIZE, QStringLiteral("text"), kBundle,
                                             column.label);
        // Shares are taken of the background's width: on 1000, shares of 30 and 70 give titles at
        // 0 and 300, with the separator at 299. Nothing rescales shares that do not add up to 100.
        title->setWidth(backWidth * column.percentage / 100);
        title->setHeight(title->textHeight() + 10);
        title->setPosition(x, (m_backHeight - title->height() + 5) / 2);
        // A header without height has no room for its titles: they would stand over the rows.
        title->setVisible(m_backHeight > 0);
        addChild(title);
        m_titles.push_back(title);
        x += title->width();
        if (m_options.separatorSkin) {
            auto separator = platform::art().create(*m_options.separatorSkin);
            separator->setName(QStringLiteral("separator"));
            separator->setHeight(m_backHeight);
            separator->setX(x - 1);
            addChild(separator);
            m_separators.push_back(separator);
        }
    }
    // No separator after the last title.
    if (!m_separators.empty()) {
        removeChild(m_separators.back().get());
        m_separators.pop_back();
    }
}

void GridHeader::resize(double w) {
    m_width = w;
    if (m_back->width() > 0) m_back->setWidth(w);
    double x = 0;
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        m_titles[i]->setWidth(w * m_columns[i].percentage / 100);
        m_titles[i]->setX(x);
        x += m_titles[i]->width();
        // A separator belongs to the title of the same index. The last title has none, and without
        // a separator skin the list is empty, hence the check.
        if (i < m_separators.size()) m_separators[i]->setX(x - 1);
    }
}

// With the list empty, a later resize stretches the background but moves no title, and the
// destructor finds nothing left to unregister.
void GridHeader::clear() {
    unregisterTitles();
    m_titles.clear();
}

}  // namespace kit
