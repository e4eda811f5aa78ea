// XML documents, hex and Base64 texts come from the content and game servers.
#include <cstddef>
#include <cstdint>

#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"
#include "platform/codec/Xml.h"
#include "support/FuzzTrace.h"

// Hands each input unchanged to the XML, hex and Base64 decoders and, when one accepts it, runs
// the result back through the matching writer or encoder. The output is thrown away, so a run
// shows crashes and sanitizer reports, not wrong results.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (auto mode : {platform::XmlLineEnds::Normalise, platform::XmlLineEnds::KeepAsIs}) {
        const platform::XmlParseResult parsed = platform::Xml::parse(bytes, mode);
        // The document is dereferenced below, so only a successful parse may go on.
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
