/*
 * Builds a module's sound effects on first request and answers lookups by symbol. instance()
 * passes the module's symbol list and a copy of its stored reporter to the constructor, then keeps
 * the set in a static slot. A reporter stored after that no longer reaches the set. The
 * constructor asks the sound player about each symbol in turn, and effect() gives an empty effect
 * for whatever was not added.
 */
#include "link/utils/Sounds.h"

#include <array>
#include <memory>

#include "platform/Trace.h"
#include "platform/sound/SoundPlayer.h"

namespace link {

namespace {

// The place the modules' diagnostics name for a failed sound set.
const QString kPlace = QStringLiteral("Sounds 37");

// A slot that was never set holds an empty function, which the constructor tests for before
// calling.
std::array<Sounds::ErrorReporter, kModuleCount> g_reporters;

}  // namespace

QStringList Sounds::symbolsOf(ModuleId module) {
    switch (module) {
        case ModuleId::BackgammonGame:
            return {"DiceSound", "SoundOfWon", "SoundOfLost", "Beep", "IncommingSound"};
        case ModuleId::DominoGame:
            // The order decides what a failure costs: without Sound_Move, Sound_Turn and
            // Sound_SetMarket still play, while Sound_Move and the four after it stay empty.
            return {"Sound_Turn",        "Sound_SetMarket",  "Sound_Move",          "Sound_GameRequest",
                    "Sound_ClickMarket", "Sound_ChangeTurn", "Sound_ActivateMarket"};
        case ModuleId::BackgammonLobby:
        case ModuleId::DominoLobby:
        case ModuleId::Bura:
            break;
    }
    return {};
}

void Sounds::setErrorReporter(ModuleId module, ErrorReporter reporter) {
    g_reporters[static_cast<size_t>(moduleIndex(module))] = std::move(reporter);
}

Sounds& Sounds::instance(ModuleId module) {
    static std::array<std::unique_ptr<Sounds>, kModuleCount> sets;
    auto& set = sets[static_cast<size_t>(moduleIndex(module))];
    if (!set)
        set = std::make_unique<Sounds>(symbolsOf(module),
                                       g_reporters[static_cast<size_t>(moduleIndex(module))]);
    return *set;
}

Sounds::Sounds(const QStringList& symbols, ErrorReporter reporter) {
    for (const QString& symbol : symbols) {
        if (!platform::soundPlayer().hasSound(symbol)) {
            const QString message =
                QStringLiteral("sound symbol %1 cannot be made; it and the sounds after it stay silent")
                    .arg(symbol);
            platform::trace("sounds", message);
            if (reporter) reporter(message, QStringLiteral("Sounds::Sounds"), kPlace);
            return;
        }
        m_effects.emplace(symbol, SoundEffect(symbol));
    }
}

const SoundEffect& Sounds::effect(const QString& symbol) const {
    // Static because a reference to it is returned and must outlive the call.
    static const SoundEffect empty;
    const auto it = m_effects.find(symbol);
    return it == m_effects.end() ? empty : it->second;
}

}  // namespace link
