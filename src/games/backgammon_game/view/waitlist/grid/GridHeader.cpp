/*
 * Lays a centred caption for each headline column over the header art. The constructor walks
 * HEADLINE_DATA from the left, and each caption's width sets where the next one begins, so a
 * caption must keep its column's full width even when its text is short or empty.
 */
#include "games/backgammon_game/view/waitlist/grid/GridHeader.h"

#include "games/backgammon_game/view/popups/PopupText.h"
#include "games/backgammon_game/view/waitlist/grid/GridConfig.h"
#include "kit/TextFit.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

GridHeader::GridHeader() {
    m_art = platform::art().create(QStringLiteral("VisualOfGridHeader"));
    addChild(m_art);
    const double width = m_art->width();
    const double height = m_art->height();
    double x = 0;
    for (const GridConfig::Headline& column : GridConfig::HEADLINE_DATA) {
        auto caption = std::make_shared<platform::TextField>();
        caption->setSelectable(false);
        caption->setMouseEnabled(false);
        platform::TextFormat format;
        format.align = platform::TextAlign::Center;
        format.color = 0x999999;
        caption->setDefaultTextFormat(format);
        tableTexts().registerObject(caption.get(), 24, kTextProperty, kResources, QString());
        const QString key = QString::fromLatin1(column.caption);
        caption->setText(key.isEmpty() ? QString() : resolvePopupText(key));
        caption->setWidth(width * column.percentage / 100);
        // A long translation is drawn smaller rather than cut at the column's edges.
        kit::fitTextToWidth(*caption, caption->width() - 4);
        // Measured after the fit, because a smaller font gives a lower text.
        caption->setHeight(caption->textHeight() + 10);
        // The 5 puts the caption 2.5 below the centre: in a header 40 high, a caption 30 high
        // stands at 7.5, not 5.
        caption->setPosition(x, (height - caption->height() + 5) / 2);
        x += caption->width();
        addChild(caption);
        m_captions.push_back(caption);
    }
}

GridHeader::~GridHeader() = default;

}  // namespace bg
