#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace sandbox::kit {

// The game server's log: one line per event that a test or a person reading along needs
// (logins by name, joins, dice, every accepted and refused move with the board after it, game
// ends). It never carries session keys, login proofs or payloads: callers pass only the
// fields they name. Lines go to a file, or to standard output when no file is given, and to
// an optional sink (tests).
class ServerLog {
public:
    ServerLog() = default;
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    // Empty path: standard output. Returns false when the file cannot be opened.
    bool open(const QString& path);
    void setQuiet(bool quiet) { m_quiet = quiet; }
    void setSink(std::function<void(const QString&)> sink) { m_sink = std::move(sink); }

    void line(const QString& text);
    // A value that came from a client, fit for one log line: control characters and quotation marks become
    // "?" and it is cut to maxLength characters.
    static QString field(const QString& value, int maxLength = 64);

private:
    std::unique_ptr<QFile> m_file;
    bool m_quiet = false;
    std::function<void(const QString&)> m_sink;
};

}  // namespace sandbox::kit
