/*
 * Builds grid rows out of server records. For a table, the texts are read first, then the series
 * length is worked out from "Type" or "Score", and last the cells are put together, each with the
 * table id as "TableId". A tournament record is not taken apart: it travels whole beside its id.
 */
#include "games/backgammon_lobby/controller/RowParser.h"

#include <QString>

#include "games/backgammon_lobby/model/Amounts.h"
#include "link/codec/JsonFields.h"

namespace bglobby {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The part of a type text from its first "(" to the first ")" after it, both included; to the
// end when no ")" follows; empty without "(".
QString parenthesised(const QString& type) {
    // For "Series(5)" open is 6 and close is 8, so mid(6, 3) gives "(5)". The search for ")"
    // starts at open, so an earlier ")" is not taken.
    const qsizetype open = type.indexOf(u'(');
    if (open < 0) return {};
    const qsizetype close = type.indexOf(u')', open);
    return close < 0 ? type.mid(open) : type.mid(open, close - open + 1);
}

// Takes the text by value, so the caller's string stays as it was. A text without the part comes
// back unchanged: "x3" gives "3", and "3" stays "3".
QString withoutFirst(QString text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0) text.remove(at, part.size());
    return text;
}

}  // namespace

link::Json RowParser::parseTableRowMob(const link::Json& record) {
    const link::Json& id = link::JsonFields::member(record, "id");
    const QString stake = link::JsonFields::text(record, "Stake");
    const QString type = link::JsonFields::text(record, "Type");
    const QString score = link::JsonFields::text(record, "Score");

    // A type ending in ")" loses its length here, so "Series(5)" and "Series(7)" share the key
    // "row.Series". Another type keeps its own word after "row.".
    const QString kind = type.endsWith(u')') ? QStringLiteral("row.Series") : QStringLiteral("row.") + type;
    const QString inParentheses = parenthesised(type);
    QString length;
    // An "x" in the score outranks the parentheses: "Series(5)" with score "0" gives "5", but with
    // score "x3" it gives "3".
    if (!inParentheses.isEmpty() && !score.contains(u'x')) {
        length = inParentheses.mid(1);
        // The check is needed because parenthesised() returns an unclosed "(5" as it stands, and a
        // plain chop would then cut the digit.
        if (length.endsWith(u')')) length.chop(1);
    } else {
        length = withoutFirst(score, QStringLiteral("x"));
    }

    link::Json row = link::Json::object();
    row["id"] = id;
    row["Player1"] = {
        {"TableId", id}, {"Player", link::JsonFields::member(record, "Player1")}, {"Stake", utf8(stake)}};
    row["Type"] = {
        {"TableId", id},
        {"Data",
         {{"variation", utf8(QStringLiteral("row.") + link::JsonFields::text(record, "Variation"))},
          {"speed", utf8(QStringLiteral("row.") + link::JsonFields::text(record, "Speed"))},
          {"terms", utf8(link::JsonFields::text(record, "Rules"))},
          {"score", utf8(length)}}}};
    // "Text" is for display, with the first "GEL" taken out before the amount is rewritten;
    // "Stake" keeps the text as received.
    row["Stake"] = {{"TableId", id},
                    {"Text", utf8(Amounts::rewrite(withoutFirst(stake, QStringLiteral("GEL"))))},
                    {"TextExtra", ""},
                    {"Stake", utf8(stake)}};
    // The brackets are added even around an empty length, which shows as "()". "Score" carries the
    // raw member, not its text form.
    row["Score"] = {{"TableId", id},
                    {"Type", utf8(kind)},
                    {"Text", utf8(QStringLiteral("(") + length + QStringLiteral(")"))},
                    {"TextExtra", utf8(kind)},
                    {"Score", link::JsonFields::member(record, "Score")}};
    row["Player2"] = {{"TableId", id}, {"Player", nullptr}, {"Stake", utf8(stake)}};
    return row;
}

link::Json RowParser::parseTournamentRow(const link::Json& record) {
    const int id = link::JsonFields::integer(link::JsonFields::member(record, "id"));
    // 0 stands for no usable id, so the caller must check for an empty object before using the
    // row.
    if (id == 0) return link::Json::object();
    return {{"id", id}, {"ALLDATA", record}};
}

}  // namespace bglobby
