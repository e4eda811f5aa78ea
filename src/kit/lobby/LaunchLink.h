#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kit {

// A launch link: page, "?", then key=value pairs joined by "&". Nothing on the launcher's side
// decodes the values, so they go in as they stand; a value that could start another pair or
// end the query ("&", "=", "?", "#" or a control character) refuses the whole link, since the
// launcher's last-key-wins split would let it replace the server address or the session key.
class LaunchLink {
public:
    // The trace tag names the lobby in the refusal's trace line.
    explicit LaunchLink(QString page, const char* traceTag = "lobby")
        : m_page(std::move(page)), m_traceTag(traceTag) {}

    LaunchLink& add(const QString& key, const QString& value);

    // The link text, or nullopt (with a trace line naming the key, never the value) when a value
    // is refused.
    std::optional<QString> text() const;

    static bool isSafeValue(const QString& value);

private:
    QString m_page;
    const char* m_traceTag;
    std::vector<std::pair<QString, QString>> m_pairs;
};

}  // namespace kit
