/*
 * Stores parameters in a vector searched from the front, so a repeated key is overwritten in
 * place: a=1, b=2, a=3 ends as a=3, b=2.
 */
#include "launcher/windows/ParameterBlock.h"

#include "launcher/loader/XmlText.h"

namespace launcher {

bool ParameterBlock::set(const QString& key, const QString& value) {
    if (!XmlText::isElementName(key)) return false;
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return true;
        }
    }
    m_entries.emplace_back(key, value);
    return true;
}

bool ParameterBlock::contains(const QString& key) const {
    for (const auto& entry : m_entries) {
        if (entry.first == key) return true;
    }
    return false;
}

// Gives an empty string for an absent key and for an empty value; contains tells them apart.
QString ParameterBlock::value(const QString& key) const {
    for (const auto& entry : m_entries) {
        if (entry.first == key) return entry.second;
    }
    return {};
}

}  // namespace launcher
