/*
 * Builds backgammon positions and converts them to and from the board string. The starting
 * layouts, the parser, the writer and the pip count share one numbering, in which 1 to 24 are
 * white's points for both colours, 0 is borne off and 25 the bar. Only the pip count needs each
 * colour's own view, which it gets from PointMapping.
 */
#include "backgammon/Board.h"

#include <QStringList>

#include "backgammon/PointMapping.h"

namespace sandbox::backgammon {

Board Board::start(Variant variant) {
    Board board;
    if (variant == Variant::Long) {
        board.set(Colour::White, 24, kCheckers);
        board.set(Colour::Black, 12, kCheckers);
        return board;
    }
    // Black mirrors white through 25 - point: 24, 13, 8 and 6 become 1, 12, 17 and 19, with 15
    // checkers a side.
    for (const auto& [point, count] : {std::pair{24, 2}, {13, 5}, {8, 3}, {6, 5}}) {
        board.set(Colour::White, point, count);
        board.set(Colour::Black, 25 - point, count);
    }
    return board;
}

std::optional<Board> Board::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2) return std::nullopt;
    Board board;
    for (const QString& part : parts) {
        // The shortest side is its letter and dash, as in "W-", which leaves that colour without
        // checkers.
        if (part.size() < 2 || part.at(1) != QLatin1Char('-')) return std::nullopt;
        const Colour colour = part.at(0) == QLatin1Char('W') ? Colour::White : Colour::Black;
        const QString items = part.mid(2);
        if (items.isEmpty()) continue;
        int total = 0;
        for (const QString& item : items.split(QLatin1Char(','))) {
            const QStringList pair = item.split(QLatin1Char(':'));
            bool indexOk = false;
            bool countOk = false;
            const int index = pair.value(0).toInt(&indexOk);
            const int count = pair.value(1).toInt(&countOk);
            // The range test must come before set(), which indexes the array unchecked. A missing
            // half reads as an empty string and fails toInt.
            if (pair.size() != 2 || !indexOk || !countOk || index < 0 || index > kBar || count < 0)
                return std::nullopt;
            board.set(colour, index, count);
            total += count;
        }
        if (total > kCheckers) return std::nullopt;
    }
    return board;
}

QString Board::toBoardString() const {
    auto items = [](const std::array<int, 26>& side) {
        QStringList list;
        for (int i = 0; i <= kBar; ++i)
            if (side[i] > 0) list << QStringLiteral("%1:%2").arg(i).arg(side[i]);
        return list.join(QLatin1Char(','));
    };
    return QStringLiteral("W-") + items(m_white) + QStringLiteral("/B-") + items(m_black);
}

int Board::pips(Colour colour, Variant variant) const {
    int total = 0;
    // Index 0 is left out because borne-off checkers have no way to go; a checker on the bar
    // counts 25.
    for (int i = 1; i <= 24; ++i) total += count(colour, i) * PointMapping::toLocal(colour, variant, i);
    return total + count(colour, kBar) * 25;
}

}  // namespace sandbox::backgammon
