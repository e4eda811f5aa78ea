#include "launcher/views/IconPlaceholder.h"

#include <algorithm>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace launcher {

namespace {

constexpr QRgb tileColor = 0x24303c;
constexpr QRgb edgeColor = 0x5a6b7d;
constexpr QRgb titleColor = 0xffffff;

}  // namespace

IconPlaceholder::IconPlaceholder(const QString& title, QSizeF size) {
    const double width = size.width();
    const double height = size.height();
    const double margin = std::min(width, height) * 0.03;
    auto tile = std::make_shared<platform::Shape>();
    tile->graphics().beginFill(tileColor);
    tile->graphics().drawRect(0, 0, width, height);
    tile->graphics().endFill();
    tile->graphics().lineStyle(std::max(2.0, margin / 3), edgeColor);
    tile->graphics().drawRoundRect(margin, margin, width - 2 * margin, height - 2 * margin, 4 * margin,
                                   4 * margin);
    addChild(tile);

    auto label = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = std::max(12.0, height * 0.14);
    format.color = titleColor;
    format.bold = true;
    format.align = platform::TextAlign::Center;
    label->setDefaultTextFormat(format);
    label->setWordWrap(true);
    label->setMultiline(true);
    label->setSelectable(false);
    label->setWidth(width - 4 * margin);
    label->setText(title);
    // Measured only after width and text are set, since wrapping decides the height. The cap,
    // 475.2 for a tile 540 high, keeps long titles inside the outline.
    label->setHeight(std::min(label->textHeight() + 8, height - 4 * margin));
    label->setPosition(2 * margin, (height - label->height()) / 2);
    addChild(label);
}

}  // namespace launcher
