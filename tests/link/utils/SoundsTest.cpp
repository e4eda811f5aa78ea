/*
 * Checks which sound effects a game gets from its module's symbol list, and what happens when one
 * of them can't be made. Each Sounds object is built from symbolsOf(module) and a report callback,
 * and its accessors then hand out effects that are either filled or empty. Effects are made in
 * order and the first failure ends the making, so the order decides which sounds survive. The last
 * test asks the real player whether it has each listed symbol.
 */
#include "link/utils/Sounds.h"

#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "platform/sound/FakeSoundPlayer.h"
#include "platform/sound/QtSoundPlayer.h"

namespace {

using link::ModuleId;
using link::Sounds;

TEST(Sounds, EachGameMakesItsEffectsFromItsSymbols) {
    platform::FakeSoundPlayer player;
    Sounds backgammon(Sounds::symbolsOf(ModuleId::BackgammonGame), {});
    EXPECT_EQ(backgammon.rollSound().symbol(), QStringLiteral("DiceSound"));
    EXPECT_EQ(backgammon.timerEndsSound().symbol(), QStringLiteral("Beep"));
    EXPECT_EQ(backgammon.incommingSound().symbol(), QStringLiteral("IncommingSound"));
    EXPECT_EQ(backgammon.wonSound().symbol(), QStringLiteral("SoundOfWon"));
    EXPECT_EQ(backgammon.lostSound().symbol(), QStringLiteral("SoundOfLost"));
    // An effect the game has no symbol for is still reachable through its accessor and is simply
    // empty, so callers test isEmpty() instead of a null.
    EXPECT_TRUE(backgammon.moveSound().isEmpty());

    Sounds domino(Sounds::symbolsOf(ModuleId::DominoGame), {});
    // Pointers, because an initializer list can't hold references; the effects stay owned by
    // domino.
    for (const link::SoundEffect* effect :
         {&domino.gameRequestSound(), &domino.moveSound(), &domino.clickMarketSound(),
          &domino.activateMarketSound(), &domino.turnSound(), &domino.setMarketSound(),
          &domino.changeTurnSound()})
        EXPECT_FALSE(effect->isEmpty());
    EXPECT_TRUE(domino.rollSound().isEmpty());
    // A module without sounds yields an empty list.
    EXPECT_TRUE(Sounds::symbolsOf(ModuleId::Bura).isEmpty());
}

TEST(Sounds, FailedEffectEmptiesItAndTheRestAndIsReported) {
    platform::FakeSoundPlayer player;
    // SoundOfLost is the one backgammon symbol left out. Beep and IncommingSound are known here,
    // so their effects can be empty below only because they come after the failure.
    player.knownSymbols = QStringList{"DiceSound", "SoundOfWon", "Beep", "IncommingSound"};
    QStringList reports;
    platform::TraceCapture trace;
    Sounds sounds(
        Sounds::symbolsOf(ModuleId::BackgammonGame),
        [&](const QString& message, const QString&, const QString& place) { reports << place << message; });
    EXPECT_FALSE(sounds.rollSound().isEmpty());
    EXPECT_FALSE(sounds.wonSound().isEmpty());
    EXPECT_TRUE(sounds.lostSound().isEmpty());
    EXPECT_TRUE(sounds.timerEndsSound().isEmpty());  // made after the failed one: empty too
    EXPECT_TRUE(sounds.incommingSound().isEmpty());
    // One report appends two entries, place then message, so a size of 2 means exactly one report:
    // the effects skipped after the failure are not reported themselves.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0], QStringLiteral("Sounds 37"));
    EXPECT_TRUE(reports[1].contains(QStringLiteral("SoundOfLost")));
    EXPECT_TRUE(trace.contains(QStringLiteral("SoundOfLost")));
}

TEST(Sounds, EveryModuleSymbolIsShipped) {
    // The real player knows the compiled-in WAVs.
    const platform::QtSoundPlayer real;
    // The other tests run on a fake player, so a symbol with no WAV behind it would show up only
    // here.
    for (const ModuleId module : {ModuleId::BackgammonGame, ModuleId::DominoGame})
        for (const QString& symbol : Sounds::symbolsOf(module))
            EXPECT_TRUE(real.hasSound(symbol)) << symbol.toStdString();
}

}  // namespace
