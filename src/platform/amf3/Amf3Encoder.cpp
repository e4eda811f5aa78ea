/*
 * Writes an AmfValue tree as AMF3 bytes by recursive descent. encode() makes a new Writer per
 * value, and Writer::value() writes the marker, then header and content in the order Amf3Decoder
 * reads them. Only strings are looked up for reuse, in a table numbered as the decoder numbers its
 * own. Containers are written inline each time, even when the same payload occurs twice.
 */
#include "platform/amf3/Amf3Encoder.h"

#include <QHash>

namespace platform {
namespace {

using Kind = AmfValue::Kind;

class Writer {
public:
    explicit Writer(ByteBuffer& out) : m_out(out) {}
    void value(const AmfValue& v);

private:
    void u29(quint32 v) { Amf3Encoder::writeU29(v, m_out); }
    void string(const QString& text);
    // Low bit 1 marks inline content: a length of 3 gives header 7.
    void inlineLength(qsizetype length) { u29((static_cast<quint32>(length) << 1) | 1); }

    ByteBuffer& m_out;
    QHash<QString, quint32> m_strings;
};

// Writes a text in full the first time and as its table index after that. An empty text is header
// 1 (inline, length 0) and gets no index; value() also uses it as the end mark of named elements
// and dynamic members.
void Writer::string(const QString& text) {
    if (text.isEmpty()) {
        u29(1);
        return;
    }
    const auto found = m_strings.constFind(text);
    if (found != m_strings.constEnd()) {
        u29(*found << 1);
        return;
    }
    // The size is taken before the insert, so the first string gets index 0 and the second index
    // 1.
    m_strings.insert(text, static_cast<quint32>(m_strings.size()));
    const QByteArray utf8 = text.toUtf8();
    inlineLength(utf8.size());
    m_out.writeBytes(utf8);
}

void Writer::value(const AmfValue& v) {
    switch (v.kind()) {
        case Kind::Undefined:
            m_out.writeU8(0x00);
            return;
        case Kind::Null:
            m_out.writeU8(0x01);
            return;
        case Kind::Boolean:
            m_out.writeU8(v.asBool() ? 0x03 : 0x02);
            return;
        case Kind::Integer: {
            const qint32 i = v.asInteger();
            // Such a value is read back as a Double, so it no longer compares equal to the Integer
            // that was written.
            if (i < Amf3Encoder::kMinInteger || i > Amf3Encoder::kMaxInteger) {
                m_out.writeU8(0x05);
                m_out.writeDouble(i);
            } else {
                m_out.writeU8(0x04);
                // The mask keeps the low 29 bits of the two's complement form: -1 becomes
                // 0x1FFFFFFF, written as FF FF FF FF.
                u29(static_cast<quint32>(i) & 0x1FFFFFFF);
            }
            return;
        }
        case Kind::Double:
            m_out.writeU8(0x05);
            m_out.writeDouble(v.asDouble());
            return;
        case Kind::String:
            m_out.writeU8(0x06);
            string(v.asString());
            return;
        case Kind::Xml:
        case Kind::XmlDocument: {
            // The marker is the number of the kind itself, here and for vectors, so the values of
            // these enumerators are part of the format.
            m_out.writeU8(static_cast<quint8>(v.kind()));
            const QByteArray utf8 = v.asString().toUtf8();
            inlineLength(utf8.size());
            m_out.writeBytes(utf8);
            return;
        }
        case Kind::Date:
            m_out.writeU8(0x08);
            u29(1);
            m_out.writeDouble(v.asDouble());
            return;
        case Kind::Array: {
            const AmfArray& a = *v.array();
            m_out.writeU8(0x09);
            inlineLength(static_cast<qsizetype>(a.dense.size()));
            for (const auto& [name, element] : a.associative) {
                if (name.isEmpty()) continue;  // an empty name ends the named part
                string(name);
                value(element);
            }
            string(QString());
            for (const AmfValue& element : a.dense) value(element);
            return;
        }
        case Kind::Object: {
            const AmfObject& o = *v.object();
            // Caps a sealedCount larger than the member list, which would make the loops below
            // index past its end.
            const size_t sealed = std::min(o.sealedCount, o.members.size());
            m_out.writeU8(0x0A);
            // The low bits 0x03 mean an inline object with inline traits. Two sealed members and
            // dynamic give 0x20 | 0x08 | 0x03 = 0x2B.
            u29((static_cast<quint32>(sealed) << 4) | (o.dynamic ? 0x08 : 0x00) | 0x03);
            string(o.className);
            // All sealed names go out before the first value, because the decoder completes the
            // traits before it reads members.
            for (size_t i = 0; i < sealed; ++i) string(o.members[i].first);
            for (size_t i = 0; i < sealed; ++i) value(o.members[i].second);
            if (o.dynamic) {
                for (size_t i = sealed; i < o.members.size(); ++i) {
                    // An empty name would be read as the end of the dynamic members.
                    if (o.members[i].first.isEmpty()) continue;
                    string(o.members[i].first);
                    value(o.members[i].second);
                }
                string(QString());
            }
            return;
        }
        case Kind::ByteArray: {
            const QByteArray bytes = v.asByteArray();
            m_out.writeU8(0x0C);
            inlineLength(bytes.size());
            m_out.writeBytes(bytes);
            return;
        }
        case Kind::VectorInt:
        case Kind::VectorUInt:
        case Kind::VectorDouble:
        case Kind::VectorObject: {
            const AmfVector& vec = *v.vector();
            m_out.writeU8(static_cast<quint8>(v.kind()));
            inlineLength(static_cast<qsizetype>(vec.items.size()));
            m_out.writeU8(vec.fixed ? 1 : 0);
            if (v.kind() == Kind::VectorObject) string(vec.typeName);
            for (const AmfValue& item : vec.items) {
                switch (v.kind()) {
                    case Kind::VectorInt:
                        m_out.writeI32(item.toInt32());
                        break;
                    case Kind::VectorUInt:
                        // A double goes through qint64, which holds the whole unsigned range:
                        // 4294967295.0 stays 4294967295. An Integer -1 gives the same bits through
                        // toInt32().
                        m_out.writeU32(static_cast<quint32>(item.kind() == Kind::Double
                                                                ? static_cast<qint64>(item.asDouble())
                                                                : item.toInt32()));
                        break;
                    case Kind::VectorDouble:
                        m_out.writeDouble(item.asDouble());
                        break;
                    default:
                        value(item);
                }
            }
            return;
        }
        case Kind::Dictionary: {
            const AmfDictionary& d = *v.dictionary();
            m_out.writeU8(0x11);
            inlineLength(static_cast<qsizetype>(d.entries.size()));
            m_out.writeU8(d.weakKeys ? 1 : 0);
            for (const auto& [key, item] : d.entries) {
                value(key);
                value(item);
            }
            return;
        }
    }
}

}  // namespace

// Values below 0x200000 go out in 7-bit groups, high group first, with the top bit set on all but
// the last byte. Example: 128 is written as 81 00.
void Amf3Encoder::writeU29(quint32 value, ByteBuffer& out) {
    value &= 0x1FFFFFFF;
    if (value < 0x80) {
        out.writeU8(static_cast<quint8>(value));
    } else if (value < 0x4000) {
        out.writeU8(static_cast<quint8>((value >> 7) | 0x80));
        out.writeU8(static_cast<quint8>(value & 0x7F));
    } else if (value < 0x200000) {
        out.writeU8(static_cast<quint8>((value >> 14) | 0x80));
        out.writeU8(static_cast<quint8>(((value >> 7) & 0x7F) | 0x80));
        out.writeU8(static_cast<quint8>(value & 0x7F));
    } else {
        // The last byte holds 8 bits in this form, so the shifts are 22, 15 and 8 rather than
        // multiples of 7. Example: 0x200000 is written as 80 C0 80 00.
        out.writeU8(static_cast<quint8>((value >> 22) | 0x80));
        out.writeU8(static_cast<quint8>(((value >> 15) & 0x7F) | 0x80));
        out.writeU8(static_cast<quint8>(((value >> 8) & 0x7F) | 0x80));
        out.writeU8(static_cast<quint8>(value & 0xFF));
    }
}

void Amf3Encoder::encode(const AmfValue& value, ByteBuffer& out) {
    Writer writer(out);
    writer.value(value);
}

QByteArray Amf3Encoder::encode(const AmfValue& value) {
    ByteBuffer out;
    encode(value, out);
    return out.bytes();
}

}  // namespace platform
