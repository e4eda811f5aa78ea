#pragma once

#include <string>
#include <vector>

#include "link/codec/Json.h"
#include "support/FakeSocket.h"
#include "support/link_peer/ClientStreamParser.h"

namespace bgtest {

// The module's session connected over a fake socket with the login done, so that what the
// views send can be read back as the server reads it.
class SessionWire {
public:
    struct Request {
        int code = 0;
        link::Json parameters;
    };

    SessionWire();
    ~SessionWire();
    SessionWire(const SessionWire&) = delete;
    SessionWire& operator=(const SessionWire&) = delete;

    // Every request sent since the last call, decoded (the login left out).
    std::vector<Request> sent();
    std::vector<int> sentCodes();
    // The server answers an operation with a return code and nothing else.
    void answer(int operationCode, int returnCode);

private:
    testing_support::FakeSocketFactory m_sockets;
    testing_support::ClientStreamParser m_parser;
};

}  // namespace bgtest
