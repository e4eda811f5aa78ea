// Replies to the lobby's requests through a session's reply handling: the error policy, the
// payload decoding (format 3 under the session key) and what each reply changes in the model,
// the rows and the launch links. Input: operation code (byte 0), return code (byte 1, signed),
// mode (byte 2: bits 0-1 the session, bit 2 the games tab shown, bit 3 the rest is the payload
// text itself, undecoded), then the JSON reply record, sent as {"2": record, "10": record}.
// Nothing may crash or hang.
#include <cstddef>
#include <cstdint>

#include "backgammon_lobby/LobbyFuzzInput.h"
#include "link/codec/DataTypes.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/ResponseRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int mode = data[2];
    fuzz_support::LobbyFuzzInput input(mode & 3, (mode & 4) != 0);
    link::ResponseRecord response;
    response.code = data[0];
    response.rCode = static_cast<int8_t>(data[1]);
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    if (mode & 8) {
        response.data.insert(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED,
                             platform::AmfValue(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()))));
    } else {
        const link::Json record = link::Json::parse(rest, nullptr, false);
        if (record.is_discarded()) return 0;
        link::Json payload = link::Json::object();
        payload["2"] = record;
        payload["10"] = record;
        const auto encoded = link::OpereationRequest::getOperationRequest(
            bglobby::LobbySession::connectorSettings().codec, 0, link::Json(link::PayloadJson::write(payload)), true,
            bglobby::Config::instance().sessionKey, false, true);
        if (!encoded) return 0;
        response.data.insert(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED, platform::AmfValue(encoded->text));
    }
    input.session->onResponse(response);
    return 0;
}
