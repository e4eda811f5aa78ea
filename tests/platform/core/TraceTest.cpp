/*
 * Checks that secret types are kept out of the trace at compile time, and that a traced line
 * reaches both an active capture and the log file in the same "[channel] message" form.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

#include <type_traits>

#include "platform/Trace.h"

namespace {
// True only if the call compiles for a const T, so a refused type yields false instead of breaking
// the build.
template <typename T>
concept Traceable = requires(const T& v) { platform::Trace::line("x", v); };
}  // namespace

TEST(Trace, SecretsCannotBePassedToTheTrace) {
    static_assert(Traceable<QString>);
    static_assert(!Traceable<platform::SecretText>);
    static_assert(!Traceable<platform::SecretBytes>);
    static_assert(!std::is_convertible_v<platform::SecretText, QString>);
}

TEST(Trace, LinesGoToTheCaptureAndTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("trace.log");
    platform::Trace::setFile(path);
    {
        platform::TraceCapture capture;
        platform::trace("launcher", "config loaded");
        EXPECT_EQ(capture.lines(), QStringList{"[launcher] config loaded"});
    }
    platform::Trace::setFile({});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[launcher] config loaded\n"));
}
