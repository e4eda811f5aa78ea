/*
 * Holds the outcome of one room operation as an event that listeners can receive. A derived
 * response fills it through setBasicValues before handing it on.
 */
#pragma once

#include "link/realtime/CoreConstants.h"
#include "link/realtime/ParamTable.h"
#include "platform/Event.h"

namespace link {

// Base of the room response records: operation code, return code, debug text, client error code.
class BasicResponse : public platform::Event {
public:
    explicit BasicResponse(const QString& type) : Event(type) {}

    int getOperationCode() const { return m_operationCode; }
    void setOperationCode(int code) { m_operationCode = code; }
    int getReturnCode() const { return m_returnCode; }
    void setReturnCode(int code) { m_returnCode = code; }
    const QString& getReturnDebug() const { return m_returnDebug; }
    void setReturnDebug(const QString& text) { m_returnDebug = text; }
    // Looks at the client error code alone: a nonzero return code stored with the default error
    // code still gives false.
    bool hasErrors() const { return m_errorCode != CoreConstants::ERR_NO_ERROR; }

    // Overwrites all four fields together; leaving out errorCode also clears an error set earlier.
    void setBasicValues(int operationCode, int returnCode, const QString& returnDebug,
                        int errorCode = CoreConstants::ERR_NO_ERROR) {
        m_operationCode = operationCode;
        m_returnCode = returnCode;
        m_returnDebug = returnDebug;
        m_errorCode = errorCode;
    }

private:
    int m_operationCode = 0;
    int m_returnCode = 0;
    QString m_returnDebug;
    int m_errorCode = CoreConstants::ERR_NO_ERROR;
};

}  // namespace link
