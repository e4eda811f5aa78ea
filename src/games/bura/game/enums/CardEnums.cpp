/*
 * Translates between ids and codes through one table whose position gives the id: an id is a
 * direct index, a code a linear search. Scores come from a second table of rank endings. Bad input
 * gives "-" or 0 and no error, so callers must test for those values.
 */
#include "games/bura/game/enums/CardEnums.h"

#include <array>

namespace bura {

namespace {

// Indexed by id - 1.
constexpr std::array<const char*, CardEnums::deckSize> kCodes{
    "C06", "C07", "C08", "C09", "H06", "H07", "H08", "H09", "S06", "S07", "S08", "S09",
    "D06", "D07", "D08", "D09", "C10", "C0J", "C0Q", "C0K", "C0A", "D10", "D0J", "D0Q",
    "D0K", "D0A", "H10", "H0J", "H0Q", "H0K", "H0A", "S10", "S0J", "S0Q", "S0K", "S0A"};

// Rank endings in score order: six 1 ... ace 9.
constexpr std::array<const char*, 9> kRanks{"06", "07", "08", "09", "0J", "0Q", "0K", "10", "0A"};

}  // namespace

QString CardEnums::getCardString(int id) {
    if (id < 1 || id > deckSize) return QStringLiteral("-");
    // Id 17 reads index 16, which is "C10".
    return QString::fromLatin1(kCodes[id - 1]);
}

int CardEnums::getCardID(const QString& code) {
    if (code.size() != 3) return 0;
    for (int i = 0; i < deckSize; ++i) {
        if (code == QLatin1String(kCodes[i])) return i + 1;
    }
    return 0;
}

int CardEnums::getCardScore(const QString& code) {
    // Without this check a text such as "X06" would score 1 by its ending.
    if (getCardID(code) == 0) return 0;
    const QStringView rank = QStringView(code).mid(1);
    for (int i = 0; i < static_cast<int>(kRanks.size()); ++i) {
        // For "H10" the ending "10" is at index 7, so the score is 8.
        if (rank == QLatin1String(kRanks[i])) return i + 1;
    }
    return 0;
}

QStringList CardEnums::getCardStrings(const QList<int>& ids) {
    QStringList codes;
    codes.reserve(ids.size());
    for (int id : ids) codes.append(getCardString(id));
    return codes;
}

QList<int> CardEnums::getCardIDs(const QStringList& codes) {
    QList<int> ids;
    for (const QString& code : codes) {
        // An id of 0 means no match and drops the text.
        if (const int id = getCardID(code)) ids.append(id);
    }
    return ids;
}

}  // namespace bura
