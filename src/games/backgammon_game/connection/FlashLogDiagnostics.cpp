/*
 * Passes the module's diagnostics on to its FlashLogSender and installs itself as the sink for as
 * long as it lives. Text reports go straight through; the board report first collects the places,
 * from the board source if one is set, otherwise from the board model on the bus.
 */
#include "games/backgammon_game/connection/FlashLogDiagnostics.h"

#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "link/diagnostics/FlashLogSender.h"
#include "platform/bus/Facade.h"

namespace bg {

FlashLogDiagnostics::FlashLogDiagnostics()
    : m_sender(link::FlashLogSender::instance(link::ModuleId::BackgammonGame)) {
    // Both lambdas read the singletons at each call and capture nothing, so a connector or key
    // replaced later is picked up.
    m_sender.bind([] { return ServerCommunication::instance().sc.get(); },
                  [] { return Config::instance().sessionKey; });
    install(this);
}

FlashLogDiagnostics::~FlashLogDiagnostics() {
    // A sink installed after this one stays in place.
    if (installed() == this) install(nullptr);
}

void FlashLogDiagnostics::sendErrorMessage(const QString& message, const QString& stackTrace,
                                           const QString& extra) {
    m_sender.sendErrorMessage(message, stackTrace, extra);
}

void FlashLogDiagnostics::sendMessage(const QString& message) {
    m_sender.sendMessage(message);
}

void FlashLogDiagnostics::sendInfoMessage(const QString& className, const QString& methodName,
                                          const QString& variableName, const QString& variableValue,
                                          const QString& variableType, const QString& note) {
    m_sender.sendInfoMessage(className, methodName, variableName, link::Json(variableValue.toStdString()),
                             variableType, note);
}

void FlashLogDiagnostics::logVirtualBoard(bool reset) {
    // A source that is set has the last word: its nullptr is passed on, with no fallback to the
    // model.
    if (m_board) {
        m_sender.logVirtualBoard(reset, m_board());
        return;
    }
    const auto model =
        platform::Facade::getInstance().retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
    if (!model) {
        m_sender.logVirtualBoard(reset, nullptr);
        return;
    }
    // The member vector is refilled for each report, so places from the previous one never mix in.
    m_places.clear();
    for (int i = 0; i < CheckerBoard::PLACE_COUNT; ++i) {
        const CheckerPlace& place = model->virtualBoard().getCheckerPlaceOn(i);
        m_places.push_back({place.numCheckers(), static_cast<int>(place.color())});
    }
    m_sender.logVirtualBoard(reset, &m_places);
}

}  // namespace bg
