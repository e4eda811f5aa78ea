#pragma once

#include <QRgb>
#include <QString>

#include <optional>

namespace platform {

enum class TextAlign { Left, Center, Right, Justify };

// Character and paragraph format of a text field. Fields left unset keep the field's current
// value when the format is applied (merge), as with the classic text formats.
struct TextFormat {
    std::optional<QString> font = std::nullopt;  // a family name, or a font symbol (see Fonts)
    std::optional<double> size = std::nullopt;   // pixels
    std::optional<QRgb> color = std::nullopt;
    std::optional<bool> bold = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    std::optional<bool> underline = std::nullopt;
    std::optional<TextAlign> align = std::nullopt;
    std::optional<double> leading = std::nullopt;        // extra pixels between lines
    std::optional<double> letterSpacing = std::nullopt;  // extra pixels between characters

    // Sets every field that `other` sets.
    void merge(const TextFormat& other) {
        if (other.font) font = other.font;
        if (other.size) size = other.size;
        if (other.color) color = other.color;
        if (other.bold) bold = other.bold;
        if (other.italic) italic = other.italic;
        if (other.underline) underline = other.underline;
        if (other.align) align = other.align;
        if (other.leading) leading = other.leading;
        if (other.letterSpacing) letterSpacing = other.letterSpacing;
    }

    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
