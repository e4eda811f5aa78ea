/*
 * Gathers incoming bytes in m_pending and cuts whole units off the front, leaving a partial unit
 * there for the next feed. Once m_broken is set, later feeds return nothing. parseMessage can set
 * that flag itself, which is why feed tests it right after the call, before using the result.
 */
#include "kit/ClientUnitReader.h"

#include "platform/amf3/Amf3Decoder.h"
#include "platform/binary/ByteBuffer.h"

namespace sandbox::kit {

std::vector<ClientUnit> ClientUnitReader::feed(const QByteArray& bytes) {
    std::vector<ClientUnit> units;
    if (m_broken) return units;
    m_pending += bytes;
    qsizetype at = 0;
    while (at < m_pending.size()) {
        const auto start = static_cast<quint8>(m_pending.at(at));
        if (start == 0xF0) {
            // A ping is five bytes, the marker and four of clock; with fewer, the marker stays
            // pending until the rest arrives.
            if (m_pending.size() - at < 5) break;
            platform::ByteBuffer in(m_pending.mid(at + 1, 4));
            ClientUnit unit;
            unit.kind = ClientUnit::Kind::Ping;
            unit.clientClock = in.readI32().value_or(0);
            units.push_back(std::move(unit));
            at += 5;
            continue;
        }
        if (start != 0xFB) {
            ++at;
            continue;
        }
        if (m_pending.size() - at < 9) break;
        platform::ByteBuffer header(m_pending.mid(at + 1, 8));
        const quint32 length = header.readU32().value_or(0);
        // Steps over the bytes between length and type: 1 + 4 + 3 + 1 makes the nine header bytes.
        header.skip(3);
        const int type = header.readU8().value_or(0);
        // The lower limit keeps the unsigned length - 9 below from wrapping around; exactly 9 is a
        // message with an empty body.
        if (length < 9 || length > kMaxMessageLength) {
            m_broken = true;
            break;
        }
        // With a length of 20 and 12 bytes pending, the message waits, and its header is read
        // again on the next feed.
        if (m_pending.size() - at < static_cast<qsizetype>(length)) break;
        auto unit = parseMessage(type, m_pending.mid(at + 9, length - 9));
        if (m_broken) break;
        if (unit) units.push_back(std::move(*unit));
        at += length;
    }
    m_pending.remove(0, at);
    return units;
}

std::optional<ClientUnit> ClientUnitReader::parseMessage(int type, const QByteArray& body) {
    ClientUnit unit;
    if (type == 0) {
        unit.kind = ClientUnit::Kind::Init;
        const QByteArray id = body.mid(7, 32);
        const qsizetype end = id.indexOf('\0');
        unit.applicationId = QString::fromLatin1(end < 0 ? id : id.left(end));
        return unit;
    }
    if (type != 2) return std::nullopt;
    unit.kind = ClientUnit::Kind::Operation;
    platform::ByteBuffer in(body);
    unit.code = in.readU8().value_or(0);
    const int pairs = in.readI16().value_or(0);
    // Each pair is two values, so a count of 3 decodes up to 6. A body that ends early gives fewer
    // values rather than an error, so users of the unit must check the size.
    for (int i = 0; i < 2 * pairs && in.bytesAvailable() > 0; ++i) {
        auto value = platform::Amf3Decoder::decode(in);
        if (!value) {
            m_broken = true;
            return std::nullopt;
        }
        unit.values.push_back(std::move(*value));
    }
    return unit;
}

}  // namespace sandbox::kit
