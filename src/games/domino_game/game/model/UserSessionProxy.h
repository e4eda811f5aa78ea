#pragma once

#include <QString>

#include "platform/bus/Proxy.h"

namespace dom {

// The player whose join request arrived last: the popups show the name and the answers send it.
class UserSessionProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("UserSessionProxy");

    UserSessionProxy() : platform::Proxy(NAME) {}

    QString secondUserName;
    QString tableId;
};

}  // namespace dom
