#include "kit/datagrid/CellText.h"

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
    format.size = fontSize - 1;
    format.color = colour;
    if (centred) format.align = platform::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setText(QString());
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
    return std::max(0.0, cellWidth - 10 * cellWidth / designWidth);
}

void CellText::release(link::GameResourcesManager* texts, std::shared_ptr<platform::TextField>& field) {
    if (field && texts) texts->unregisterObject(field.get());
    field.reset();
}

}  // namespace kit
