#pragma once

#include <QString>

#include <optional>

namespace bglobby {

// Return codes of the lobby protocol and the text-key word of each. A reply whose return code
// is not 0 is an error; the player sees the key that textKey gives.
class ErrorTexts {
public:
    static constexpr int INSUFICIENT_BALANCE = 3;
    static constexpr int USER_ALREADY_LOGGED_IN = 6;
    static constexpr int USER_DOESNOT_EXISTS = 8;
    static constexpr int USER_BLOCKED = 15;
    static constexpr int TABLE_CREATION_IS_BLOCKED = 32;
    // Not a server code: the word shown when a connection drops.
    static constexpr int CONNECTION_OFFLINE = 101;

    // The word of a return code; nullopt for codes without one (32 included).
    static std::optional<QString> textsObj(int returnCode);

    // The key shown for an error reply: "words.createTableDisabled" for 32, "words." + the word
    // for a listed code, "words.unknownError" for any other. Not meant for 0, which is no error.
    static QString textKey(int returnCode);
};

}  // namespace bglobby
