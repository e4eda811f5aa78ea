/*
 * Plays effects through an SChannel into a fake player and reads volumes and play state back from
 * there. The channel remembers the last sound it started, and volume changes, muting and stopping
 * act on that one while earlier sounds play on. Time comes from a manual clock, so fades and timer
 * ticks happen only as a test advances it.
 */
#include "link/utils/SChannel.h"

#include <gtest/gtest.h>

#include "link/utils/SoundEffect.h"
#include "link/utils/Sounds.h"
#include "link/utils/Timer.h"
#include "platform/sound/FakeSoundPlayer.h"
#include "platform/tween/Tweens.h"
#include "support/ManualClock.h"

namespace {

using link::SChannel;
using link::SoundEffect;
using platform::FakeSoundPlayer;

class SChannelTest : public ::testing::Test {
protected:
    // Needs the id of a sound the player has started, since the channel found is read without a
    // check.
    double volumeOf(platform::SoundChannelId id) const { return player.channel(id)->volume; }

    // Clock and player are declared before the channel, so they exist when it is built and outlive
    // it.
    testing_support::ManualClock clock;
    FakeSoundPlayer player;
    SChannel channel;
    const SoundEffect dice{QStringLiteral("DiceSound")};
    const SoundEffect beep{QStringLiteral("Beep")};
};

TEST_F(SChannelTest, PlaysAtTheStoredVolumeAndOverlaps) {
    channel.playSound(dice);
    const platform::SoundChannelId first = channel.currentChannel();
    EXPECT_DOUBLE_EQ(volumeOf(first), 0.5);
    channel.updateVolume(0.8);  // applies to the current channel only
    channel.playSound(beep);
    const platform::SoundChannelId second = channel.currentChannel();
    EXPECT_NE(first, second);
    EXPECT_TRUE(player.isPlaying(first));  // the first one sounds on, its volume not set again
    EXPECT_DOUBLE_EQ(volumeOf(first), 0.8);
    EXPECT_DOUBLE_EQ(volumeOf(second), 0.8);
    EXPECT_EQ(player.played(), (QStringList{"DiceSound", "Beep"}));
}

TEST_F(SChannelTest, SoundOffStartsNothingAndSilencesTheLastEffect) {
    channel.playSound(dice);
    const platform::SoundChannelId last = channel.currentChannel();
    channel.toggleVolume();
    EXPECT_FALSE(channel.soundEnabled());
    EXPECT_DOUBLE_EQ(volumeOf(last), 0);
    // While sound is off the new volume is only stored: the last effect stays at 0, and 0.7
    // reaches it when sound is switched on again.
    channel.updateVolume(0.7);
    channel.playSound(beep);
    EXPECT_EQ(player.played(), QStringList{"DiceSound"});
    // The beep was not started, so the current channel is still that of the dice, the one to be
    // restored later.
    EXPECT_EQ(channel.currentChannel(), last);
    EXPECT_DOUBLE_EQ(volumeOf(last), 0);
    channel.toggleVolume2(true);
    EXPECT_DOUBLE_EQ(volumeOf(last), 0.7);
}

// An effect without a sound must not replace the current channel, or later volume changes and
// stops would miss the dice.
TEST_F(SChannelTest, EmptyEffectDoesNothing) {
    channel.playSound(dice);
    const platform::SoundChannelId last = channel.currentChannel();
    channel.updateVolume(0.3);
    channel.playSound(SoundEffect());
    EXPECT_EQ(channel.currentChannel(), last);
    EXPECT_EQ(player.played().size(), 1);
}

TEST_F(SChannelTest, StopSoundStopsTheCurrentChannel) {
    channel.playSound(dice);
    channel.playSound(beep);
    channel.stopSound();
    EXPECT_FALSE(player.isPlaying(channel.currentChannel()));
    // The player numbers its channels consecutively, so one less than the current id is the dice,
    // which the stop must leave playing.
    EXPECT_TRUE(player.isPlaying(channel.currentChannel() - 1));
}

TEST_F(SChannelTest, FadeOfTwoSecondsWaitsThenTweensToATenth) {
    channel.playSound(dice, 2);
    const platform::SoundChannelId id = channel.currentChannel();
    EXPECT_DOUBLE_EQ(volumeOf(id), 1.0);  // the stored volume is not applied
    clock.advance(1550);
    EXPECT_DOUBLE_EQ(volumeOf(id), 1.0);
    clock.advance(150);  // 1.7 s: the 1.8 s tween began at 1.6 s
    EXPECT_LT(volumeOf(id), 1.0);
    EXPECT_GT(volumeOf(id), 0.1);
    clock.advance(1750);  // 3.45 s: past 1.6 + 1.8
    EXPECT_DOUBLE_EQ(volumeOf(id), 0.1);
}

// A fade of 0.3 seconds has no waiting phase: the volume is already falling after 100 ms, and by
// 1900 ms it rests at 0.1.
TEST_F(SChannelTest, ShortFadeStartsItsTweenAtOnce) {
    channel.playSound(dice, 0.3);
    const platform::SoundChannelId id = channel.currentChannel();
    clock.advance(100);
    EXPECT_LT(volumeOf(id), 1.0);
    clock.advance(1800);
    EXPECT_DOUBLE_EQ(volumeOf(id), 0.1);
}

// The second fade starts while the first is still under way and makes the beep the current
// channel. Both must reach 0.1, so a fade stays with the channel it began on.
TEST_F(SChannelTest, FadesOfTwoChannelsRunApart) {
    channel.playSound(dice, 1);
    const platform::SoundChannelId first = channel.currentChannel();
    clock.advance(100);
    channel.playSound(beep, 1);
    clock.advance(3000);
    EXPECT_DOUBLE_EQ(volumeOf(first), 0.1);
    EXPECT_DOUBLE_EQ(volumeOf(channel.currentChannel()), 0.1);
}

// The own move clock counts down once a second; the beep sounds on each tick that finds 5 or
// fewer seconds left, and on every further tick while the clock stands at 0.
TEST_F(SChannelTest, BeepScheduleOfTheLastFiveSeconds) {
    link::Sounds sounds(link::Sounds::symbolsOf(link::ModuleId::BackgammonGame), {});
    link::Timer clockTimer(1000);
    int secondsLeft = 8;
    QList<int> beepedAt;
    clockTimer.addEventListener(link::Timer::TIMER, this, [&](platform::Event&) {
        // Tested before the count goes down, so ten ticks find 8, 7, 6, 5, 4, 3, 2, 1, 0 and 0,
        // and the last seven beep.
        if (link::Sounds::isTimerEndsTick(secondsLeft)) {
            channel.playSound(sounds.timerEndsSound());
            beepedAt << secondsLeft;
        }
        // Held at 0 instead of going negative, which is why the tenth tick finds 0 a second time.
        secondsLeft = std::max(0, secondsLeft - 1);
    });
    clockTimer.start();
    // Stops 400 ms after the tenth tick, well away from the eleventh, so the number of ticks is
    // not in doubt.
    clock.advance(10'400);  // ten ticks
    EXPECT_EQ(beepedAt, (QList<int>{5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(player.played(), QStringList(7, QStringLiteral("Beep")));
}

}  // namespace
