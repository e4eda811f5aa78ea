/*
 * Builds diagnostic reports and passes them to the module's current connector. The public methods
 * format a text and hand it to send(), which checks the binding, the link and the rate before it
 * builds the parameters; info texts may go to the trace log instead. bind() has to run first,
 * since without a connector source send() returns at once. The window counters are shared by
 * errors, messages and board logs, so a burst of one kind uses up the allowance of the others.
 */
#include "link/diagnostics/FlashLogSender.h"

#include <array>
#include <memory>

#include "link/connection/ServerConnector.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace link {

// Creates a module's sender on first use and keeps it in a static array, so later calls return the
// same object with its binding and rate counters.
FlashLogSender& FlashLogSender::instance(ModuleId module) {
    static std::array<std::unique_ptr<FlashLogSender>, kModuleCount> senders;
    auto& sender = senders[static_cast<std::size_t>(moduleIndex(module))];
    if (!sender) {
        switch (module) {
            case ModuleId::BackgammonGame:
                sender = std::make_unique<FlashLogSender>(FlashLogSettings::backgammonGame());
                break;
            case ModuleId::BackgammonLobby:
                sender = std::make_unique<FlashLogSender>(FlashLogSettings::backgammonLobby());
                break;
            case ModuleId::DominoGame:
                sender = std::make_unique<FlashLogSender>(FlashLogSettings::dominoGame());
                break;
            case ModuleId::DominoLobby:
                sender = std::make_unique<FlashLogSender>(FlashLogSettings::dominoLobby());
                break;
            case ModuleId::Bura:
                // Built as disabled, so send() returns at its first check even if a connector is
                // bound.
                sender = std::make_unique<FlashLogSender>(FlashLogSettings{}, false);
                break;
        }
    }
    return *sender;
}

FlashLogSender::FlashLogSender(FlashLogSettings settings, bool enabled)
    : m_settings(settings), m_enabled(enabled) {}

void FlashLogSender::bind(ConnectorSource connector, KeySource sessionKey) {
    m_connector = std::move(connector);
    m_sessionKey = std::move(sessionKey);
    m_windowOpen = false;  // a new binding counts afresh
}

void FlashLogSender::send(const QString& errorText, const QString& messageText) {
    if (!m_enabled || !m_connector) return;
    // Asked for again on every report, so a connector replaced by the session is picked up without
    // a new bind().
    ServerConnector* connector = m_connector();
    if (!connector || !connector->isConnected()) return;
    // Breaks a loop: a report about a failed diagnostics answer would bring another answer, which
    // could fail and be reported in turn.
    if (connector->answering() == m_settings.operation) {
        platform::trace("diagnostics",
                        QStringLiteral("report not sent: it was made handling the answer to operation %1")
                            .arg(m_settings.operation));
        return;
    }
    // Checked last, so reports stopped above use none of the allowance. One the codec refuses
    // later has already been counted.
    if (!withinRate()) return;

    Json params = Json::object();
    // With a shared key, two assignments would let the second overwrite the first, so the
    // non-empty text is chosen. sendMessage("x") gives {"200":"x"} when both keys are 200, but
    // {"64":"","65":"x"} with keys 64 and 65.
    if (m_settings.errorKey == m_settings.messageKey) {
        params[std::to_string(m_settings.errorKey)] =
            (errorText.isEmpty() ? messageText : errorText).toStdString();
    } else {
        params[std::to_string(m_settings.errorKey)] = errorText.toStdString();
        params[std::to_string(m_settings.messageKey)] = messageText.toStdString();
    }
    const QString key = m_sessionKey ? m_sessionKey() : QString();
    connector->operation(m_settings.operation, params, true, key, true, m_settings.compress);
}

// Uses a fixed window that starts with the first report after the previous one ran out. With a
// limit of 10 in 10000 ms, reports 1 to 10 pass, the 11th is dropped, and a report 10000 ms after
// the start opens a new window.
bool FlashLogSender::withinRate() {
    const qint32 now = platform::clock().getTimer();
    const qint32 since = platform::Clock::elapsed(m_windowStartMs, now);
    // A negative difference also opens a new window, so a start time ahead of the clock cannot
    // block reports. The previous window's drop total is traced only here, when a later report
    // arrives.
    if (!m_windowOpen || since < 0 || since >= m_settings.reportWindowMs) {
        if (m_droppedInWindow > 0)
            platform::trace("diagnostics", QStringLiteral("%1 reports were dropped").arg(m_droppedInWindow));
        m_windowOpen = true;
        m_windowStartMs = now;
        m_sentInWindow = 0;
        m_droppedInWindow = 0;
    }
    if (m_sentInWindow < m_settings.reportLimit) {
        ++m_sentInWindow;
        return true;
    }
    // Only the first drop writes this line; later ones just raise the count for the total.
    if (m_droppedInWindow++ == 0)
        platform::trace("diagnostics", QStringLiteral("more than %1 reports in %2 ms; the rest are dropped")
                                           .arg(m_settings.reportLimit)
                                           .arg(m_settings.reportWindowMs));
    return false;
}

void FlashLogSender::sendErrorMessage(const QString& message, const QString& stackTrace,
                                      const QString& extra) {
    switch (m_settings.errorText) {
        case FlashLogSettings::ErrorText::MessageStackExtra:
            send(message + QLatin1Char('\n') + stackTrace + QLatin1Char('\n') + extra, {});
            break;
        case FlashLogSettings::ErrorText::MessageStack:
            send(message + QLatin1Char('\n') + stackTrace, {});
            break;
        case FlashLogSettings::ErrorText::NotSent:
            break;
    }
}

void FlashLogSender::sendMessage(const QString& message) {
    send({}, message);
}

void FlashLogSender::sendInfo(const QString& text) {
    // This path skips send(), so it needs no connection and does not count against the rate.
    if (m_settings.infoText == FlashLogSettings::InfoText::TraceOnly) {
        platform::trace("diagnostics", text);
    } else {
        sendMessage(text);
    }
}

void FlashLogSender::sendInfoMessage(const QString& className, const QString& methodName,
                                     const QString& variableName, const Json& variableValue,
                                     const QString& variableType, const QString& note) {
    // The multi-argument arg() fills all places in one pass, so a "%1" inside a logged value stays
    // as it is.
    sendInfo(QStringLiteral("Class - %1, Method - %2, Variable - %3, value = %4, Note - %5")
                 .arg(className, methodName, variableName,
                      DiagnosticsText::valueText(variableValue, variableType), note));
}

void FlashLogSender::sendPretextInfoMessage(const QString& pretext, const QString& variableName,
                                            const Json& variableValue, const QString& variableType,
                                            const QString& note) {
    sendInfo(QStringLiteral("Pretext - %1, Variable - %2, value = %3, Note - %4")
                 .arg(pretext, variableName, DiagnosticsText::valueText(variableValue, variableType), note));
}

void FlashLogSender::logVirtualBoard(bool reset,
                                     const std::vector<DiagnosticsText::BoardPlace>* virtualBoard) {
    // Goes through sendMessage rather than sendInfo, so the TraceOnly setting does not hold it
    // back.
    sendMessage(DiagnosticsText::virtualBoard(reset, virtualBoard));
}

}  // namespace link
