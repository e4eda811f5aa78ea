/*
 * Puts size and depth limits around the platform XML parser and offers the text and markup helpers
 * the configuration code uses. parse checks the size before parsing and the depth after it, and
 * hands out a tree only when both hold. The other functions work on nodes of such a tree or test a
 * name before it is used as an element.
 */
#include "launcher/loader/XmlText.h"

#include <QList>

#include <vector>

#include "platform/codec/Xml.h"

namespace launcher {

namespace {

// The name-start ranges of XML 1.0 without the colon, so a prefixed name such as "a:b" is not
// accepted.
bool isNameStart(char32_t c) {
    return (c >= U'A' && c <= U'Z') || c == U'_' || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Uses its own stack instead of recursion, so a deeply nested document cannot exhaust the call
// stack. The root counts as 1 and text nodes count too: <a><b>t</b></a> has depth 3.
int depthOf(pugi::xml_node root) {
    int deepest = 0;
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        // One level too many already decides the answer, so the rest of the tree is not walked.
        if (deepest > XmlText::maxDepth) return deepest;
        for (pugi::xml_node child : node.children()) pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

}  // namespace

std::unique_ptr<pugi::xml_document> XmlText::parse(const QByteArray& utf8, QString* error) {
    if (utf8.size() > maxDocumentBytes) {
        if (error) *error = QStringLiteral("document larger than %1 bytes").arg(maxDocumentBytes);
        return nullptr;
    }
    platform::XmlParseResult parsed = platform::Xml::parse(utf8);
    if (!parsed.ok()) {
        if (error) *error = QStringLiteral("not XML: %1").arg(parsed.error);
        return nullptr;
    }
    if (depthOf(parsed.document->document_element()) > maxDepth) {
        if (error) *error = QStringLiteral("nested deeper than %1").arg(maxDepth);
        return nullptr;
    }
    // The explicit move is required: a member is not moved implicitly on return, and a unique_ptr
    // cannot be copied.
    return std::move(parsed.document);
}

QString XmlText::text(pugi::xml_node node) {
    return platform::Xml::text(node);
}

QString XmlText::childText(pugi::xml_node parent, const char* name) {
    return platform::Xml::childText(parent, name);
}

// Removes nested elements as well as old text, but leaves attributes. pugixml copies the value, so
// the temporary UTF-8 buffer may go; it reads up to the first NUL, where longer text would be cut.
void XmlText::setText(pugi::xml_node element, const QString& text) {
    while (pugi::xml_node child = element.first_child()) element.remove_child(child);
    element.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
}

QString XmlText::markup(pugi::xml_node node) {
    return QString::fromUtf8(platform::Xml::write(node));
}

QByteArray XmlText::serialize(const pugi::xml_document& document) {
    return platform::Xml::write(document);
}

bool XmlText::isElementName(const QString& name) {
    if (name.isEmpty()) return false;
    bool first = true;
    // UCS-4 joins surrogate pairs, so a character above U+FFFF is tested as one. "a1" passes,
    // while "1a" fails because a digit cannot come first.
    for (char32_t c : name.toUcs4()) {
        if (first ? !isNameStart(c) : !isNameChar(c)) return false;
        first = false;
    }
    return true;
}

}  // namespace launcher
