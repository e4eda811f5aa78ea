#pragma once

#include <QString>

#include <functional>

#include "link/codec/Json.h"
#include "link/diagnostics/DiagnosticsText.h"
#include "link/diagnostics/FlashLogSettings.h"
#include "link/utils/ModuleId.h"

namespace link {

class ServerConnector;

// A module's log sender: short diagnostic texts sent to the module's server as its diagnostics
// operation, encrypted under the session key, only while the module's current connector is
// connected. Nothing is stored, queued or repeated; nothing is ever raised to the caller.
// A report made while the connector hands out the answer to the diagnostics operation itself is
// only traced (a report of that answer's failure would draw another such answer), and reports
// beyond the settings' rate are dropped.
// Callers must not pass secrets (keys, login records, decrypted payloads) as texts.
class FlashLogSender {
public:
    static inline const QString ARRAY = DiagnosticsText::ARRAY;
    static inline const QString OBJECT = DiagnosticsText::OBJECT;

    using ConnectorSource = std::function<ServerConnector*()>;  // the session's current connector, or none
    using KeySource = std::function<QString()>;                 // the session key (dashes removed)

    // The module's one sender; the card game has none, so its sender never sends.
    static FlashLogSender& instance(ModuleId module);

    explicit FlashLogSender(FlashLogSettings settings, bool enabled = true);

    // Where the texts go; until bound nothing is sent. Binding starts the rate count afresh.
    void bind(ConnectorSource connector, KeySource sessionKey);

    void sendErrorMessage(const QString& message, const QString& stackTrace, const QString& extra = {});
    void sendMessage(const QString& message);
    // "Class - c, Method - m, Variable - v, value = <value text>, Note - n" (see DiagnosticsText).
    void sendInfoMessage(const QString& className, const QString& methodName, const QString& variableName,
                         const Json& variableValue, const QString& variableType = {},
                         const QString& note = {});
    // The domino game's form: "Pretext - p, Variable - v, value = <value text>, Note - n".
    void sendPretextInfoMessage(const QString& pretext, const QString& variableName,
                                const Json& variableValue, const QString& variableType = {},
                                const QString& note = {});
    // The backgammon game's board log, sent as a message.
    void logVirtualBoard(bool reset, const std::vector<DiagnosticsText::BoardPlace>* virtualBoard);

    const FlashLogSettings& settings() const { return m_settings; }

private:
    void send(const QString& errorText, const QString& messageText);
    // Counts one report against the rate; false when it is over.
    bool withinRate();
    void sendInfo(const QString& text);

    FlashLogSettings m_settings;
    bool m_enabled = true;
    ConnectorSource m_connector;
    KeySource m_sessionKey;
    bool m_windowOpen = false;
    qint32 m_windowStartMs = 0;
    int m_sentInWindow = 0;
    int m_droppedInWindow = 0;
};

}  // namespace link
