/*
 * Turns AMF3 bytes into an AmfValue tree by recursive descent. decode() makes one Reader per
 * top-level value; Reader::value() reads a marker and hands the referable kinds to tableValue(),
 * which resolves a reference or takes a table slot and calls the reader for that kind, and
 * containers call value() again for nested items. The string, object and traits tables fill in
 * reading order, so changing the order of reads changes what later references mean. A failure
 * travels up as nullopt, with the first error text kept in the Reader.
 */
#include "platform/amf3/Amf3Decoder.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

using Kind = AmfValue::Kind;

struct Traits {
    QString className;
    bool dynamic = false;
    std::vector<QString> sealedNames;
};

// One decode run: the three reference tables of one top-level value.
class Reader {
public:
    Reader(ByteBuffer& in, qint64 budget) : m_in(in), m_budget(budget) {}

    std::optional<AmfValue> value(int depth);
    const QString& error() const { return m_error; }
    qint64 expanded() const { return m_expanded; }

private:
    struct TableEntry {
        std::optional<AmfValue> value;  // empty while the value is still being read
        qint64 expanded = 0;            // how many values it stands for
    };

    // Keeps only the first message, so the innermost fault and its position survive while the
    // callers unwind. The returned nullopt lets the value readers write return fail(...).
    std::optional<AmfValue> fail(const QString& what) {
        if (m_error.isEmpty()) m_error = QStringLiteral("%1 at byte %2").arg(what).arg(m_in.position());
        return std::nullopt;
    }
    bool countValues(qint64 n) {
        m_expanded += n;
        if (m_expanded <= m_budget) return true;
        fail(QStringLiteral("value expands to more than %1 values").arg(m_budget));
        return false;
    }

    std::optional<quint32> u29();
    std::optional<QString> string();
    std::optional<QString> utf8(quint32 length);
    // The object-table kinds start alike: a reference to a value read before, or an inline
    // value whose table slot is taken before its content is read, as the format numbers them.
    template <typename ReadInline>
    std::optional<AmfValue> tableValue(ReadInline readInline);
    std::optional<AmfValue> objectReference(quint32 index);

    // The kinds kept in the object table, each given the header of its inline form.
    std::optional<AmfValue> textValue(Kind kind, quint32 header);
    std::optional<AmfValue> date();
    std::optional<AmfValue> array(quint32 header, int depth);
    std::optional<AmfValue> object(quint32 header, int depth);
    std::optional<AmfValue> byteArray(quint32 header);
    std::optional<AmfValue> vector(Kind kind, quint32 header, int depth);
    std::optional<AmfValue> dictionary(quint32 header, int depth);

    ByteBuffer& m_in;
    std::vector<QString> m_strings;
    std::vector<TableEntry> m_objects;
    std::vector<Traits> m_traits;
    qint64 m_budget;
    qint64 m_expanded = 0;
    QString m_error;
};

// Reads 1 to 4 bytes, high bits first. The first three carry 7 bits each and a continue flag in
// the top bit; a fourth carries 8 bits and no flag, which makes 29 in total. Example: 0x81 0x00
// gives 1, then (1 << 7) | 0 = 128.
std::optional<quint32> Reader::u29() {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = m_in.readU8();
        if (!byte) {
            fail(QStringLiteral("truncated U29"));
            return std::nullopt;
        }
        if (i == 3) return (value << 8) | *byte;
        value = (value << 7) | (*byte & 0x7F);
        if (!(*byte & 0x80)) return value;
    }
    return value;
}

std::optional<QString> Reader::utf8(quint32 length) {
    if (static_cast<qint64>(length) > m_in.bytesAvailable()) {
        fail(QStringLiteral("text of %1 bytes with %2 bytes left").arg(length).arg(m_in.bytesAvailable()));
        return std::nullopt;
    }
    return m_in.readUtfBytes(length);
}

// Low bit 0 means a table index, low bit 1 an inline text of header >> 1 bytes. Example: header
// 0x07 is 3 inline bytes, header 0x04 is table entry 2.
std::optional<QString> Reader::string() {
    const auto header = u29();
    if (!header) return std::nullopt;
    if (!(*header & 1)) {
        const quint32 index = *header >> 1;
        if (index >= m_strings.size()) {
            fail(QStringLiteral("string reference %1 of %2").arg(index).arg(m_strings.size()));
            return std::nullopt;
        }
        return m_strings[index];
    }
    auto text = utf8(*header >> 1);
    // The empty string takes no table slot; storing it would shift the index of each later string.
    // Writer::string() in the encoder numbers its strings the same way.
    if (text && !text->isEmpty()) m_strings.push_back(*text);
    return text;
}

template <typename ReadInline>
std::optional<AmfValue> Reader::tableValue(ReadInline readInline) {
    const auto header = u29();
    if (!header) return std::nullopt;
    if (!(*header & 1)) return objectReference(*header >> 1);
    // value() has already counted this value's marker, so the start is set one lower to include
    // it. Example: for a top-level array of two integers, start is 0, m_expanded ends at 3, and
    // the entry stands for 3 values.
    const qint64 start = m_expanded - 1;
    m_objects.push_back({});
    // An index, not a reference: readInline may add entries and so move the vector's storage.
    const size_t slot = m_objects.size() - 1;
    auto value = readInline(*header);
    if (!value) return std::nullopt;
    m_objects[slot].value = *value;
    m_objects[slot].expanded = m_expanded - start;
    return value;
}

// Charges the full expanded size of the earlier value again, on top of the 1 counted for the
// reference's own marker. A reference to an array of two integers costs 1 + 3 = 4. This is what
// bounds references to values that themselves hold references.
std::optional<AmfValue> Reader::objectReference(quint32 index) {
    if (index >= m_objects.size())
        return fail(QStringLiteral("object reference %1 of %2").arg(index).arg(m_objects.size()));
    const TableEntry& entry = m_objects[index];
    // The slot stays empty while its content is being read, so a value that contains itself ends
    // here and no cycle can form.
    if (!entry.value)
        return fail(QStringLiteral("object reference %1 to a value still being read").arg(index));
    if (!countValues(entry.expanded)) return std::nullopt;
    return entry.value;
}

std::optional<AmfValue> Reader::textValue(Kind kind, quint32 header) {
    const auto text = utf8(header >> 1);
    if (!text) return std::nullopt;
    return kind == Kind::Xml ? AmfValue::xml(*text) : AmfValue::xmlDocument(*text);
}

std::optional<AmfValue> Reader::date() {
    const auto ms = m_in.readDouble();
    if (!ms) return fail(QStringLiteral("truncated date"));
    return AmfValue::date(*ms);
}

// The header gives the dense count, but the named elements come first, up to an empty name; the
// dense ones follow without names.
std::optional<AmfValue> Reader::array(quint32 header, int depth) {
    const quint32 denseCount = header >> 1;
    AmfArray result;
    for (;;) {
        auto name = string();
        if (!name) return std::nullopt;
        if (name->isEmpty()) break;
        auto element = value(depth + 1);
        if (!element) return std::nullopt;
        result.associative.emplace_back(std::move(*name), std::move(*element));
    }
    // An element takes at least its marker byte, so a count above the bytes left cannot be met.
    // The check waits until the named part is read, because those bytes are no longer available to
    // dense elements.
    if (static_cast<qint64>(denseCount) > m_in.bytesAvailable())
        return fail(QStringLiteral("array of %1 elements with %2 bytes left")
                        .arg(denseCount)
                        .arg(m_in.bytesAvailable()));
    // The count comes from the input, so the memory reserved up front is capped; beyond 4096 the
    // vector grows as elements are really read.
    result.dense.reserve(std::min<size_t>(denseCount, 4096));
    for (quint32 i = 0; i < denseCount; ++i) {
        auto element = value(depth + 1);
        if (!element) return std::nullopt;
        result.dense.push_back(std::move(*element));
    }
    return AmfValue(std::move(result));
}

// tableValue() has used bit 0 of the header. Bit 1 clear means a traits index in header >> 2; bit
// 1 set means inline traits, with bit 2 for externalizable, bit 3 for dynamic and the sealed count
// above them. Example: 0x2B is inline and dynamic, with 0x2B >> 4 = 2 sealed members.
std::optional<AmfValue> Reader::object(quint32 header, int depth) {
    Traits traits;
    if (!(header & 2)) {
        const quint32 index = header >> 2;
        if (index >= m_traits.size())
            return fail(QStringLiteral("traits reference %1 of %2").arg(index).arg(m_traits.size()));
        // A copy, since nested objects read below may add traits and move the table.
        traits = m_traits[index];
    } else {
        if (header & 4) return fail(QStringLiteral("externalizable object"));
        traits.dynamic = (header & 8) != 0;
        const quint32 sealedCount = header >> 4;
        if (static_cast<qint64>(sealedCount) > m_in.bytesAvailable())
            return fail(QStringLiteral("%1 sealed members with %2 bytes left")
                            .arg(sealedCount)
                            .arg(m_in.bytesAvailable()));
        auto className = string();
        if (!className) return std::nullopt;
        traits.className = *className;
        traits.sealedNames.reserve(std::min<size_t>(sealedCount, 4096));
        for (quint32 i = 0; i < sealedCount; ++i) {
            auto name = string();
            if (!name) return std::nullopt;
            traits.sealedNames.push_back(std::move(*name));
        }
        // Stored before any member is read, so a nested object can already refer to these traits
        // by index.
        m_traits.push_back(traits);
    }

    AmfObject result;
    result.className = traits.className;
    result.dynamic = traits.dynamic;
    result.sealedCount = traits.sealedNames.size();
    result.members.reserve(std::min<size_t>(traits.sealedNames.size(), 4096));
    // Sealed values come without names, in the order the traits list them, and fill the first
    // sealedCount places of members; dynamic ones follow.
    for (const QString& name : traits.sealedNames) {
        auto member = value(depth + 1);
        if (!member) return std::nullopt;
        result.members.emplace_back(name, std::move(*member));
    }
    if (traits.dynamic) {
        for (;;) {
            auto name = string();
            if (!name) return std::nullopt;
            if (name->isEmpty()) break;
            auto member = value(depth + 1);
            if (!member) return std::nullopt;
            result.members.emplace_back(std::move(*name), std::move(*member));
        }
    }
    return AmfValue(std::move(result));
}

std::optional<AmfValue> Reader::byteArray(quint32 header) {
    const quint32 length = header >> 1;
    auto bytes = m_in.readBytes(length);
    if (!bytes)
        return fail(QStringLiteral("byte array of %1 bytes with %2 bytes left")
                        .arg(length)
                        .arg(m_in.bytesAvailable()));
    return AmfValue::byteArray(*bytes);
}

// Reads the fixed flag, then a type name for object vectors, then the items. Number items are raw
// 4 or 8 byte fields without a marker; object items are full values read through value().
std::optional<AmfValue> Reader::vector(Kind kind, quint32 header, int depth) {
    const quint32 count = header >> 1;
    const auto fixed = m_in.readU8();
    if (!fixed) return fail(QStringLiteral("truncated vector"));
    AmfVector result;
    result.kind = kind;
    result.fixed = *fixed != 0;
    const qint64 itemSize = kind == Kind::VectorDouble ? 8 : kind == Kind::VectorObject ? 1 : 4;
    if (kind == Kind::VectorObject) {
        auto typeName = string();
        if (!typeName) return std::nullopt;
        result.typeName = *typeName;
    }
    if (static_cast<qint64>(count) * itemSize > m_in.bytesAvailable())
        return fail(
            QStringLiteral("vector of %1 items with %2 bytes left").arg(count).arg(m_in.bytesAvailable()));
    // Raw numbers do not pass through value(), so they are counted here in one go; object items
    // count themselves.
    if (kind != Kind::VectorObject && !countValues(count)) return std::nullopt;
    result.items.reserve(std::min<size_t>(count, 4096));
    for (quint32 i = 0; i < count; ++i) {
        switch (kind) {
            case Kind::VectorInt:
                // The number reads are dereferenced without a test because the size check above
                // has shown that enough bytes for all items are left.
                result.items.emplace_back(*m_in.readI32());
                break;
            case Kind::VectorUInt:
                // Held as a double because numbers above 2147483647 do not fit the qint32 of an
                // Integer.
                result.items.emplace_back(static_cast<double>(*m_in.readU32()));
                break;
            case Kind::VectorDouble:
                result.items.emplace_back(*m_in.readDouble());
                break;
            default: {
                auto item = value(depth + 1);
                if (!item) return std::nullopt;
                result.items.push_back(std::move(*item));
            }
        }
    }
    return AmfValue(std::move(result));
}

std::optional<AmfValue> Reader::dictionary(quint32 header, int depth) {
    const quint32 count = header >> 1;
    const auto weak = m_in.readU8();
    if (!weak) return fail(QStringLiteral("truncated dictionary"));
    // An entry is a key and an item, each at least one marker byte.
    if (static_cast<qint64>(count) * 2 > m_in.bytesAvailable())
        return fail(QStringLiteral("dictionary of %1 entries with %2 bytes left")
                        .arg(count)
                        .arg(m_in.bytesAvailable()));
    AmfDictionary result;
    result.weakKeys = *weak != 0;
    result.entries.reserve(std::min<size_t>(count, 4096));
    for (quint32 i = 0; i < count; ++i) {
        auto key = value(depth + 1);
        if (!key) return std::nullopt;
        auto item = value(depth + 1);
        if (!item) return std::nullopt;
        result.entries.emplace_back(std::move(*key), std::move(*item));
    }
    return AmfValue(std::move(result));
}

// Depth starts at 0 and the limit itself is allowed: depth 64 is read, depth 65 fails before its
// marker is consumed, which bounds the recursion. The value is counted before its content is read,
// and tableValue() relies on that.
std::optional<AmfValue> Reader::value(int depth) {
    if (depth > Amf3Decoder::kMaxDepth)
        return fail(QStringLiteral("nesting deeper than %1").arg(Amf3Decoder::kMaxDepth));
    const auto marker = m_in.readU8();
    if (!marker) return fail(QStringLiteral("no value"));
    if (!countValues(1)) return std::nullopt;
    switch (*marker) {
        case 0x00:
            return AmfValue();
        case 0x01:
            return AmfValue::null();
        case 0x02:
            return AmfValue(false);
        case 0x03:
            return AmfValue(true);
        case 0x04: {
            const auto raw = u29();
            if (!raw) return std::nullopt;
            // Sign-extends 29 bits: with bit 28 set, 2^29 is subtracted. Example: 0x1FFFFFFF is
            // 536870911 - 536870912 = -1.
            const qint32 signedValue =
                (*raw & 0x10000000) ? static_cast<qint32>(*raw) - 0x20000000 : static_cast<qint32>(*raw);
            return AmfValue(signedValue);
        }
        case 0x05: {
            const auto number = m_in.readDouble();
            if (!number) return fail(QStringLiteral("truncated double"));
            return AmfValue(*number);
        }
        case 0x06: {
            auto text = string();
            if (!text) return std::nullopt;
            return AmfValue(*text);
        }
        case 0x07:
            return tableValue([this](quint32 h) { return textValue(Kind::XmlDocument, h); });
        case 0x08:
            return tableValue([this](quint32) { return date(); });
        case 0x09:
            return tableValue([this, depth](quint32 h) { return array(h, depth); });
        case 0x0A:
            return tableValue([this, depth](quint32 h) { return object(h, depth); });
        case 0x0B:
            return tableValue([this](quint32 h) { return textValue(Kind::Xml, h); });
        case 0x0C:
            return tableValue([this](quint32 h) { return byteArray(h); });
        case 0x0D:
            return tableValue([this, depth](quint32 h) { return vector(Kind::VectorInt, h, depth); });
        case 0x0E:
            return tableValue([this, depth](quint32 h) { return vector(Kind::VectorUInt, h, depth); });
        case 0x0F:
            return tableValue([this, depth](quint32 h) { return vector(Kind::VectorDouble, h, depth); });
        case 0x10:
            return tableValue([this, depth](quint32 h) { return vector(Kind::VectorObject, h, depth); });
        case 0x11:
            return tableValue([this, depth](quint32 h) { return dictionary(h, depth); });
        default:
            return fail(QStringLiteral("unknown marker 0x%1").arg(*marker, 2, 16, QLatin1Char('0')));
    }
}

}  // namespace

std::optional<AmfValue> Amf3Decoder::decode(ByteBuffer& in, QString* error, qint64* budget) {
    Reader reader(in, budget ? *budget : kMaxExpandedValues);
    auto result = reader.value(0);
    // Charged on failure as well, and since the count is added before it is compared, the budget
    // can drop below zero. Once it is zero or less, a further decode with it fails at its first
    // value.
    if (budget) *budget -= reader.expanded();
    if (!result && error) *error = reader.error();
    return result;
}

}  // namespace platform
