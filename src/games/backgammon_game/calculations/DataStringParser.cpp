/*
 * Translates between the text forms of positions and moves and the local place numbering. A board
 * string passes through decode, which either yields a complete layout or reports why it was
 * refused; the layout is then turned into texts, compared with the shown board, or sent out to
 * restore it. Action strings are read token by token, and outgoing ones are built from the turn's
 * recorded moves. The static functions take colour and game type as arguments, while the instance
 * methods take them from the context, with fallbacks when there is none.
 */
#include "games/backgammon_game/calculations/DataStringParser.h"

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/enums/CheckerColors.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

constexpr int MAX_CHECKERS_PER_COLOR = 15;
constexpr int BAR_INDEX = 25;

// A whole decimal number, or nullopt for any other text. Values beyond a billion are cut there,
// which every range check refuses.
std::optional<int> wholeNumber(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) return std::nullopt;
    long long value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        // Capping at each digit keeps the product within long long, however many digits arrive,
        // and makes the later cast to int fit.
        value = std::min(value * 10 + (c.unicode() - u'0'), 1'000'000'000LL);
    }
    return static_cast<int>(negative ? -value : value);
}

// Board strings read an unreadable number as 0.
int readWhole(QStringView text) {
    return wholeNumber(text).value_or(0);
}

bool isUserBlack(unsigned userColor) {
    return userColor == CheckerColors::BLACK;
}

// Keeps reports and traces short when the text is long: the first 80 characters stay, followed by
// three dots.
QString clipped(const QString& text) {
    return text.size() > 80 ? text.left(80) + "..." : text;
}

}  // namespace

DataStringParser& DataStringParser::instance() {
    static DataStringParser parser;
    return parser;
}

// Without a context the parser reads texts as the white side, which leaves point numbers unmapped.
unsigned DataStringParser::userColor() const {
    return m_context ? m_context->userColor() : CheckerColors::WHITE;
}

unsigned DataStringParser::gameType() const {
    return m_context ? m_context->gameType() : 0;
}

// Converts a board string index to a local place. White keeps its point numbers; for a black user
// point 6 becomes 19, or in the Long game 18, as the halves swap there (13 becomes 1, 12 becomes
// 24). Indices 0 and 25 are handled before that, because the tray or bar they mean depends on
// whose checker it is.
int DataStringParser::mapBoardIndex(int index, unsigned checkerColor, unsigned userColor, unsigned gameType) {
    const bool userBlack = isUserBlack(userColor);
    // True when both are black or neither is, so the checker belongs to the user.
    const bool usersChecker = (checkerColor == CheckerColors::BLACK) == userBlack;
    if (index == 0) return usersChecker ? CheckerBoard::USER_TRAY : CheckerBoard::OPPONENT_TRAY;
    // The Long game never has checkers on a bar; should one come, it goes to its owner's bar.
    if (index == BAR_INDEX) return usersChecker ? CheckerBoard::USER_BAR : CheckerBoard::OPPONENT_BAR;
    if (!userBlack) return index;
    if (gameType == RuleEnum::LONG) return index > 12 ? index - 12 : index + 12;
    return 25 - index;
}

std::optional<BoardLayout> DataStringParser::decodeBoardAlignment(const QString& text, unsigned userColor,
                                                                  unsigned gameType, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<BoardLayout> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Checked before splitting, so an oversized text costs no further work.
    if (text.size() > MAX_TEXT_LENGTH) return fail("longer than " + QString::number(MAX_TEXT_LENGTH));
    const QStringList parts = text.split('/');
    if (parts.size() < 2) return fail("no '/' between the two colours");

    BoardLayout layout{};
    for (int p = 0; p < 2; ++p) {
        QString part = parts[p];
        // A part that does not start with W is read as black, so the letter decides the colour and
        // not the order of the two parts.
        const bool white = part.startsWith('W');
        const unsigned color = white ? CheckerColors::WHITE : CheckerColors::BLACK;
        const qsizetype prefix = part.indexOf(white ? QLatin1String("W-") : QLatin1String("B-"));
        if (prefix >= 0) part.remove(prefix, 2);
        for (const QString& item : part.split(',')) {
            const QStringList fields = item.split(':');
            // value() gives an empty string for a missing field, which reads as 0. An empty part
            // or an item without a colon thus ends up with count 0 and is passed over below.
            const int index = readWhole(fields.value(0));
            const int count = readWhole(fields.value(1));
            // The range test must precede the mapping, whose result is used as an array index.
            if (index < 0 || index > BAR_INDEX) return fail("index " + fields.value(0) + " outside 0..25");
            if (count < 0 || count > MAX_CHECKERS_PER_COLOR) {
                return fail("count " + fields.value(1) + " outside 0..15");
            }
            // An item with no checkers must not overwrite a place that an earlier item filled.
            if (count == 0) continue;
            // A later item for the same place replaces the earlier one.
            layout[mapBoardIndex(index, color, userColor, gameType)] = PlaceContent{count, color};
        }
    }
    int totals[3] = {0, 0, 0};
    // The limit on single items is not enough: 1:10,2:10 passes it twice but adds up to 20
    // checkers. Empty places have colour 0 and count 0, so they add nothing.
    for (const PlaceContent& place : layout) totals[place.color] += place.count;
    if (totals[CheckerColors::WHITE] > MAX_CHECKERS_PER_COLOR ||
        totals[CheckerColors::BLACK] > MAX_CHECKERS_PER_COLOR) {
        return fail("more than 15 checkers of one colour");
    }
    return layout;
}

// The instance methods that take a board string come through here, so a refused text is reported
// in one place and they only have to handle nullopt.
std::optional<BoardLayout> DataStringParser::decode(const QString& text) const {
    QString error;
    std::optional<BoardLayout> layout = decodeBoardAlignment(text, userColor(), gameType(), &error);
    if (!layout)
        DiagnosticsSink::reportMessage("Unusable board alignment string (" + error + "): " + clipped(text));
    return layout;
}

std::optional<QStringList> DataStringParser::docomposeBoardAlignmentString(const QString& text) const {
    const std::optional<BoardLayout> layout = decode(text);
    if (!layout) return std::nullopt;
    return toPositionTexts(*layout);
}

bool DataStringParser::matchesShownBoard(const BoardLayout& layout) const {
    if (!m_context) return false;
    for (int i = 0; i < CheckerBoard::PLACE_COUNT; ++i) {
        const int count = m_context->shownCount(i);
        // The top colour is asked for only when the place shows a checker; an empty one compares
        // as EMPTY.
        const unsigned top = count > 0 ? m_context->shownTopColor(i) : CheckerColors::EMPTY;
        if (count != layout[i].count || top != layout[i].color) return false;
    }
    return true;
}

bool DataStringParser::compareBoardAlignment(const QString& text) const {
    const std::optional<BoardLayout> layout = decode(text);
    return layout && matchesShownBoard(*layout);
}

void DataStringParser::compareBoardAlignmentAndRestore(const QString& text) const {
    const std::optional<BoardLayout> layout = decode(text);
    // An unusable text leaves the shown board as it is, and a matching one sends no notification.
    if (!layout || matchesShownBoard(*layout)) return;
    // The board view handles the notification at once, so the two reports show the virtual
    // board before and after the repair.
    DiagnosticsSink::reportVirtualBoard(true);
    platform::Facade::getInstance().sendNotification(notes::RESTORE_BOARD_STATE, toPositionTexts(*layout));
    DiagnosticsSink::reportVirtualBoard(true);
}

// Reads blank-separated tokens of the form from/to into steps, keeping their order. For a white
// user "13/8 6/off" gives 13 to 8 and 6 to 26. A bad token is traced and dropped while the others
// still count, unlike a board string, which is refused as a whole.
std::vector<DieStep> DataStringParser::decodeActions(const QString& text, unsigned userColor,
                                                     unsigned gameType, bool watchedOwnSide) {
    std::vector<DieStep> moves;
    if (text.isEmpty()) return moves;
    if (text.size() > MAX_TEXT_LENGTH) {
        platform::trace("bg", "action string refused: longer than " + QString::number(MAX_TEXT_LENGTH));
        return moves;
    }
    const bool userBlack = isUserBlack(userColor);
    const bool isLong = gameType == RuleEnum::LONG;
    auto toLocal = [&](int value) {
        // 26 is the value given to "off" below and not a point, so it must not be mirrored.
        if (!userBlack || value == CheckerBoard::OPPONENT_TRAY) return value;
        if (isLong) return value > 12 ? value - 12 : value + 12;
        // In the mirrored numbering the bar values would trade places, so they are kept; an
        // ordinary point such as 13 becomes 12.
        if (value == 0 || value == BAR_INDEX) return value;
        return 25 - value;
    };
    for (const QString& token : text.split(' ')) {
        if (token.isEmpty()) continue;  // doubled, leading or trailing blank
        const QStringList ends = token.split('/');
        std::optional<int> from;
        std::optional<int> to;
        if (ends.size() == 2) {
            from = ends[0] == QLatin1String("bar") ? std::optional<int>(0) : wholeNumber(ends[0]);
            QString toText = ends[1];
            // The hit mark carries no place number and would make the text unreadable as one, so
            // "8/3*" is read as 8 to 3.
            const qsizetype hit = toText.indexOf('*');
            if (hit >= 0) toText.remove(hit, 1);
            to = ends[1] == QLatin1String("off") ? std::optional<int>(CheckerBoard::OPPONENT_TRAY)
                                                 : wholeNumber(toText);
        }
        // Checked on the raw numbers, before toLocal; an end that could not be read is an empty
        // optional and fails here too.
        const bool fromOk = from && *from >= 0 && *from <= BAR_INDEX;
        const bool toOk = to && ((*to >= 0 && *to <= BAR_INDEX) || *to == CheckerBoard::OPPONENT_TRAY);
        if (!fromOk || !toOk) {
            platform::trace("bg", "move token skipped: " + clipped(token));
            continue;
        }
        DieStep step{toLocal(*from), toLocal(*to)};
        // The words "bar" and "off" were read as the opponent's places 0 and 26. When the watched
        // side is the user's own, they become 25 and 27, so "bar/20" starts from 25 for white.
        if (watchedOwnSide) {
            if (step.startingIndex == CheckerBoard::OPPONENT_BAR) step.startingIndex = CheckerBoard::USER_BAR;
            if (step.endingIndex == CheckerBoard::OPPONENT_TRAY) step.endingIndex = CheckerBoard::USER_TRAY;
        }
        moves.push_back(step);
    }
    return moves;
}

std::vector<DieStep> DataStringParser::decomposeActionString(const QString& text) const {
    // Both conditions are needed: the viewer is watching, and the side now moving is the one shown
    // as the user's.
    const bool watchedOwnSide = m_context && m_context->isWatching() && m_context->isCurrentForViewer();
    return decodeActions(text, userColor(), gameType(), watchedOwnSide);
}

// Writes the steps as from/to tokens. Either bar becomes the one bar number and either tray the
// one tray number, so the text does not tell whose they are. For white, 13 to 8 and 8 to 27 give
// "13/8 8/0 ", including the blank at the end; no steps give an empty text.
QString DataStringParser::encodeSteps(const std::vector<DieStep>& steps, unsigned userColor,
                                      unsigned gameType) {
    const bool userBlack = isUserBlack(userColor);
    const QString bar = userBlack ? "0" : "25";
    const QString tray = gameType == RuleEnum::LONG ? "0" : (userBlack ? "25" : "0");
    QString text;
    for (const DieStep& step : steps) {
        const int from = step.startingIndex;
        const int to = step.endingIndex;
        text += (from == CheckerBoard::USER_BAR || from == CheckerBoard::OPPONENT_BAR)
                    ? bar
                    : QString::number(from);
        text += '/';
        text +=
            (to == CheckerBoard::USER_TRAY || to == CheckerBoard::OPPONENT_TRAY) ? tray : QString::number(to);
        text += ' ';
    }
    return text;
}

QString DataStringParser::composeActionString() const {
    const CalculatorOfShortcutMoves& calculator = CalculatorOfShortcutMoves::instance();
    // The turn state is the one attached to the calculator, not the parser's context; with none
    // attached, the text is empty.
    const ITurnState* turn = calculator.turnState();
    if (!turn) return {};
    // The steps as each move was cut when it was made: the path the checker took. Cutting again
    // on the final board could name another order of a sum's dice, through a point the move
    // never touched.
    std::vector<DieStep> steps;
    for (const MoveRecord& move : turn->movesForUndo()) {
        // A record without stored steps is cut now. Passing true matters because the dice may
        // already be marked as played, and a sum would otherwise stay one step.
        const std::vector<DieStep> cut = move.steps.empty()
                                             ? calculator.cutIntoMoves(move.startingIndex, move.endingIndex, true)
                                             : move.steps;
        steps.insert(steps.end(), cut.begin(), cut.end());
    }
    return encodeSteps(steps, userColor(), gameType());
}

}  // namespace bg
