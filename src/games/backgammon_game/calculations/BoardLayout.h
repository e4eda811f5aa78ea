#pragma once

#include <array>

#include <QStringList>

namespace bg {

// What one place holds after decoding a board alignment string.
struct PlaceContent {
    int count = 0;
    unsigned color = 0;

    bool operator==(const PlaceContent&) const = default;
};

// A decoded position: the 28 places in local numbering. The board view receives it as 28 texts,
// each the count, ":" and the colour ("0:0" for an empty place).
using BoardLayout = std::array<PlaceContent, 28>;

inline QStringList toPositionTexts(const BoardLayout& layout) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(layout.size()));
    for (const PlaceContent& p : layout) texts << QString::number(p.count) + ":" + QString::number(p.color);
    return texts;
}

}  // namespace bg
