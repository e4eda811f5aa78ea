#pragma once

#include "link/codec/Json.h"

namespace sandbox::kit {

class ClientConnection;

// What a game plugs into the link server: the operations of logged-in users (the login itself
// is the kit's) and the end of their connections.
class IGameService {
public:
    virtual ~IGameService() = default;

    virtual void loggedIn(ClientConnection& connection) = 0;
    // parameters: the request's "parameters" record (an object; empty when it had none).
    virtual void operation(ClientConnection& connection, int code, const link::Json& parameters) = 0;
    // The connection is gone (dropped, closed, or replaced by a newer login of the same user).
    virtual void disconnected(ClientConnection& connection) = 0;
};

}  // namespace sandbox::kit
