#pragma once

#include <QString>

#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "platform/amf3/AmfValue.h"

namespace link {

// A key of a parameter table: an integer (the key of a parameter pair, the index of an array
// element) or a name (a named array element).
using ParamKey = std::variant<qint32, QString>;
QString keyText(const ParamKey& key);

class ParamTable;

// A value of a parameter table: a decoded AMF3 value, or a nested table made from a decoded
// AMF3 array. Copies are cheap (nested tables are shared and immutable).
class ParamValue {
public:
    ParamValue() = default;  // the undefined value
    ParamValue(platform::AmfValue value) : m_amf(std::move(value)) {}
    ParamValue(ParamTable table);

    bool isTable() const { return m_table != nullptr; }
    const ParamTable* table() const { return m_table.get(); }
    // The AMF3 value; undefined for a table.
    const platform::AmfValue& amf() const { return m_amf; }
    bool isNull() const { return !m_table && m_amf.isNull(); }

    // The text of a String value, else "" (the payload text of a response or event).
    QString asString() const { return m_amf.asString(); }
    // Numeric conversion (platform::AmfValue::toInt32); 0 for a table.
    qint32 toInt32() const { return m_table ? 0 : m_amf.toInt32(); }
    // Kind and size only: safe for debug output and the trace.
    QString describe() const;

    friend bool operator==(const ParamValue& a, const ParamValue& b);

private:
    platform::AmfValue m_amf;
    std::shared_ptr<const ParamTable> m_table;
};

// The parameter table of one response or event: values by key, in the order first inserted.
// Inserting under a key that is present replaces the value in its place.
class ParamTable {
public:
    struct Entry {
        ParamKey key;
        ParamValue value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    void insert(const ParamKey& key, ParamValue value);
    bool remove(const ParamKey& key);
    const ParamValue* find(const ParamKey& key) const;
    // The value under the key; the undefined value when absent.
    ParamValue value(const ParamKey& key) const;
    bool contains(const ParamKey& key) const { return find(key) != nullptr; }
    qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    QString describe() const;

    friend bool operator==(const ParamTable& a, const ParamTable& b) { return a.m_entries == b.m_entries; }

private:
    std::vector<Entry> m_entries;
    std::map<ParamKey, size_t> m_index;
};

}  // namespace link
