/*
 * Parses UTF-8 XML into a pugixml document, reads texts and attributes from its nodes, and writes
 * documents or nodes back to bytes. Parsing ends either in a document or in an error string that
 * is also traced. The readers accept null nodes, so a look-up that finds nothing gives an empty
 * string.
 */
#include "platform/codec/Xml.h"

#include <string>

#include "platform/Trace.h"

namespace platform {
namespace {

class ByteWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        m_bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    QByteArray m_bytes;
};

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

}  // namespace

XmlParseResult Xml::parse(const QByteArray& utf8, XmlLineEnds lineEnds) {
    XmlParseResult result;
    if (utf8.size() > maxInputBytes) {
        result.error =
            QStringLiteral("XML of %1 bytes is over the limit of %2").arg(utf8.size()).arg(maxInputBytes);
        trace("codec", result.error);
        return result;
    }
    unsigned options = pugi::parse_default;
    if (lineEnds == XmlLineEnds::KeepAsIs) {
        // With parse_eol cleared, the CR of a CR LF survives; the default options would fold the
        // pair into one LF.
        options &= ~pugi::parse_eol;
        options |= pugi::parse_ws_pcdata_single;  // a text of only CR LF is still a text
    }
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer parses its own copy, so the document does not depend on utf8 after the call.
    // Naming the encoding keeps pugixml from guessing it from the first bytes.
    const pugi::xml_parse_result parsed = document->load_buffer(
        utf8.constData(), static_cast<size_t>(utf8.size()), options, pugi::encoding_utf8);
    if (!parsed) {
        result.error = QStringLiteral("XML parse error at byte %1: %2")
                           .arg(parsed.offset)
                           .arg(QString::fromUtf8(parsed.description()));
        trace("codec", result.error);
        return result;
    }
    if (!document->document_element()) {
        result.error = QStringLiteral("XML has no root element");
        trace("codec", result.error);
        return result;
    }
    result.document = std::move(document);
    return result;
}

XmlParseResult Xml::parse(const QString& text, XmlLineEnds lineEnds) {
    return parse(text.toUtf8(), lineEnds);
}

// Takes direct children only: an element holding x, then a child element holding y, then z gives
// "xz". A null node has no children and gives "".
QString Xml::rawText(const pugi::xml_node& element) {
    std::string joined;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) joined += child.value();
    }
    return QString::fromStdString(joined);
}

QString Xml::text(const pugi::xml_node& element) {
    return rawText(element).trimmed();
}

QString Xml::childText(const pugi::xml_node& element, const char* childName) {
    return text(element.child(childName));
}

// A missing attribute and an empty one both give "", so callers cannot tell them apart here.
QString Xml::attribute(const pugi::xml_node& element, const char* name) {
    return fromUtf8(element.attribute(name).value());
}

QByteArray Xml::write(const pugi::xml_document& document, bool indent) {
    ByteWriter writer;
    // The last flag keeps save() from adding its default declaration to a document that has none.
    const unsigned flags = (indent ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration;
    document.save(writer, "    ", flags, pugi::encoding_utf8);
    return writer.m_bytes;
}

QByteArray Xml::write(const pugi::xml_node& node, bool indent) {
    ByteWriter writer;
    const unsigned flags = (indent ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration;
    node.print(writer, "    ", flags, pugi::encoding_utf8);
    return writer.m_bytes;
}

}  // namespace platform
