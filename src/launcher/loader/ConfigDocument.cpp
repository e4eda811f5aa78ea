/*
 * Builds, reads and merges launcher configurations held as XML trees under a `config` root. Bytes
 * of the local file are decoded and then take the same fromXml path as server text, so both meet
 * the same root check before an object exists. merged joins a server tree and local app entries
 * into a new document, which toLocalFile turns back into the stored form. The getters look their
 * text up in the tree at call time, some with a fallback for absent values.
 */
#include "launcher/loader/ConfigDocument.h"

#include <cstring>
#include <vector>

#include "launcher/loader/XmlText.h"
#include "platform/codec/Base64.h"

namespace launcher {

namespace {

bool isAbsent(const QString& text) {
    return text.isEmpty() || text == u"null";
}

// Nodes are collected first because removing a child while its siblings are being iterated would
// break the iteration. The walk does not descend into a `pass` element, so no collected node lies
// inside another and removing one leaves the other handles valid.
void removePasswords(pugi::xml_node root) {
    std::vector<pugi::xml_node> pending{root};
    std::vector<pugi::xml_node> doomed;
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "pass") == 0) {
                doomed.push_back(child);
            } else {
                pending.push_back(child);
            }
        }
    }
    for (pugi::xml_node node : doomed) node.parent().remove_child(node);
}

void setChildText(pugi::xml_node root, const char* name, const QString& text) {
    pugi::xml_node element = root.child(name);
    if (!element) element = root.append_child(name);
    XmlText::setText(element, text);
}

}  // namespace

ConfigDocument ConfigDocument::defaultDocument() {
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("config");
    XmlText::setText(root.append_child("version"), QStringLiteral("0"));
    return ConfigDocument(std::move(document));
}

std::optional<ConfigDocument> ConfigDocument::fromXml(const QByteArray& utf8, QString* error) {
    auto document = XmlText::parse(utf8, error);
    if (!document) return std::nullopt;
    // A document without a root element gives a null node whose name is "", so it is refused here
    // too.
    if (std::strcmp(document->document_element().name(), "config") != 0) {
        if (error) *error = QStringLiteral("root element is not config");
        return std::nullopt;
    }
    return ConfigDocument(std::move(document));
}

std::optional<ConfigDocument> ConfigDocument::fromLocalFile(const QByteArray& base64, QString* error) {
    const auto decoded = platform::Base64::decode(QByteArrayView(base64.trimmed()));
    if (!decoded) {
        if (error) *error = QStringLiteral("not Base64");
        return std::nullopt;
    }
    return fromXml(*decoded, error);
}

ConfigDocument ConfigDocument::merged(const ConfigDocument& server,
                                      const std::vector<pugi::xml_node>& localCopies,
                                      const std::optional<Remembered>& remembered) {
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_copy(server.root());
    pugi::xml_node apps = root.child("apps");
    if (!apps) apps = root.append_child("apps");
    while (pugi::xml_node child = apps.first_child()) apps.remove_child(child);
    // These nodes belong to other documents; append_copy clones them deeply, so they must stay
    // alive only until this call ends.
    for (pugi::xml_node copy : localCopies) apps.append_copy(copy);
    const QString null = QStringLiteral("null");
    // The server's own values are overwritten even when nothing is remembered: "null" then makes
    // language() return "ka_GE" and autoLogin() false.
    setChildText(root, "language", remembered ? remembered->language : null);
    setChildText(root, "autologin", remembered ? remembered->autologin : null);
    setChildText(root, "UserName", remembered ? remembered->userName : null);
    // Comes last so that it also strips the app entries just copied in.
    removePasswords(root);
    return ConfigDocument(std::move(document));
}

QByteArray ConfigDocument::toXml() const {
    return XmlText::serialize(*m_document);
}

QByteArray ConfigDocument::toLocalFile() const {
    return platform::Base64::encode(toXml());
}

// Versions are compared as text, not as numbers: "2" is newer than "1", but "10" is not newer than
// "9". Equal texts are not newer.
bool ConfigDocument::isNewerVersion(const QString& server, const QString& local) {
    return QString::compare(server, local, Qt::CaseSensitive) > 0;
}

QString ConfigDocument::text(const char* name) const {
    return XmlText::childText(root(), name);
}

QString ConfigDocument::version() const {
    return text("version");
}

// Without an `apps` element the range is empty. The returned nodes are handles into this
// document's tree and are valid only while that tree lives.
std::vector<pugi::xml_node> ConfigDocument::apps() const {
    std::vector<pugi::xml_node> entries;
    for (pugi::xml_node entry : root().child("apps").children()) {
        if (entry.type() == pugi::node_element) entries.push_back(entry);
    }
    return entries;
}

ConfigDocument::Remembered ConfigDocument::remembered() const {
    return {text("language"), text("autologin"), text("UserName")};
}

QString ConfigDocument::defaultApp() const {
    return text("defaultApp");
}

bool ConfigDocument::showButtonsInApp() const {
    return XmlText::isTrue(text("showButtonsInApp"));
}

bool ConfigDocument::multiWindow() const {
    return XmlText::isTrue(text("multiWindow"));
}

// Text that is not wholly a decimal int, such as "12px" or an overflowing number, gives 0;
// negative values pass.
int ConfigDocument::yOffset() const {
    bool ok = false;
    const int value = text("Yoffset").toInt(&ok);
    return ok ? value : 0;
}

QString ConfigDocument::language() const {
    const QString value = text("language");
    return isAbsent(value) ? QStringLiteral("ka_GE") : value;
}

QString ConfigDocument::userName() const {
    const QString value = text("UserName");
    return isAbsent(value) ? QString() : value;
}

// Unlike the flags read through isTrue, any present text except exactly "false" switches this on,
// so "1" gives true.
bool ConfigDocument::autoLogin() const {
    const QString value = text("autologin");
    return !isAbsent(value) && value != u"false";
}

}  // namespace launcher
