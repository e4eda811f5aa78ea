#pragma once

#include "link/codec/Json.h"

namespace bura {

// The switchboard of server traffic: each reply by its operation code and each event by its
// event code goes to the manager operation that owns it; the login reply's next request is
// sent here. Unhandled codes end here without effect.
class ServerManager {
public:
    static void serverResponces(int code, const link::Json& data, int linkId);
    static void serverEvents(int code, const link::Json& data, int linkId);

private:
    static void afterLogin(const link::Json& data, int linkId);
    static void startConfirmed(const link::Json& d);
};

}  // namespace bura
