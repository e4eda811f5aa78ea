// The message a later start sends to the running app, as any local process could send it.
// Whatever decodes must encode to the same bytes, and no part cut short of a message may be
// taken for one.
#include <cstdint>
#include <cstdlib>

#include "InvokeMessage.h"
#include "support/FuzzTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    const QByteArray received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const InvokeMessage::Decoded decoded = InvokeMessage::decode(received);
    if (decoded.status != InvokeMessage::Status::Complete) {
        if (!decoded.arguments.isEmpty()) std::abort();
        return 0;
    }
    const auto encoded = InvokeMessage::encode(decoded.arguments);
    if (!encoded || *encoded != received) std::abort();
    for (qsizetype cut : {received.size() - 1, received.size() / 2}) {
        if (cut >= 0 && InvokeMessage::decode(received.left(cut)).status == InvokeMessage::Status::Complete)
            std::abort();
    }
    return 0;
}
