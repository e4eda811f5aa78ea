#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct AmfArray;
struct AmfObject;
struct AmfVector;
struct AmfDictionary;

// One decoded (or to-be-encoded) AMF3 value: the kind says which AMF3 marker it stands for, so a
// value decodes and re-encodes to the same marker. Containers are shared and immutable once
// built: copying a value is cheap, and a value that a reference table points to twice is held
// once. Values therefore never form cycles (the decoder refuses a reference to a container
// that is still being read).
class AmfValue {
public:
    // The numbers are the AMF3 markers.
    enum class Kind : quint8 {
        Undefined = 0x00,
        Null = 0x01,
        Boolean = 0x02,  // markers 0x02 (false) and 0x03 (true)
        Integer = 0x04,
        Double = 0x05,
        String = 0x06,
        XmlDocument = 0x07,
        Date = 0x08,
        Array = 0x09,
        Object = 0x0A,
        Xml = 0x0B,
        ByteArray = 0x0C,
        VectorInt = 0x0D,
        VectorUInt = 0x0E,
        VectorDouble = 0x0F,
        VectorObject = 0x10,
        Dictionary = 0x11,
    };

    // Construction
    AmfValue() = default;  // undefined
    AmfValue(bool value) : m_kind(Kind::Boolean), m_data(value) {}
    AmfValue(qint32 value) : m_kind(Kind::Integer), m_data(value) {}
    AmfValue(double value) : m_kind(Kind::Double), m_data(value) {}
    AmfValue(const QString& text) : m_kind(Kind::String), m_data(text) {}
    AmfValue(const char* utf8) : AmfValue(QString::fromUtf8(utf8)) {}
    AmfValue(AmfArray array);
    AmfValue(AmfObject object);
    AmfValue(AmfVector vector);  // kind from the vector's element kind
    AmfValue(AmfDictionary dictionary);
    static AmfValue null();
    static AmfValue date(double msSinceEpoch);
    static AmfValue xml(const QString& text);
    static AmfValue xmlDocument(const QString& text);
    static AmfValue byteArray(const QByteArray& bytes);

    // Kind
    Kind kind() const { return m_kind; }
    bool isUndefined() const { return m_kind == Kind::Undefined; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isString() const { return m_kind == Kind::String; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Double; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isVector() const;

    // Checked access: the held value when the kind matches, else the stated default.
    bool asBool() const;                      // false unless Boolean
    qint32 asInteger() const;                 // 0 unless Integer
    double asDouble() const;                  // Integer, Double or Date; else 0
    QString asString() const;                 // String, Xml or XmlDocument text; else ""
    QByteArray asByteArray() const;           // ByteArray; else empty
    const AmfArray* array() const;            // nullptr unless Array
    const AmfObject* object() const;          // nullptr unless Object
    const AmfVector* vector() const;          // nullptr unless one of the vector kinds
    const AmfDictionary* dictionary() const;  // nullptr unless Dictionary

    // Numeric conversion as the link uses it for keys: a number loses its fraction (wrapping
    // into 32 bits), a numeric text gives its number, true gives 1, anything else 0.
    qint32 toInt32() const;

    // Kind and size only, never the content: safe for debug output and the trace.
    QString describe() const;

    // Deep comparison of kind and content (NaN equals NaN).
    friend bool operator==(const AmfValue& a, const AmfValue& b);

private:
    using Data = std::variant<std::monostate, bool, qint32, double, QString, QByteArray,
                              std::shared_ptr<const AmfArray>, std::shared_ptr<const AmfObject>,
                              std::shared_ptr<const AmfVector>, std::shared_ptr<const AmfDictionary>>;
    AmfValue(Kind kind, Data data) : m_kind(kind), m_data(std::move(data)) {}

    Kind m_kind = Kind::Undefined;
    Data m_data;
};

using AmfMember = std::pair<QString, AmfValue>;

// An AMF3 array: named (associative) elements in the order read, then the dense elements.
struct AmfArray {
    std::vector<AmfMember> associative;
    std::vector<AmfValue> dense;
};

// An AMF3 object. The first sealedCount members are the sealed ones of its traits; the rest
// are dynamic members (only when dynamic). An empty class name is an anonymous object.
// Externalizable objects are not represented: their bytes are the class's own.
struct AmfObject {
    QString className;
    bool dynamic = true;
    size_t sealedCount = 0;
    std::vector<AmfMember> members;

    // The first member with that name, or nullptr.
    const AmfValue* member(const QString& name) const;
};

// An AMF3 vector. Items of VectorInt are Integer values, of VectorUInt and VectorDouble Double
// values (a u32 is exact in a double); items of VectorObject are any values.
struct AmfVector {
    AmfValue::Kind kind = AmfValue::Kind::VectorObject;
    bool fixed = false;
    QString typeName;  // VectorObject only
    std::vector<AmfValue> items;
};

// An AMF3 dictionary: key/value pairs of any values, in the order read.
struct AmfDictionary {
    bool weakKeys = false;
    std::vector<std::pair<AmfValue, AmfValue>> entries;
};

bool operator==(const AmfArray& a, const AmfArray& b);
bool operator==(const AmfObject& a, const AmfObject& b);
bool operator==(const AmfVector& a, const AmfVector& b);
bool operator==(const AmfDictionary& a, const AmfDictionary& b);

}  // namespace platform
