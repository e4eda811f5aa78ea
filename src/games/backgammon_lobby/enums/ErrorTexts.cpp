/*
 * Maps return codes to text keys by a linear search of a small constant table.
 */
#include "games/backgammon_lobby/enums/ErrorTexts.h"

namespace bglobby {

namespace {

struct Word {
    int code;
    const char* word;
};

constexpr Word kWords[] = {
    {1, "unknownSession"},        {3, "insuficientBalance"},
    {4, "unknownError"},          {5, "badParameters"},
    {6, "userIsAlreadyLoggedIn"}, {7, "invalidRequest"},
    {8, "userDoesNotExists"},     {9, "userIsNotAuthentificated"},
    {10, "unknownOperation"},     {11, "canNotJoinToTheTable"},
    {12, "impossibleAction"},     {13, "differentAccountAction"},
    {14, "differentRule"},        {15, "userBlocked"},
    {21, "tableLimitViolated"},   {22, "tableIsActive"},
    {101, "connectionOffline"},
};

}  // namespace

std::optional<QString> ErrorTexts::textsObj(int returnCode) {
    for (const Word& w : kWords) {
        // Each code stands once in the table, so the order of the entries does not matter.
        if (w.code == returnCode) return QString::fromLatin1(w.word);
    }
    return std::nullopt;
}

QString ErrorTexts::textKey(int returnCode) {
    // Must come before the lookup: 32 has no entry and would end as "words.unknownError". Code 4
    // and an unlisted code such as 2 do share that key.
    if (returnCode == TABLE_CREATION_IS_BLOCKED) return QStringLiteral("words.createTableDisabled");
    const std::optional<QString> word = textsObj(returnCode);
    return QStringLiteral("words.") + (word ? *word : QStringLiteral("unknownError"));
}

}  // namespace bglobby
