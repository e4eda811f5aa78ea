/*
 * Turns an XML text into a flat list of language and text pairs, one for each element directly
 * under the root. A document that fails a check yields no list at all, and the reason is written
 * only if the caller passed somewhere to put it.
 */
#include "link/resources/AppLocalesDocument.h"

#include <pugixml.hpp>

namespace link {

namespace {

std::optional<QList<AppLocalesDocument::Entry>> fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

}  // namespace

std::optional<QList<AppLocalesDocument::Entry>> AppLocalesDocument::parse(const QString& document,
                                                                          QString* error) {
    // Checked first, so an oversized document costs neither the UTF-8 conversion nor the parse.
    if (document.size() > kMaxDocumentChars)
        return fail(error,
                    QStringLiteral("document of %1 characters is over the limit").arg(document.size()));
    const QByteArray utf8 = document.toUtf8();
    pugi::xml_document xml;
    // Whitespace-only text belongs to a locale text too; line ends stay as they are.
    const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    const pugi::xml_parse_result result =
        xml.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()), flags, pugi::encoding_utf8);
    if (!result)
        return fail(error, QStringLiteral("not well-formed XML at offset %1: %2")
                               .arg(result.offset)
                               .arg(QString::fromUtf8(result.description())));
    const pugi::xml_node root = xml.document_element();
    if (!root) return fail(error, QStringLiteral("no root element"));
    // pugixml accepts several top-level elements, so they are counted here; comments and
    // declarations beside the root don't count.
    int roots = 0;
    for (const pugi::xml_node node : xml.children()) roots += node.type() == pugi::node_element ? 1 : 0;
    if (roots != 1) return fail(error, QStringLiteral("%1 root elements").arg(roots));

    QList<Entry> entries;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        QString text;
        // Plain and CDATA pieces are joined in order, so "a" followed by a CDATA "b" gives "ab";
        // text inside nested elements is left out.
        for (const pugi::xml_node part : child.children()) {
            if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
                text += QString::fromUtf8(part.value());
        }
        entries.append(Entry{QString::fromUtf8(child.name()), text});
    }
    return entries;
}

}  // namespace link
