/*
 * Declares the factory whose sockets are QtSocket objects owned by the caller.
 */
#pragma once

#include "platform/net/Socket.h"

namespace platform {

class QtSocketFactory : public SocketFactory {
public:
    std::unique_ptr<Socket> createSocket() override;
};

}  // namespace platform
