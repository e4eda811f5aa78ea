/*
 * Turns JSON values and board states into single-line log texts. valueText picks the form and
 * writes the outer brackets, while the two listing methods recurse and append to one shared
 * string. That string's last character is the only state that tells appendSeparator whether an
 * item is the first in its bracket.
 */
#include "link/diagnostics/DiagnosticsText.h"

#include <QStringList>

namespace link {
namespace {

void appendSeparator(QString& text) {
    text += (text.endsWith(QLatin1Char('{')) || text.endsWith(QLatin1Char('['))) ? QStringLiteral(" ")
                                                                                 : QStringLiteral(", ");
}

}  // namespace

QString DiagnosticsText::plainText(const Json& value) {
    switch (value.type()) {
        // Handled apart from the default case because dump() would put quotes and escapes around
        // the text.
        case Json::value_t::string:
            return QString::fromStdString(value.get<std::string>());
        case Json::value_t::null:
            return QStringLiteral("null");
        case Json::value_t::object:
            return QStringLiteral("[object Object]");
        case Json::value_t::array: {
            QStringList parts;
            // Null elements become empty text and nested arrays lose their brackets:
            // [1,null,[2,3]] gives "1,,2,3".
            for (const Json& element : value) parts << (element.is_null() ? QString() : plainText(element));
            return parts.join(QLatin1Char(','));
        }
        default:
            return QString::fromStdString(value.dump());
    }
}

// Each member's value is listed inside its own braces, so scalars are wrapped too: {"a":1,"b":2}
// passed through valueText as "object" gives "{ a:{ 1 }, b:{ 2 } }". Empty records and empty
// arrays take the last branch, which ends the recursion with their plain text.
void DiagnosticsText::appendObjectListing(QString& text, const Json& value) {
    if (value.is_object() && !value.empty()) {
        for (const auto& [name, member] : value.items()) {
            appendSeparator(text);
            text += QString::fromStdString(name) + QStringLiteral(":{");
            appendObjectListing(text, member);
            text += QStringLiteral(" }");
        }
    } else if (value.is_array() && !value.empty()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            appendSeparator(text);
            text += QString::number(i) + QStringLiteral(":{");
            appendObjectListing(text, value[i]);
            text += QStringLiteral(" }");
        }
    } else {
        appendSeparator(text);
        text += plainText(value);
    }
}

// Only nested arrays recurse here; other elements go to the object listing, which adds its own
// separator. [1,[2,3]] passed through valueText as "array" gives "[ 1, [ 2, 3 ] ]". A value that
// is not an array adds nothing.
void DiagnosticsText::appendArrayListing(QString& text, const Json& value) {
    if (!value.is_array()) return;
    for (const Json& element : value) {
        if (element.is_array()) {
            appendSeparator(text);
            text += QLatin1Char('[');
            appendArrayListing(text, element);
            text += QStringLiteral(" ]");
        } else {
            appendObjectListing(text, element);
        }
    }
}

QString DiagnosticsText::valueText(const Json& value, const QString& variableType) {
    if (variableType.isEmpty()) return plainText(value);
    QString text;
    if (variableType == ARRAY) {
        text = QStringLiteral("[");
        appendArrayListing(text, value);
        text += QStringLiteral(" ]");
    } else if (variableType == OBJECT) {
        text = QStringLiteral("{");
        appendObjectListing(text, value);
        text += QStringLiteral(" }");
    }
    return text;
}

QString DiagnosticsText::virtualBoard(bool reset, const std::vector<BoardPlace>* places) {
    QString text = reset ? QStringLiteral("BOARD RESET OCCURED...") : QString();
    text += QStringLiteral("VirtualBoard:  ");
    if (!places) return text + QStringLiteral("No VirtualBoard initiated!!!");
    QString white = QStringLiteral("W-");
    QString black = QStringLiteral("B-");
    // Indexes from 28 up are ignored, and places without checkers are left out. Two checkers of
    // color 1 at index 0 and three of color 0 at index 5 end as "W-0:2/B-5:3".
    for (std::size_t i = 0; i < places->size() && i < 28; ++i) {
        const BoardPlace& place = (*places)[i];
        if (place.numCheckers <= 0) continue;
        (place.color == 1 ? white : black) += QStringLiteral("%1:%2,").arg(i).arg(place.numCheckers);
    }
    white.chop(1);
    black.chop(1);
    return text + white + QLatin1Char('/') + black;
}

}  // namespace link
