/*
 * Translates moves between the steps used inside the server and two text forms. Steps use 25 for
 * the bar and 0 for borne off whatever the colour. The players' text writes these two by colour
 * and variant and is both read and written here, while the event text is only written, in
 * white-based numbers with words for bar and off.
 */
#include "backgammon/MoveText.h"

#include <QStringList>

#include "backgammon/PointMapping.h"

namespace sandbox::backgammon {
namespace {

int barText(Colour colour) {
    return colour == Colour::White ? 25 : 0;
}

// For black outside Long, bar and tray are 0 and 25, the reverse of the step values, so a number's
// meaning depends on its side of the slash.
int trayText(Colour colour, Variant variant) {
    return colour == Colour::Black && variant != Variant::Long ? 25 : 0;
}

}  // namespace

// Checks form and range only, not whether a move is legal. Empty text gives an empty list, not
// nullopt. In International, white's "25/20 6/0" and black's "0/20 6/25" both become (25,20) and
// (6,0).
std::optional<TurnPlanner::Moves> MoveText::parsePlayerText(const QString& text, Colour colour,
                                                            Variant variant) {
    TurnPlanner::Moves moves;
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.size() > kMaxTokens) return std::nullopt;
    for (const QString& token : tokens) {
        const QStringList parts = token.split(QLatin1Char('/'));
        bool fromOk = false;
        bool toOk = false;
        const int from = parts.value(0).toInt(&fromOk);
        const int to = parts.value(1).toInt(&toOk);
        if (parts.size() != 2 || !fromOk || !toOk) return std::nullopt;
        int start = 0;
        // Long has no bar entry, so a start of 0 or 25 is refused there.
        if (variant != Variant::Long && from == barText(colour)) {
            start = 25;
        } else if (from >= 1 && from <= 24) {
            start = from;
        } else {
            return std::nullopt;
        }
        int end = 0;
        if (to == trayText(colour, variant)) {
            end = 0;
        } else if (to >= 1 && to <= 24) {
            end = to;
        } else {
            return std::nullopt;
        }
        moves.emplace_back(start, end);
    }
    return moves;
}

QString MoveText::playerText(const std::vector<Step>& steps, Colour colour, Variant variant) {
    QString text;
    for (const Step& step : steps) {
        const int from = step.from == 25 ? barText(colour) : step.from;
        const int to = step.to == 0 ? trayText(colour, variant) : step.to;
        // Each move ends with a space, the last included; parsePlayerText() skips the empty part
        // this leaves.
        text += QStringLiteral("%1/%2 ").arg(from).arg(to);
    }
    return text;
}

QString MoveText::eventText(const std::vector<Step>& steps, Colour colour, Variant variant) {
    QStringList tokens;
    for (const Step& step : steps) {
        // Bar and off are tested first, as they are not points to be mapped.
        const QString from = step.from == 25
                                 ? QStringLiteral("bar")
                                 : QString::number(PointMapping::toWhiteBased(colour, variant, step.from));
        QString to = step.to == 0 ? QStringLiteral("off")
                                  : QString::number(PointMapping::toWhiteBased(colour, variant, step.to));
        if (step.hit) to += QLatin1Char('*');
        tokens << from + QLatin1Char('/') + to;
    }
    return tokens.join(QLatin1Char(' '));
}

}  // namespace sandbox::backgammon
