/*
 * Checks the sounds built into the program, the Qt sound player and the fake player that other
 * tests can use in its place. Playing returns a channel id, with 0 meaning that nothing was
 * started, and the id is what volume changes and stops refer to later. The Qt player is tested
 * only for results that do not depend on an audio device, while the fake records each channel so
 * that its state can be compared exactly.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "platform/Trace.h"
#include "platform/sound/FakeSoundPlayer.h"
#include "platform/sound/QtSoundPlayer.h"
#include "support/WaitFor.h"

namespace platform {
namespace {

TEST(SoundAssetsTest, GenericSoundsAreCompiledInAsShortWavFiles) {
    for (const char* symbol : {"click", "checker", "dice", "tick", "win"}) {
        SCOPED_TRACE(symbol);
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(symbol)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        // A plain WAV header takes 44 bytes, so a larger file has something after it.
        ASSERT_GT(data.size(), 44);
        EXPECT_EQ(data.left(4), "RIFF");
        // Bytes 4 to 7 hold the size, so the format name starts at 8.
        EXPECT_EQ(data.mid(8, 4), "WAVE");
        EXPECT_LT(data.size(), 100 * 1024);  // effects, not music
    }
}

// Runs without an audio device on the test machine: nothing may crash, hang or report success
// where there is none.
TEST(QtSoundPlayerTest, PlaysStopsAndChangesVolumeWithOrWithoutAnAudioDevice) {
    TraceCapture traces;
    QtSoundPlayer player;
    EXPECT_TRUE(player.hasSound("tick"));
    EXPECT_FALSE(player.hasSound("noSuchSound"));
    // A symbol is a name, not a path, even where the path would end in a known name.
    EXPECT_FALSE(player.hasSound("../tick"));

    EXPECT_EQ(player.play("noSuchSound", 0.5), 0u);
    EXPECT_EQ(player.play("noSuchSound", 0.5), 0u);
    // Two failed attempts leave one line, so a sound that is missing does not flood the trace.
    EXPECT_EQ(traces.lines().filter("noSuchSound").size(), 1);

    const SoundChannelId first = player.play("dice", 0.5);
    const SoundChannelId second = player.play("dice", 2.0);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    player.setVolume(first, 0.1);
    // An id that belongs to no channel is ignored, as is the second stop of the same channel
    // below.
    player.setVolume(12345, 0.1);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    player.stop(first);
    EXPECT_FALSE(player.isPlaying(first));
    player.stop(first);
    // Many overlapping plays whose ids are thrown away; stopAll() has to end them without being
    // told which they are.
    for (int i = 0; i < 40; ++i) player.play("click");
    player.stopAll();
    EXPECT_FALSE(player.isPlaying(second));
    // The samples load on a Qt thread; leaving while they do would leak them.
    EXPECT_TRUE(testing_support::waitFor([&] { return !player.loadsPending(); }));
}

TEST(FakeSoundPlayerTest, InstallsItselfAndRecordsChannels) {
    SoundPlayer* const before = &soundPlayer();
    {
        FakeSoundPlayer fake;
        EXPECT_EQ(&soundPlayer(), &fake);
        // Restricts what the fake can play: "DiceSound" is not listed, so it gets 0 and is missing
        // from played().
        fake.knownSymbols = QStringList{"tick", "win"};
        const SoundChannelId tick = soundPlayer().play("tick", 0.5);
        EXPECT_EQ(soundPlayer().play("DiceSound"), 0u);
        const SoundChannelId win = soundPlayer().play("win", 1.5);
        soundPlayer().setVolume(tick, 0.25);
        EXPECT_EQ(fake.played(), QStringList({"tick", "win"}));
        EXPECT_EQ(fake.channel(tick)->volume, 0.25);
        // Asked for 1.5, but volumes are limited to 1.
        EXPECT_EQ(fake.channel(win)->volume, 1.0);
        fake.finish(tick);
        // A finished channel keeps its last volume, 0.25, and ignores the 0.9.
        soundPlayer().setVolume(tick, 0.9);
        EXPECT_EQ(fake.channel(tick)->volume, 0.25);
        soundPlayer().stopAll();
        EXPECT_FALSE(soundPlayer().isPlaying(win));
        EXPECT_EQ(fake.stopAllCount(), 1);
    }
    EXPECT_EQ(&soundPlayer(), before);
}

}  // namespace
}  // namespace platform
