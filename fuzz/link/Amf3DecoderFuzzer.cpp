// Decodes AMF3 values one after another until the input ends or a value fails; every decoded
// value must encode and decode back to itself.
#include <cstdint>
#include <cstdlib>

#include "platform/amf3/Amf3Decoder.h"
#include "platform/amf3/Amf3Encoder.h"
#include "support/FuzzTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    platform::ByteBuffer in(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    while (in.bytesAvailable() > 0) {
        const auto value = platform::Amf3Decoder::decode(in);
        if (!value) break;
        platform::ByteBuffer again(platform::Amf3Encoder::encode(*value));
        const auto back = platform::Amf3Decoder::decode(again);
        if (!back || !(*back == *value) || again.bytesAvailable() != 0) std::abort();
    }
    return 0;
}
