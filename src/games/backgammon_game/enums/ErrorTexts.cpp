/*
 * Maps the server's numeric return codes to text keys through a table indexed by the code itself.
 * The table is filled once, on first use, and unset entries stay empty, which textKey treats as no
 * text.
 */
#include "games/backgammon_game/enums/ErrorTexts.h"

namespace bg {

const std::array<QString, ErrorTexts::COUNT>& ErrorTexts::texts() {
    static const std::array<QString, COUNT> words = [] {
        std::array<QString, COUNT> w;
        // Codes without a line here have no word, among them 23, 25 and 34, which the header
        // names.
        w[1] = QStringLiteral("unknownSession");
        w[3] = QStringLiteral("insuficientBalance");
        w[4] = QStringLiteral("unknownError");
        w[5] = QStringLiteral("badParameters");
        w[6] = QStringLiteral("userIsAlreadyLoggedIn");
        w[7] = QStringLiteral("invalidRequest");
        w[8] = QStringLiteral("userDoesNotExists");
        w[9] = QStringLiteral("userIsNotAuthentificated");
        w[10] = QStringLiteral("unknownOperation");
        w[11] = QStringLiteral("canNotJoinToTheTable");
        w[12] = QStringLiteral("impossibleAction");
        w[13] = QStringLiteral("differentAccountAction");
        w[14] = QStringLiteral("differentRule");
        w[15] = QStringLiteral("userBlocked");
        w[22] = QStringLiteral("tableIsActive");
        w[26] = QStringLiteral("tableIsNotPresent");
        w[32] = QStringLiteral("tableIsDisabledTemporarly");
        return w;
    }();
    return words;
}

QString ErrorTexts::textKey(int returnCode) {
    // The range is tested before the lookup, so a bad code never indexes the array. Code 3 gives
    // "words.insuficientBalance"; 2, -1 and 35 give an empty text.
    if (returnCode < 0 || returnCode >= COUNT || texts()[returnCode].isEmpty()) return {};
    return QStringLiteral("words.") + texts()[returnCode];
}

}  // namespace bg
