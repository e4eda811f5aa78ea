#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace launcher {

// One launcher configuration document (root `config`), local or server. The local form is the
// Base64 text of the document's UTF-8 XML. Readers follow the document's own rules: texts are
// trimmed, flags are "True"/"true", and in the local document a missing element, an empty
// text and "null" all mean absent.
class ConfigDocument {
public:
    // Texts of `language`, `autologin` and `UserName` carried from the old local document into
    // a merged one.
    struct Remembered {
        QString language;
        QString autologin;
        QString userName;
    };

    ConfigDocument(ConfigDocument&&) noexcept = default;
    ConfigDocument& operator=(ConfigDocument&&) noexcept = default;
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    // `config` holding only `version` "0".
    static ConfigDocument defaultDocument();
    // Null and *error when not XML or the root is not `config`.
    static std::optional<ConfigDocument> fromXml(const QByteArray& utf8, QString* error);
    static std::optional<ConfigDocument> fromLocalFile(const QByteArray& base64, QString* error);
    // A copy of server in which `apps` holds localCopies in order, the three remembered texts
    // ("null" each without remembered) and no `pass` element anywhere.
    static ConfigDocument merged(const ConfigDocument& server, const std::vector<pugi::xml_node>& localCopies,
                                 const std::optional<Remembered>& remembered);

    QByteArray toXml() const;
    QByteArray toLocalFile() const;

    // Text comparison, code unit by code unit; a proper prefix is smaller.
    static bool isNewerVersion(const QString& server, const QString& local);

    pugi::xml_node root() const { return m_document->document_element(); }
    QString version() const;
    std::vector<pugi::xml_node> apps() const;
    Remembered remembered() const;

    QString defaultApp() const;
    bool showButtonsInApp() const;
    bool multiWindow() const;
    int yOffset() const;
    QString language() const;
    QString userName() const;
    bool autoLogin() const;

private:
    explicit ConfigDocument(std::unique_ptr<pugi::xml_document> document) : m_document(std::move(document)) {}
    QString text(const char* name) const;

    std::unique_ptr<pugi::xml_document> m_document;
};

}  // namespace launcher
