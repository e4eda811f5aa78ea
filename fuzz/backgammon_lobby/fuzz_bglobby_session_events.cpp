// Server events through a session's event handling: the tab filter of two-server mode, the
// payload decoding (format 4) and what each event changes in the model, the rows, the details
// tab's notifications and the tournament game's launch link. Input: event code (byte 0), mode
// (byte 1: bits 0-1 the session, bit 2 the games tab shown, bit 3 the rest is the payload text
// itself, undecoded), then the JSON event record, sent as {"3": record}. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>

#include "backgammon_lobby/LobbyFuzzInput.h"
#include "link/codec/DataTypes.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/ServerEventRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int mode = data[1];
    fuzz_support::LobbyFuzzInput input(mode & 3, (mode & 4) != 0);
    link::ServerEventRecord event;
    event.code = data[0] % 64;
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    if (mode & 8) {
        event.data.insert(link::DataTypes::SERIALIZED_COMPRESSED,
                          platform::AmfValue(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()))));
    } else {
        const link::Json record = link::Json::parse(rest, nullptr, false);
        if (record.is_discarded()) return 0;
        link::Json payload = link::Json::object();
        payload["3"] = record;
        const auto encoded = link::OpereationRequest::getOperationRequest(
            bglobby::LobbySession::connectorSettings().codec, 0, link::Json(link::PayloadJson::write(payload)), false,
            {}, false, true);
        if (!encoded) return 0;
        event.data.insert(link::DataTypes::SERIALIZED_COMPRESSED, platform::AmfValue(encoded->text));
    }
    input.session->onEvent(event);
    return 0;
}
