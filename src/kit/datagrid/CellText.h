#pragma once

#include <QRgb>
#include <QString>

#include <memory>

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

// The text fields of the cell skins: registered with the module's text store (bundle
// "resources"), drawn one size below the registered size, not selectable, ignoring the pointer.
class CellText {
public:
    CellText() = delete;

    static constexpr double FONT_SIZE = 42;
    static constexpr QRgb GREY = 0x999999;

    // A field registered for the key at the size; a key without a text leaves the field empty.
    static std::shared_ptr<platform::TextField> make(link::GameResourcesManager* texts, const QString& key,
                                                     double fontSize = FONT_SIZE, QRgb colour = GREY,
                                                     bool centred = true);
    // The key's text in the current language; "" when there is none.
    static QString lookUp(link::GameResourcesManager* texts, const QString& key);
    // Lower case with the first character upper case.
    static QString capitalised(const QString& text);
    // The width of a text cell's field: 10 px less than the cell at the column's design width,
    // scaled with the column.
    static double widthFor(double cellWidth, double designWidth);
    // Sets the text at the cell's drawn size, then keeps it inside the field's width: with
    // twoLines a text too wide is first broken at the blank nearest its middle; whatever is still
    // too wide is drawn smaller, down to MIN_SCALE of that size, so a long word of a wide script
    // stays whole.
    static void fitText(platform::TextField& field, const QString& text, bool twoLines,
                        double fontSize = FONT_SIZE);
    static constexpr double MIN_SCALE = 0.6;
    static void release(link::GameResourcesManager* texts, std::shared_ptr<platform::TextField>& field);
};

}  // namespace kit
