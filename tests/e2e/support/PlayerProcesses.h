#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "content_server/ContentServer.h"

namespace testing_support {
class SandboxGameServer;
}

namespace e2e {

// A test with one app process per player: the sandbox content server for the game server the
// test runs, and the player processes (offscreen) started against it, each with its role, login
// and storage folder; their output is echoed line by line as it comes.
class PlayerProcesses {
public:
    explicit PlayerProcesses(QString program) : m_program(std::move(program)) {}

    bool startContent(const testing_support::SandboxGameServer& games, QString* error);
    // One player: --role, --content, --ca, --storage, --user and --key, then the extra arguments.
    QProcess* start(const QString& role, const QString& user, const QString& key, const QString& storage,
                    const QStringList& extra = {});
    // What the processes have printed so far, by role.
    QString output() const;
    // Whether one of the processes has ended.
    bool anyEnded() const;
    // Closes each process's standard input: a player that waits for it quits.
    void closeInputs();
    // Waits for every process to end (the servers answer meanwhile), kills those still running at
    // the time-out, and returns their output by role.
    QString runToEnd(int timeoutMs);

private:
    QString m_program;
    sandbox::ContentServer m_content;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::map<QString, QString> m_output;  // by role
};

}  // namespace e2e
