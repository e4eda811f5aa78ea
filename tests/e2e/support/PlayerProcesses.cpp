/*
 * Runs several copies of the player program as separate processes against one content server held
 * here. The content server has to be started first, because each process is given its base URL on
 * the command line. Output is gathered by role as it arrives and echoed to the console, and
 * runToEnd waits for all processes, kills those left over and hands the text back.
 */
#include "PlayerProcesses.h"

#include <QProcessEnvironment>

#include <iostream>

#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace e2e {

bool PlayerProcesses::startContent(const testing_support::SandboxGameServer& games, QString* error) {
    sandbox::ContentServerSettings settings;
    settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    settings.localeRoot = QStringLiteral(SANDBOX_LOCALE_DIR);
    settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
    settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
    // Written one by one, so a value of the same name is replaced and other settings stay.
    for (const auto& [name, value] : games.documentValues()) settings.documentValues[name] = value;
    return m_content.start(settings, error);
}

// The returned pointer is not the caller's to delete; m_processes owns the process. The start is
// not waited for here.
QProcess* PlayerProcesses::start(const QString& role, const QString& user, const QString& key,
                                 const QString& storage, const QStringList& extra) {
    auto process = std::make_unique<QProcess>();
    // Error output joins standard output, so the one readyRead handler below collects both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the apps run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    // Each app's steps, as they come, for the reader of a long run.
    QProcess* raw = process.get();
    // The handler captures the plain pointer because the owning one is moved into m_processes
    // below; the process object itself stays where it is.
    QObject::connect(raw, &QProcess::readyRead, [raw, role, this] {
        const QString text = QString::fromUtf8(raw->readAll());
        m_output[role] += text;
        // Lines that begin with a bracket are kept in m_output but not echoed: of "[a" and "step",
        // only "step" is printed, after its role.
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1Char('['))) std::cout << role.toStdString() << ": " << line.toStdString() << std::endl;
    });
    process->start(m_program, QStringList{"--role", role, "--content", m_content.baseUrl(), "--ca",
                                          SANDBOX_CERT_DIR "/ca.crt", "--storage", storage, "--user", user, "--key",
                                          key} +
                                  extra);
    m_processes.push_back(std::move(process));
    return raw;
}

QString PlayerProcesses::runToEnd(int timeoutMs) {
    // One time limit covers all processes together, not each in turn.
    testing_support::waitFor(
        [&] {
            for (const auto& p : m_processes)
                if (p->state() != QProcess::NotRunning) return false;
            return true;
        },
        timeoutMs);
    for (const auto& p : m_processes) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            // Waits up to five seconds for each killed process to be gone before the text is
            // collected.
            p->waitForFinished(5000);
        }
    }
    const QString text = output();
    // The next run starts with empty text, but the ended processes stay in m_processes, so
    // anyEnded still reports them.
    m_output.clear();
    return text;
}

QString PlayerProcesses::output() const {
    QString text;
    // Processes started under the same role share one entry, their output mixed in order of
    // arrival.
    for (const auto& [role, lines] : m_output) text += role + QStringLiteral(":\n") + lines;
    return text;
}

bool PlayerProcesses::anyEnded() const {
    // A process that failed to start is also not running and counts as ended; with no processes
    // the answer is false.
    for (const auto& p : m_processes)
        if (p->state() == QProcess::NotRunning) return true;
    return false;
}

void PlayerProcesses::closeInputs() {
    // Each app sees the end of its standard input; its output can still be read.
    for (const auto& p : m_processes) p->closeWriteChannel();
}

}  // namespace e2e
