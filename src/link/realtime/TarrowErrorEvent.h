#pragma once

#include "platform/Event.h"

namespace link {

// A client-side error of the link (code ERR_MESSAGE_SIZE: an operation above the size limit).
class TarrowErrorEvent : public platform::Event {
public:
    static inline const QString ERROR = QStringLiteral("TarrowErrorEvent.ERROR");
    TarrowErrorEvent(int errorCode = 0, QString errorMessage = {})
        : Event(ERROR), m_errorCode(errorCode), m_errorMessage(std::move(errorMessage)) {}

    int getCode() const { return m_errorCode; }
    void setCode(int code) { m_errorCode = code; }
    const QString& getMessage() const { return m_errorMessage; }
    void setMessage(const QString& message) { m_errorMessage = message; }

private:
    int m_errorCode = 0;
    QString m_errorMessage;
};

}  // namespace link
