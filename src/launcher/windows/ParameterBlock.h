#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace launcher {

// A parsed launch link: keys in the order of first appearance, each with its last value. Every
// key is an XML element name, as the keys of the `params` element it stands for must be.
class ParameterBlock {
public:
    // Sets the key's value; false (and nothing set) when the key is not an element name.
    bool set(const QString& key, const QString& value);
    bool contains(const QString& key) const;
    QString value(const QString& key) const;
    const std::vector<std::pair<QString, QString>>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }

private:
    std::vector<std::pair<QString, QString>> m_entries;
};

}  // namespace launcher
