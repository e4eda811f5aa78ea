/*
 * Implements an insertion-ordered table whose entries sit in a vector, with a map from key to
 * position for lookup. Each change must keep both in step.
 */
#include "link/realtime/ParamTable.h"

namespace link {

QString keyText(const ParamKey& key) {
    if (const qint32* i = std::get_if<qint32>(&key)) return QString::number(*i);
    return std::get<QString>(key);
}

// Defined here because ParamTable is still incomplete where the header declares this constructor.
ParamValue::ParamValue(ParamTable table) : m_table(std::make_shared<const ParamTable>(std::move(table))) {}

QString ParamValue::describe() const {
    return m_table ? m_table->describe() : m_amf.describe();
}

bool operator==(const ParamValue& a, const ParamValue& b) {
    if (a.isTable() != b.isTable()) return false;
    // Comparing the pointers first spares a deep comparison when both share one table.
    if (a.isTable()) return a.m_table == b.m_table || *a.m_table == *b.m_table;
    return a.m_amf == b.m_amf;
}

void ParamTable::insert(const ParamKey& key, ParamValue value) {
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_entries[found->second].value = std::move(value);
        return;
    }
    // Taken before the push, the size is the position the new entry will get.
    m_index.emplace(key, m_entries.size());
    m_entries.push_back({key, std::move(value)});
}

bool ParamTable::remove(const ParamKey& key) {
    const auto found = m_index.find(key);
    if (found == m_index.end()) return false;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Erasing shifts later entries down: removing position 1 of three moves 2 to 1, so all
    // positions are rebuilt.
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(m_entries[i].key, i);
    return true;
}

// The pointer refers into the vector; don't keep it across an insert or remove.
const ParamValue* ParamTable::find(const ParamKey& key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].value;
}

ParamValue ParamTable::value(const ParamKey& key) const {
    const ParamValue* v = find(key);
    return v ? *v : ParamValue();
}

QString ParamTable::describe() const {
    return QStringLiteral("table of %1 entries").arg(m_entries.size());
}

}  // namespace link
