#pragma once

#include <QString>

#include <array>

namespace launcher {

// The five module names an entry's content key may name, each created by the creator that its
// module registers with the AppFactory under that name.
struct ModuleNames {
    static constexpr const char16_t* backgammonLobby = u"BackgammonLobby";
    static constexpr const char16_t* backgammonGame = u"BackgammonGame";
    static constexpr const char16_t* dominoLobby = u"DominoLobby";
    static constexpr const char16_t* dominoGame = u"DominoGame";
    static constexpr const char16_t* bura = u"Bura";

    static constexpr std::array<const char16_t*, 5> all = {backgammonLobby, backgammonGame, dominoLobby,
                                                           dominoGame, bura};

    static bool isModuleName(const QString& name) {
        for (const char16_t* known : all) {
            if (name == QStringView(known)) return true;
        }
        return false;
    }
};

}  // namespace launcher
