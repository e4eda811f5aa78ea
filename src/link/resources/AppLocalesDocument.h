#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace link {

// The launcher's appLocales document: a root element whose children are named by language code,
// each child's text one locale text. Line ends inside the texts are kept exactly as stored
// ("\r\n" is not normalised), since the locale format splits lines only at "\r\n".
class AppLocalesDocument {
public:
    static constexpr qsizetype kMaxDocumentChars = 16 * 1024 * 1024;

    struct Entry {
        QString language;
        QString text;
    };

    // The children of the root in document order. nullopt, with a reason in error, when the
    // text is not a well-formed document or is over the limit.
    static std::optional<QList<Entry>> parse(const QString& document, QString* error = nullptr);
};

}  // namespace link
