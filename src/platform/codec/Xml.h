#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <memory>

namespace platform {

// How parsing treats line ends inside element text.
enum class XmlLineEnds {
    Normalise,  // CR LF and lone CR become LF
    KeepAsIs,   // CR LF stays as it stands (texts holding whole files of lines)
};

struct XmlParseResult {
    std::unique_ptr<pugi::xml_document> document;  // null on failure
    QString error;                                 // names the problem and its byte offset
    bool ok() const { return document != nullptr; }
};

// XML helpers on pugixml. Texts are UTF-8.
class Xml {
public:
    // Inputs above this size are refused without parsing.
    static constexpr qsizetype maxInputBytes = 16 * 1024 * 1024;

    static XmlParseResult parse(const QByteArray& utf8, XmlLineEnds lineEnds = XmlLineEnds::Normalise);
    static XmlParseResult parse(const QString& text, XmlLineEnds lineEnds = XmlLineEnds::Normalise);

    // The element's own text (its text and CDATA children joined), trimmed; "" for a null node.
    static QString text(const pugi::xml_node& element);
    // The same, as it stands (with the line ends the parse mode kept).
    static QString rawText(const pugi::xml_node& element);
    // Trimmed text of the first child element with this name; "" when there is none.
    static QString childText(const pugi::xml_node& element, const char* childName);
    static QString attribute(const pugi::xml_node& element, const char* name);

    // The document as UTF-8 text without a declaration; indented with four spaces when asked.
    static QByteArray write(const pugi::xml_document& document, bool indent = false);
    static QByteArray write(const pugi::xml_node& node, bool indent = false);
};

}  // namespace platform
