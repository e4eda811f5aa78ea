/*
 * Builds the settings in layers: built-in defaults, then the INI file, then command-line options.
 * load scans the whole command line first, because that decides which file readFile opens, and
 * only then lays the given options over the file's values. Any failure ends the load with no
 * settings at all. The server URL is not checked here but when serverDocumentUrl is called.
 */
#include "launcher/LauncherSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace launcher {

namespace {

// An empty path stays empty, so an unset key does not turn into the base folder itself. With base
// /etc/app, "certs/../ca.pem" becomes /etc/app/ca.pem.
QString resolvedPath(const QString& path, const QDir& base) {
    return path.isEmpty() || QDir::isAbsolutePath(path) ? path : QDir::cleanPath(base.absoluteFilePath(path));
}

// A missing key is a success and leaves the default in target. A key that is present must hold a
// whole number above zero: "250" is stored, while "0", "-5", "5s" and an empty value fail and
// leave target as it was.
bool readPositive(const QSettings& file, const QString& key, int& target, QString* error) {
    if (!file.contains(key)) return true;
    bool ok = false;
    const int value = file.value(key).toString().toInt(&ok);
    if (!ok || value <= 0) {
        if (error) *error = QStringLiteral("%1 must be a positive integer").arg(key);
        return false;
    }
    target = value;
    return true;
}

}  // namespace

std::optional<LauncherSettings> LauncherSettings::readFile(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        if (error) *error = QStringLiteral("settings file %1 cannot be read").arg(path);
        return std::nullopt;
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        if (error) *error = QStringLiteral("settings file %1 is not an INI file").arg(path);
        return std::nullopt;
    }
    file.beginGroup(QStringLiteral("launcher"));
    const QDir base = info.absoluteDir();
    LauncherSettings settings;
    settings.contentServerHost = file.value(QStringLiteral("contentServerHost")).toString().trimmed();
    settings.caBundle = resolvedPath(file.value(QStringLiteral("caBundle")).toString().trimmed(), base);
    settings.appStorageDir =
        resolvedPath(file.value(QStringLiteral("appStorageDir")).toString().trimmed(), base);
    // The first bad number stops the check, so the error names that key and is not overwritten by
    // the second one.
    if (!readPositive(file, QStringLiteral("serverRetryPauseMs"), settings.serverRetryPauseMs, error) ||
        !readPositive(file, QStringLiteral("downloadTimeoutMs"), settings.downloadTimeoutMs, error)) {
        return std::nullopt;
    }
    return settings;
}

std::optional<LauncherSettings> LauncherSettings::load(const QStringList& arguments,
                                                       const QProcessEnvironment& environment,
                                                       QString* error) {
    QString settingsFile = environment.value(settingsEnvironmentVariable);
    QString host, caBundle, appStorage;
    // These flags tell an option given with an empty value from one not given, so an empty
    // --content-server still clears the host from the file.
    bool hostGiven = false, caGiven = false, storageGiven = false;
    QStringList invokeArguments;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // Takes the following argument as the option's value and moves index past it, so that the
        // loop does not also keep it as an invoke argument. The value is not examined: after
        // --settings, even "--ca-bundle" is read as a file name.
        auto take = [&](QString& target, bool* given) {
            if (index + 1 >= arguments.size()) {
                if (error) *error = QStringLiteral("%1 needs a value").arg(argument);
                return false;
            }
            target = arguments[++index];
            if (given) *given = true;
            return true;
        };
        bool ok = true;
        if (argument == u"--settings") {
            ok = take(settingsFile, nullptr);
        } else if (argument == u"--content-server") {
            ok = take(host, &hostGiven);
        } else if (argument == u"--ca-bundle") {
            ok = take(caBundle, &caGiven);
        } else if (argument == u"--app-storage") {
            ok = take(appStorage, &storageGiven);
        } else {
            invokeArguments.append(argument);
        }
        if (!ok) return std::nullopt;
    }
    LauncherSettings settings;
    // An option may stand before or after --settings and still win, since the file is read only
    // now. An empty name, from either source, means that no file is read.
    if (!settingsFile.isEmpty()) {
        auto fromFile = readFile(settingsFile, error);
        if (!fromFile) return std::nullopt;
        settings = std::move(*fromFile);
    }
    if (hostGiven) settings.contentServerHost = host.trimmed();
    // Relative paths from the command line count from the current directory, unlike those in the
    // file.
    if (caGiven) settings.caBundle = QFileInfo(caBundle).absoluteFilePath();
    if (storageGiven) settings.appStorageDir = QFileInfo(appStorage).absoluteFilePath();
    settings.invokeArguments = invokeArguments;
    return settings;
}

QUrl LauncherSettings::serverDocumentUrl() const {
    if (contentServerHost.isEmpty()) return {};
    QUrl url(QStringLiteral("https://") + contentServerHost + serverDocumentPath, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.path() != serverDocumentPath || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty()) {
        return {};
    }
    return url;
}

}  // namespace launcher
