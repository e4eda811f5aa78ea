#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <memory>

namespace launcher {

// The launcher's use of the XML helpers: bounded parsing of its documents, trimmed texts and
// the few writes it makes.
class XmlText {
public:
    static constexpr qsizetype maxDocumentBytes = 2 * 1024 * 1024;
    static constexpr int maxDepth = 32;

    // Parses a whole document. Returns null and sets *error when the text is larger than
    // maxDocumentBytes, is not well-formed, nests deeper than maxDepth or has no root element.
    static std::unique_ptr<pugi::xml_document> parse(const QByteArray& utf8, QString* error);

    // The node's own text (its text children joined), trimmed.
    static QString text(pugi::xml_node node);
    static QString childText(pugi::xml_node parent, const char* name);
    // Replaces every child of the element by one text.
    static void setText(pugi::xml_node element, const QString& text);
    // The element itself as compact markup, without declaration.
    static QString markup(pugi::xml_node node);
    static QByteArray serialize(const pugi::xml_document& document);

    // "True" or "true"; every other text counts as false.
    static bool isTrue(const QString& text) { return text == u"True" || text == u"true"; }
    // An XML element name without a namespace prefix (NCName), so it can stand as a tag.
    static bool isElementName(const QString& name);

    static QString name(pugi::xml_node node) { return QString::fromUtf8(node.name()); }
};

}  // namespace launcher
