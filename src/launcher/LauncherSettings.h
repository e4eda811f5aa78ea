#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace launcher {

// The launcher's settings, from an INI file and the command line (which wins); nothing of it
// is compiled in. The file is named by --settings <file> or the environment variable
// LAUNCHER_SETTINGS. Keys (section [launcher]; relative paths count from the file's folder):
//   contentServerHost   host[:port] of the content server (HTTPS)
//   caBundle            PEM file of extra certificate authorities to trust
//   appStorageDir       the app-storage directory (the content cache); empty: the platform's
//   serverRetryPauseMs  pause before the server document is fetched again (default 5000)
//   downloadTimeoutMs   a fetch that takes longer fails (default 30000)
// Command-line options: --content-server, --ca-bundle, --app-storage. Every other argument is
// kept, in order, as an invoke argument.
struct LauncherSettings {
    static inline const QString settingsEnvironmentVariable = QStringLiteral("LAUNCHER_SETTINGS");
    static inline const QString serverDocumentPath =
        QStringLiteral("/promotions/MOBILE_PROD/apps3.properties");

    QString contentServerHost;
    QString caBundle;
    QString appStorageDir;
    int serverRetryPauseMs = 5000;
    int downloadTimeoutMs = 30000;
    QStringList invokeArguments;

    // nullopt and *error when an option lacks its value, the settings file cannot be read or
    // a number is not a positive integer. arguments excludes the program name.
    static std::optional<LauncherSettings> load(const QStringList& arguments,
                                                const QProcessEnvironment& environment, QString* error);
    static std::optional<LauncherSettings> readFile(const QString& path, QString* error);

    // https://<contentServerHost>/promotions/MOBILE_PROD/apps3.properties; an invalid URL when
    // the host is empty or is more than host[:port].
    QUrl serverDocumentUrl() const;
};

}  // namespace launcher
