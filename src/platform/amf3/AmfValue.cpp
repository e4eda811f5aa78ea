/*
 * Holds one AMF3 value as a kind tag plus a variant payload, with accessors, integer conversion, a
 * text form and equality on top. Several kinds share a payload type (Double and Date a double;
 * String, Xml and XmlDocument a QString), so only the kind tells them apart. Container payloads
 * sit behind shared pointers to const, so copies of a value share them and cannot change them.
 * Code that switches on the kind dereferences the container accessors untested, so kind and
 * payload must agree.
 */
#include "platform/amf3/AmfValue.h"

#include <cmath>

namespace platform {
namespace {

// Wraps modulo 2^32 into the signed range instead of clamping; fractions are cut toward zero, and
// NaN and the infinities give 0. Examples: 4294967297 gives 1, 2147483648 gives -2147483648.
qint32 doubleToInt32(double value) {
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    const double wrapped = std::fmod(truncated, 4294967296.0);
    // fmod keeps the sign of its first argument, so a negative rest is moved up into 0 .. 2^32-1;
    // converting a double outside that range to quint32 is undefined. Example: -1 becomes
    // 4294967295, which casts back to -1.
    const double positive = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
    return static_cast<qint32>(static_cast<quint32>(positive));
}

// NaN counts as equal to NaN, so a value holding one still equals its copy.
bool sameDouble(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

AmfValue::AmfValue(AmfArray array)
    : m_kind(Kind::Array), m_data(std::make_shared<const AmfArray>(std::move(array))) {}

AmfValue::AmfValue(AmfObject object)
    : m_kind(Kind::Object), m_data(std::make_shared<const AmfObject>(std::move(object))) {}

// A vector whose kind is not one of the four vector kinds is turned into a VectorObject. The tag
// and vector.kind change together, before the payload becomes const.
AmfValue::AmfValue(AmfVector vector) : m_kind(vector.kind) {
    switch (vector.kind) {
        case Kind::VectorInt:
        case Kind::VectorUInt:
        case Kind::VectorDouble:
        case Kind::VectorObject:
            break;
        default:
            m_kind = Kind::VectorObject;
            vector.kind = Kind::VectorObject;
    }
    m_data = std::make_shared<const AmfVector>(std::move(vector));
}

AmfValue::AmfValue(AmfDictionary dictionary)
    : m_kind(Kind::Dictionary), m_data(std::make_shared<const AmfDictionary>(std::move(dictionary))) {}

AmfValue AmfValue::null() {
    return AmfValue(Kind::Null, std::monostate{});
}
AmfValue AmfValue::date(double msSinceEpoch) {
    return AmfValue(Kind::Date, msSinceEpoch);
}
AmfValue AmfValue::xml(const QString& text) {
    return AmfValue(Kind::Xml, text);
}
AmfValue AmfValue::xmlDocument(const QString& text) {
    return AmfValue(Kind::XmlDocument, text);
}
AmfValue AmfValue::byteArray(const QByteArray& bytes) {
    return AmfValue(Kind::ByteArray, bytes);
}

bool AmfValue::isVector() const {
    return m_kind == Kind::VectorInt || m_kind == Kind::VectorUInt || m_kind == Kind::VectorDouble ||
           m_kind == Kind::VectorObject;
}

// Returns the stored payload or a default without converting, so an Integer 1 gives false here.
bool AmfValue::asBool() const {
    const bool* b = std::get_if<bool>(&m_data);
    return b && *b;
}

// A Double gives 0 here, even 5.0; toInt32() is the one that converts.
qint32 AmfValue::asInteger() const {
    const qint32* i = std::get_if<qint32>(&m_data);
    return i ? *i : 0;
}

// Also serves Date, and widens an Integer exactly; the remaining kinds give 0.
double AmfValue::asDouble() const {
    if (const qint32* i = std::get_if<qint32>(&m_data)) return *i;
    if (const double* d = std::get_if<double>(&m_data)) return *d;
    return 0;
}

QString AmfValue::asString() const {
    const QString* s = std::get_if<QString>(&m_data);
    return s ? *s : QString();
}

QByteArray AmfValue::asByteArray() const {
    const QByteArray* b = std::get_if<QByteArray>(&m_data);
    return b ? *b : QByteArray();
}

// Null when the value is of another kind. The pointer leads into the shared payload, so it is
// valid only while some AmfValue holding that payload lives. The three accessors below follow the
// same rule.
const AmfArray* AmfValue::array() const {
    const auto* p = std::get_if<std::shared_ptr<const AmfArray>>(&m_data);
    return p ? p->get() : nullptr;
}

const AmfObject* AmfValue::object() const {
    const auto* p = std::get_if<std::shared_ptr<const AmfObject>>(&m_data);
    return p ? p->get() : nullptr;
}

const AmfVector* AmfValue::vector() const {
    const auto* p = std::get_if<std::shared_ptr<const AmfVector>>(&m_data);
    return p ? p->get() : nullptr;
}

const AmfDictionary* AmfValue::dictionary() const {
    const auto* p = std::get_if<std::shared_ptr<const AmfDictionary>>(&m_data);
    return p ? p->get() : nullptr;
}

qint32 AmfValue::toInt32() const {
    switch (m_kind) {
        case Kind::Boolean:
            return asBool() ? 1 : 0;
        case Kind::Integer:
            return asInteger();
        case Kind::Double:
        case Kind::Date:
            return doubleToInt32(asDouble());
        case Kind::String: {
            // The text must parse as a whole after trimming: " 12.9" gives 12, "12px" gives 0. A
            // 0x prefix switches to base 16, and the result wraps: "0xFFFFFFFF" is 4294967295,
            // which gives -1.
            const QString text = asString().trimmed();
            if (text.isEmpty()) return 0;
            bool ok = false;
            if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
                const qint64 hex = text.mid(2).toLongLong(&ok, 16);
                return ok ? doubleToInt32(static_cast<double>(hex)) : 0;
            }
            const double number = text.toDouble(&ok);
            return ok ? doubleToInt32(number) : 0;
        }
        default:
            return 0;
    }
}

// Numbers and booleans show their value; texts, byte arrays and containers show only their size,
// so their content stays out of messages built from this.
QString AmfValue::describe() const {
    switch (m_kind) {
        case Kind::Undefined:
            return QStringLiteral("undefined");
        case Kind::Null:
            return QStringLiteral("null");
        case Kind::Boolean:
            return asBool() ? QStringLiteral("true") : QStringLiteral("false");
        case Kind::Integer:
            return QStringLiteral("integer %1").arg(asInteger());
        case Kind::Double:
            return QStringLiteral("double %1").arg(asDouble());
        case Kind::Date:
            return QStringLiteral("date");
        case Kind::String:
            return QStringLiteral("string of %1 chars").arg(asString().size());
        case Kind::Xml:
        case Kind::XmlDocument:
            return QStringLiteral("xml of %1 chars").arg(asString().size());
        case Kind::ByteArray:
            return QStringLiteral("byte array of %1 bytes").arg(asByteArray().size());
        case Kind::Array:
            return QStringLiteral("array of %1 dense and %2 named elements")
                .arg(array()->dense.size())
                .arg(array()->associative.size());
        case Kind::Object:
            return QStringLiteral("object of %1 members").arg(object()->members.size());
        case Kind::VectorInt:
        case Kind::VectorUInt:
        case Kind::VectorDouble:
        case Kind::VectorObject:
            return QStringLiteral("vector of %1 items").arg(vector()->items.size());
        case Kind::Dictionary:
            return QStringLiteral("dictionary of %1 entries").arg(dictionary()->entries.size());
    }
    return QString();
}

// The kinds must match first, so Integer 1 and Double 1.0 differ. Containers sharing one payload
// are equal at once by pointer; otherwise they compare by content, which comes back here for
// nested values.
bool operator==(const AmfValue& a, const AmfValue& b) {
    if (a.m_kind != b.m_kind) return false;
    switch (a.m_kind) {
        case AmfValue::Kind::Undefined:
        case AmfValue::Kind::Null:
            return true;
        case AmfValue::Kind::Boolean:
            return a.asBool() == b.asBool();
        case AmfValue::Kind::Integer:
            return a.asInteger() == b.asInteger();
        case AmfValue::Kind::Double:
        case AmfValue::Kind::Date:
            return sameDouble(a.asDouble(), b.asDouble());
        case AmfValue::Kind::String:
        case AmfValue::Kind::Xml:
        case AmfValue::Kind::XmlDocument:
            return a.asString() == b.asString();
        case AmfValue::Kind::ByteArray:
            return a.asByteArray() == b.asByteArray();
        case AmfValue::Kind::Array:
            return a.array() == b.array() || *a.array() == *b.array();
        case AmfValue::Kind::Object:
            return a.object() == b.object() || *a.object() == *b.object();
        case AmfValue::Kind::VectorInt:
        case AmfValue::Kind::VectorUInt:
        case AmfValue::Kind::VectorDouble:
        case AmfValue::Kind::VectorObject:
            return a.vector() == b.vector() || *a.vector() == *b.vector();
        case AmfValue::Kind::Dictionary:
            return a.dictionary() == b.dictionary() || *a.dictionary() == *b.dictionary();
    }
    return false;
}

// Elements are compared position by position, so the same names in another order make unequal
// arrays. The operators for objects, vectors and dictionaries below behave alike.
bool operator==(const AmfArray& a, const AmfArray& b) {
    return a.associative == b.associative && a.dense == b.dense;
}

bool operator==(const AmfObject& a, const AmfObject& b) {
    return a.className == b.className && a.dynamic == b.dynamic && a.sealedCount == b.sealedCount &&
           a.members == b.members;
}

bool operator==(const AmfVector& a, const AmfVector& b) {
    return a.kind == b.kind && a.fixed == b.fixed && a.typeName == b.typeName && a.items == b.items;
}

bool operator==(const AmfDictionary& a, const AmfDictionary& b) {
    return a.weakKeys == b.weakKeys && a.entries == b.entries;
}

// Searches in order, so with duplicate names the first one wins. Null means there is no such
// member, while a member that holds undefined still gives a pointer. The pointer leads into
// members and is valid only until that list changes.
const AmfValue* AmfObject::member(const QString& name) const {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

}  // namespace platform
