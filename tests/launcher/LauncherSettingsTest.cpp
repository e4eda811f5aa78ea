/*
 * Checks how launcher settings are put together from an ini file, the process environment and the
 * command line, and how the server document address is formed from the host. load() gives an empty
 * optional on bad input and puts the reason in error, so the success cases print that text when
 * they fail. Settings files are written to a temporary directory that belongs to one test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "launcher/LauncherSettings.h"

namespace {

using launcher::LauncherSettings;

class LauncherSettingsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }
    QString writeFile(const QByteArray& content) {
        const QString path = directory.filePath("launcher.ini");
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The local QFile closes on return, so the content is flushed before
        // load() reads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QTemporaryDir directory;
};

TEST_F(LauncherSettingsTest, ReadsTheFileNamedByTheEnvironment) {
    const QString path = writeFile(
        "[launcher]\ncontentServerHost=content.local:8443\ncaBundle=certs/ca.pem\n"
        "appStorageDir=/var/lib/launcher\nserverRetryPauseMs=2000\n");
    QProcessEnvironment environment;
    environment.insert("LAUNCHER_SETTINGS", path);
    QString error;
    const auto settings = LauncherSettings::load({"user=a/session=b"}, environment, &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();
    EXPECT_EQ(settings->contentServerHost, QStringLiteral("content.local:8443"));
    // A relative path counts from the settings file's directory, not from the working directory.
    EXPECT_EQ(settings->caBundle, QDir(directory.path()).absoluteFilePath("certs/ca.pem"));
    EXPECT_EQ(settings->appStorageDir, QStringLiteral("/var/lib/launcher"));
    EXPECT_EQ(settings->serverRetryPauseMs, 2000);
    // Absent from the file, so this is the default.
    EXPECT_EQ(settings->downloadTimeoutMs, 30000);
    EXPECT_EQ(settings->invokeArguments, QStringList({"user=a/session=b"}));
    EXPECT_EQ(settings->serverDocumentUrl(),
              QUrl("https://content.local:8443/promotions/MOBILE_PROD/apps3.properties"));
}

// Both sources name a host and cli.host is kept. Once each option has taken its value, the
// leftover x=1 becomes an invoke argument.
TEST_F(LauncherSettingsTest, CommandLineWinsOverTheFile) {
    const QString path = writeFile("[launcher]\ncontentServerHost=file.host\n");
    QString error;
    const auto settings = LauncherSettings::load(
        {"--settings", path, "--content-server", "cli.host", "--app-storage", "/tmp/store", "x=1"},
        QProcessEnvironment(), &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();
    EXPECT_EQ(settings->contentServerHost, QStringLiteral("cli.host"));
    EXPECT_EQ(settings->appStorageDir, QStringLiteral("/tmp/store"));
    EXPECT_EQ(settings->invokeArguments, QStringList({"x=1"}));
}

TEST_F(LauncherSettingsTest, RefusesBadInput) {
    QString error;
    // The option is the last argument, so no value follows it.
    EXPECT_FALSE(LauncherSettings::load({"--ca-bundle"}, QProcessEnvironment(), &error).has_value());
    EXPECT_TRUE(error.contains("needs a value"));
    // A settings file that was asked for but does not exist is an error, not a reason to fall back
    // to defaults.
    EXPECT_FALSE(LauncherSettings::load({"--settings", directory.filePath("none.ini")}, QProcessEnvironment(),
                                        &error));
    const QString path = writeFile("[launcher]\ndownloadTimeoutMs=-5\n");
    EXPECT_FALSE(LauncherSettings::load({"--settings", path}, QProcessEnvironment(), &error).has_value());
    EXPECT_TRUE(error.contains("downloadTimeoutMs"));
}

TEST_F(LauncherSettingsTest, HostMustBeOnlyAHost) {
    // Each separator would move text out of the host part: in "host?x=1" the tail would become a
    // query, and in "user@host" the front would become user info.
    const char* bad[] = {"", "host/evil", "host?x=1", "user@host", "host#frag", "ho st"};
    for (const char* host : bad) {
        LauncherSettings settings;
        settings.contentServerHost = QString::fromUtf8(host);
        EXPECT_FALSE(settings.serverDocumentUrl().isValid()) << host;
    }
}

}  // namespace
