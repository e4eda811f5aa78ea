// XML documents, hex and Base64 texts come from the content and game servers.
#include <cstddef>
#include <cstdint>

#include "platform/Trace.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"
#include "platform/codec/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Trace::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (auto mode : {platform::XmlLineEnds::Normalise, platform::XmlLineEnds::KeepAsIs}) {
        const platform::XmlParseResult parsed = platform::Xml::parse(bytes, mode);
        if (parsed.ok()) {
            for (const pugi::xml_node& child : parsed.document->document_element().children())
                (void)platform::Xml::text(child);
            (void)platform::Xml::write(*parsed.document);
        }
    }
    if (auto decoded = platform::Hex::decode(bytes)) (void)platform::Hex::encode(*decoded);
    if (auto decoded = platform::Base64::decode(bytes)) (void)platform::Base64::encode(*decoded);
    return 0;
}
