/*
 * Exercises the process-wide debug sink through its switches, its trace and file outputs, and its
 * request and response filters. DebugOut is a singleton, so a setting made by one test would carry
 * into the next if the fixture's destructor did not reset it. Results are read from a trace
 * capture or from a log in a temporary directory.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "link/realtime/DebugOut.h"
#include "platform/Trace.h"
#include "support/ManualClock.h"

using link::DebugOut;

namespace {

class DebugOutTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the channel lets go of the log before its
    // directory is removed.
    ~DebugOutTest() override {
        out.setChannelFile(QString());
        out.setUseTrace(false);
        out.setDebugLevel(true, true, true);
    }
    QString readLog() {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    DebugOut& out = DebugOut::getInstance();
    QTemporaryDir dir;
    // Needs dir to be declared earlier, since members are initialised in declaration order.
    QString path = dir.filePath(QStringLiteral("link-debug.log"));
    platform::TraceCapture trace;
};

}  // namespace

TEST_F(DebugOutTest, DeliversNothingUntilASettingTurnsItOn) {
    EXPECT_FALSE(out.isActive());
    out.debug(QStringLiteral("quiet"));
    EXPECT_FALSE(trace.contains("quiet"));
}

TEST_F(DebugOutTest, UseTraceWritesTheBareLine) {
    out.setUseTrace(true);
    EXPECT_TRUE(out.getUseTrace());
    out.debug(QStringLiteral("hello"));
    EXPECT_TRUE(trace.lines().contains(QStringLiteral("[link] hello")));
}

TEST_F(DebugOutTest, ChannelFileGetsLinesStampedByTheProcessClock) {
    const qint64 wallStart = 1'767'225'600'000;
    testing_support::ManualClock clock(wallStart);
    clock.advance(90'500);
    out.setChannelFile(path);
    out.debug(QStringLiteral("to the log"));
    // The 90'500 ms show up twice: added to the wall start in the date, and bare in the brackets.
    const QString stamp = QDateTime::fromMSecsSinceEpoch(wallStart + 90'500).toString();
    EXPECT_EQ(readLog(), QStringLiteral("to the log\n[at %1(90500)]\n").arg(stamp));
    EXPECT_FALSE(trace.contains("to the log"));
}

TEST_F(DebugOutTest, LevelsAndFilters) {
    out.setChannelFile(path);
    // Turning off the third level silences debug(), while requests and responses still pass.
    out.setDebugLevel(true, true, false);
    out.debug(QStringLiteral("developer line"));
    out.debugRequest(QStringLiteral("GetEvents request"));
    out.debugRequest(QStringLiteral("Login request"));
    // A GetEvents response is dropped when its events element is empty and logged when it has
    // content.
    out.debugResponse(QStringLiteral("GetEvents <events/>"));
    out.debugResponse(QStringLiteral("GetEvents <events><e/></events>"));
    const QString log = readLog();
    EXPECT_FALSE(log.contains("developer line"));
    EXPECT_FALSE(log.contains("GetEvents request"));
    EXPECT_TRUE(log.contains("showRequest Login request"));
    EXPECT_FALSE(log.contains("<events/>"));
    EXPECT_TRUE(log.contains("<e/>"));
}

TEST_F(DebugOutTest, UnwritableChannelCostsOnlyTheLine) {
    // The parent directories do not exist, so the open fails; debug() still returns normally.
    out.setChannelFile(dir.filePath(QStringLiteral("missing/dir/log")));
    out.debug(QStringLiteral("lost"));
    EXPECT_FALSE(out.isActive());
}

TEST_F(DebugOutTest, DebugEventListsEachProperty) {
    out.setUseTrace(true);
    out.debugEvent({{QStringLiteral("type"), QStringLiteral("close")}});
    EXPECT_TRUE(trace.contains("Quillet received an event, eventObj contains:"));
    EXPECT_TRUE(trace.contains("type: close"));
}
