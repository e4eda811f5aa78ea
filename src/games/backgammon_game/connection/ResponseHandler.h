#pragma once

#include "link/codec/CodecSettings.h"
#include "link/codec/Json.h"

namespace link {
struct ResponseRecord;
}

namespace bg {

class ModelOfGame;
class ServerCommunication;

// The session's answers to its requests: the return-code checks first, then what each
// successful answer changes in the models, which notifications and follow-up requests it sends
// and which page calls it makes. A failure (an answer that does not decode, a missing member)
// ends the handling of that answer with a diagnostics line; what was changed before stays.
class ResponseHandler {
public:
    explicit ResponseHandler(ServerCommunication& session);

    void handle(const link::ResponseRecord& response);

private:
    // False when a return-code check ended the handling.
    bool checkReturnCode(const link::ResponseRecord& response, ModelOfGame& game);
    void handleSuccess(const link::ResponseRecord& response, const link::Json& answer, ModelOfGame& game);
    void disableButtonsAndClose(int returnCode);
    link::CodecSettings codec() const;

    ServerCommunication& m_session;
};

}  // namespace bg
