#pragma once

#include <QString>

#include <vector>

#include "link/codec/Json.h"

namespace link {

// The texts of the log sender's info messages and board log.
class DiagnosticsText {
public:
    static inline const QString ARRAY = QStringLiteral("array");
    static inline const QString OBJECT = QStringLiteral("object");

    // "" gives the value as text; "array" gives "[", its array listing and " ]"; "object" gives
    // "{", its object listing and " }"; any other type gives "".
    static QString valueText(const Json& value, const QString& variableType);
    // The value as a plain text: texts as they are, numbers and booleans written out, null as
    // "null", an array as its elements joined by "," and a record as "[object Object]".
    static QString plainText(const Json& value);

    // Before each item: one blank after "{" or "[", else ", ". Records list "name:{" listing
    // " }" per member (arrays by index); other values their text. Array listings put nested
    // arrays in "[ ... ]" and list other elements as records.
    static void appendObjectListing(QString& text, const Json& value);
    static void appendArrayListing(QString& text, const Json& value);

    // One place of a virtual board: its checker count and colour (1 white, else black).
    struct BoardPlace {
        int numCheckers = 0;
        int color = 0;
    };
    // "BOARD RESET OCCURED..." when reset, "VirtualBoard:  ", then "No VirtualBoard
    // initiated!!!" without a board, or "W-i:n,.../B-i:n,..." without the last commas.
    static QString virtualBoard(bool reset, const std::vector<BoardPlace>* places);
};

}  // namespace link
