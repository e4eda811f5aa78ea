#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

#include "link/utils/ModuleId.h"
#include "link/utils/SoundEffect.h"

namespace link {

// A module's sound set: every effect made once, in the module's order, from its sound symbol.
// When one cannot be made, it and the rest stay empty (the ones before stay), and the error goes
// to the trace and to the module's diagnostics reporter. Only the backgammon and domino games
// have sounds; the other modules' sets are empty.
class Sounds {
public:
    // message, stack, place: the module's diagnostics sender takes these.
    using ErrorReporter =
        std::function<void(const QString& message, const QString& stack, const QString& place)>;

    // The symbols a module's set makes, in order.
    static QStringList symbolsOf(ModuleId module);
    // Where creation errors are reported; set it before the first instance() of that module.
    static void setErrorReporter(ModuleId module, ErrorReporter reporter);
    // The module's set, made on first use.
    static Sounds& instance(ModuleId module);

    Sounds(const QStringList& symbols, ErrorReporter reporter);
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // The effect of a symbol; empty when the set has none or its creation failed.
    const SoundEffect& effect(const QString& symbol) const;

    // Backgammon game.
    const SoundEffect& rollSound() const { return effect(QStringLiteral("DiceSound")); }
    const SoundEffect& timerEndsSound() const { return effect(QStringLiteral("Beep")); }
    const SoundEffect& incommingSound() const { return effect(QStringLiteral("IncommingSound")); }
    const SoundEffect& wonSound() const { return effect(QStringLiteral("SoundOfWon")); }
    const SoundEffect& lostSound() const { return effect(QStringLiteral("SoundOfLost")); }
    // Domino game.
    const SoundEffect& gameRequestSound() const { return effect(QStringLiteral("Sound_GameRequest")); }
    const SoundEffect& moveSound() const { return effect(QStringLiteral("Sound_Move")); }
    const SoundEffect& clickMarketSound() const { return effect(QStringLiteral("Sound_ClickMarket")); }
    const SoundEffect& activateMarketSound() const { return effect(QStringLiteral("Sound_ActivateMarket")); }
    const SoundEffect& turnSound() const { return effect(QStringLiteral("Sound_Turn")); }
    const SoundEffect& setMarketSound() const { return effect(QStringLiteral("Sound_SetMarket")); }
    const SoundEffect& changeTurnSound() const { return effect(QStringLiteral("Sound_ChangeTurn")); }

    // The timer-ends beep sounds on a tick of the player's own clock when the seconds left, read
    // before the tick counts down, are this many or fewer.
    static constexpr int kTimerEndsSeconds = 5;
    static bool isTimerEndsTick(int secondsLeftBeforeTick) {
        return secondsLeftBeforeTick <= kTimerEndsSeconds;
    }

private:
    std::map<QString, SoundEffect> m_effects;
};

}  // namespace link
