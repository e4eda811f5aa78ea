/*
 * Makes and measures the text fields of grid cells. make ties a field to a key in the text store,
 * fitText breaks or shrinks a text to the field's width, and release undoes the registration. The
 * width must be set before fitText, which reads its room from the field.
 */
#include "kit/datagrid/CellText.h"

#include <algorithm>
#include <cmath>

#include "link/resources/GameResourcesManager.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
}

std::shared_ptr<platform::TextField> CellText::make(link::GameResourcesManager* texts, const QString& key,
                                                    double fontSize, QRgb colour, bool centred) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    // A size of 42 is registered but drawn at 41; fitText takes off the same one.
    format.size = fontSize - 1;
    format.color = colour;
    if (centred) format.align = platform::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setText(QString());
    // Without a store the field stays empty until its owner sets a text.
    if (texts) texts->registerObject(field.get(), fontSize, QStringLiteral("text"), kBundle, key);
    return field;
}

QString CellText::lookUp(link::GameResourcesManager* texts, const QString& key) {
    if (!texts || key.isEmpty()) return {};
    return texts->getString(kBundle, key);
}

QString CellText::capitalised(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

double CellText::widthFor(double cellWidth, double designWidth) {
    if (designWidth <= 0) return std::max(0.0, cellWidth - 10);
    // The margin grows with the column: a cell of 300 designed at 200 loses 15 and gets 285.
    return std::max(0.0, cellWidth - 10 * cellWidth / designWidth);
}

void CellText::fitText(platform::TextField& field, const QString& text, bool twoLines, double fontSize) {
    const double drawn = fontSize - 1;
    platform::TextFormat format;
    format.size = drawn;
    field.setDefaultTextFormat(format);
    field.setText(text);
    // The field's own gutters, two pixels each side.
    const double room = field.width() - 4;
    if (room <= 0 || field.textWidth() <= room) return;
    if (twoLines) {
        const qsizetype middle = text.size() / 2;
        qsizetype best = -1;
        // In "one two three" the middle is 6 and the blanks are at 3 and 7, so it breaks after
        // "two". On a tie the earlier blank wins.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i) == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) best = i;
        // A blank at either end is no use, as it would leave an empty line.
        if (best > 0 && best < text.size() - 1) {
            QString broken = text;
            broken[best] = u'\n';
            field.setText(broken);
        }
    }
    const double floor = std::ceil(drawn * MIN_SCALE);
    double size = drawn;
    while (field.textWidth() > room && size > floor) {
        // Size 41 in a room of 180 with a text of 240 becomes 30. Rounding down makes each pass
        // smaller, so the loop ends when the text fits or the floor is reached.
        size = std::max(floor, std::floor(size * room / field.textWidth()));
        format.size = size;
        field.setDefaultTextFormat(format);
    }
}

void CellText::release(link::GameResourcesManager* texts, std::shared_ptr<platform::TextField>& field) {
    // The store was given the raw pointer, so it must drop it before the field can go.
    if (field && texts) texts->unregisterObject(field.get());
    field.reset();
}

}  // namespace kit
