/*
 * Cuts a client's byte stream into units by their first byte: 0xF0 starts a ping of 5 bytes, 0xFB
 * a message with a 9-byte header that holds its full length. An incomplete unit stays in m_pending
 * until a later feed brings the rest.
 */
#include "support/link_peer/ClientStreamParser.h"

#include "platform/amf3/Amf3Decoder.h"
#include "platform/binary/ByteBuffer.h"

namespace testing_support {

std::vector<ClientUnit> ClientStreamParser::feed(const QByteArray& bytes) {
    m_pending += bytes;
    std::vector<ClientUnit> units;
    qsizetype at = 0;
    while (at < m_pending.size()) {
        const quint8 start = static_cast<quint8>(m_pending.at(at));
        if (start == 0xF0) {
            if (m_pending.size() - at < 5) break;
            platform::ByteBuffer in(m_pending.mid(at, 5));
            in.skip(1);
            ClientUnit unit;
            unit.kind = ClientUnit::Kind::Ping;
            unit.raw = in.bytes();
            unit.clientClock = *in.readI32();
            units.push_back(std::move(unit));
            at += 5;
            continue;
        }
        if (start != 0xFB) {
            ++m_strayBytes;
            ++at;
            continue;
        }
        if (m_pending.size() - at < 9) break;
        // Header layout: marker at 0, length at 1 to 4, three bytes passed over, type at 8.
        platform::ByteBuffer header(m_pending.mid(at, 9));
        header.skip(1);
        const quint32 length = *header.readU32();
        header.skip(3);
        const int type = *header.readU8();
        // The length includes the header, so a value such as 5 cannot be a unit. Skipping one byte
        // resumes the search right behind the marker.
        if (length < 9) {
            ++m_strayBytes;
            ++at;
            continue;
        }
        if (m_pending.size() - at < static_cast<qsizetype>(length)) break;
        ClientUnit unit;
        unit.raw = m_pending.mid(at, length);
        platform::ByteBuffer body(unit.raw.mid(9));
        if (type == 0) {
            unit.kind = ClientUnit::Kind::Init;
            // The id field is 32 bytes at offset 16; without a zero byte the whole field is the
            // id.
            const QByteArray id = unit.raw.mid(16, 32);
            unit.applicationId =
                QString::fromLatin1(id.left(id.indexOf('\0') < 0 ? id.size() : id.indexOf('\0')));
        } else if (type == 2) {
            unit.kind = ClientUnit::Kind::Operation;
            unit.code = body.readU8().value_or(0);
            unit.pairCount = body.readI16().value_or(0);
            // Decodes until the body is used up; pairCount is recorded but does not limit the
            // loop.
            while (body.bytesAvailable() > 0) {
                auto value = platform::Amf3Decoder::decode(body);
                if (!value) {
                    unit.decodeFailed = true;
                    break;
                }
                unit.values.push_back(std::move(*value));
            }
        }
        units.push_back(std::move(unit));
        at += length;
    }
    m_pending.remove(0, at);
    return units;
}

}  // namespace testing_support
