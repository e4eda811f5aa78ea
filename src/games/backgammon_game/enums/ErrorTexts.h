#pragma once

#include <QString>

#include <array>

namespace bg {

// The server's return codes that the session treats by name, and the text-key word of every
// return code 0 to 34 ("" where the code has no text). The shown key is "words." + the word.
class ErrorTexts {
public:
    static constexpr int INSUFICIENT_BALANCE = 3;
    static constexpr int USER_IS_ALREADY_LOGGED_IN = 6;
    static constexpr int TABLE_IS_ACTIVE = 22;
    static constexpr int JOIN_FORGE_ERROR = 23;
    static constexpr int RESEND_JOIN_ERROR = 25;
    static constexpr int TABLE_IS_NOT_PRESENT = 26;
    static constexpr int TABLE_CREATION_IS_DISABLED = 32;
    static constexpr int OPPONENT_IS_DISCONNECTED = 34;

    static constexpr int COUNT = 35;
    static const std::array<QString, COUNT>& texts();

    // "words." + the word; "" for a code without a word or outside 0..34.
    static QString textKey(int returnCode);
};

}  // namespace bg
