/*
 * Cuts a received byte stream into framed messages and ping replies and hands their decoded
 * contents to callbacks. feed() appends bytes and calls readUnit() until the buffer runs out, a
 * unit is incomplete or a callback has reset the reader. readUnit() finds a start byte and passes
 * control to readPingReply() or readMessage(); the latter checks the frame and gives
 * evalTypeOfMessage() a view of the body, whose pairs parseAMFDataIntoDictionary() decodes. A
 * generation number ties these steps together: reset() changes it, and a pass that sees the change
 * stops.
 */
#include "link/realtime/StreamReader.h"

#include "link/realtime/DebugOut.h"
#include "link/realtime/DictionaryUtils.h"
#include "platform/Trace.h"
#include "platform/amf3/Amf3Decoder.h"

namespace link {
namespace {

// Consumed bytes are dropped once this many have piled up ahead of an incomplete unit, so a
// stream that never drains completely does not grow the buffer without end.
constexpr qsizetype kCompactAfter = 64 * 1024;

void debugLine(const QString& line) {
    DebugOut::getInstance().debug(line);
}

// Upper-case hex without padding: 251 gives "FB", 5 gives "5".
QString byteText(quint8 byte) {
    return QString::number(byte, 16).toUpper();
}

}  // namespace

void StreamReader::reset() {
    m_buffer.clear();
    // Counts up instead of returning to zero, because a pass still running compares it with the
    // value saved before its callback.
    ++m_generation;
    m_unitsRead = 0;
    m_pendingLength = 0;
}

void StreamReader::feed(const QByteArray& bytes) {
    // Read bytes are dropped here, before the pass starts, because the unit positions and body
    // views taken during a pass refer to the buffer as it stands.
    if (m_buffer.bytesAvailable() == 0)
        m_buffer.clear();
    else if (m_buffer.position() >= kCompactAfter)
        m_buffer.discardRead();
    m_buffer.writeBytes(bytes);
    for (;;) {
        const Pass pass = readUnit();
        if (pass != Pass::Continue || m_buffer.bytesAvailable() == 0) return;
    }
}

StreamReader::Pass StreamReader::readUnit() {
    for (;;) {
        const auto byte = m_buffer.readU8();
        if (!byte) {
            if (DebugOut::getInstance().isActive()) debugLine(QStringLiteral("buffer too small, wait..."));
            return Pass::Wait;
        }
        // The start byte is already consumed, so its own position is one back. An incomplete unit
        // is rewound to there and reread from its start byte by a later feed().
        const qsizetype unitStart = m_buffer.position() - 1;
        if (*byte == kMessageStart) return readMessage(unitStart);
        if (*byte == kPingStart) return readPingReply(unitStart);
        if (DebugOut::getInstance().isActive())
            debugLine(QStringLiteral("found byte in buffer: %1 and ignored...").arg(byteText(*byte)));
    }
}

StreamReader::Pass StreamReader::readPingReply(qsizetype unitStart) {
    // Both integers must have arrived before either is read, so the two dereferences below always
    // have a value.
    if (m_buffer.bytesAvailable() < 8) {
        m_buffer.setPosition(unitStart);
        return Pass::Wait;
    }
    const qint32 serverTime = *m_buffer.readI32();
    const qint32 clientTime = *m_buffer.readI32();
    // Counted before the callback, so that a reset() inside it leaves the new count at zero.
    ++m_unitsRead;
    const quint64 generation = m_generation;
    if (m_callbacks.pingReply) m_callbacks.pingReply(serverTime, clientTime);
    return generation == m_generation ? Pass::Continue : Pass::Stop;
}

StreamReader::Pass StreamReader::readMessage(qsizetype unitStart) {
    // After the start byte eight header bytes remain: four of length, three skipped, one of type.
    if (m_buffer.bytesAvailable() < kHeaderLength - 1) {
        m_buffer.setPosition(unitStart);
        return Pass::Wait;
    }
    const quint32 length = *m_buffer.readU32();
    m_buffer.skip(3);
    const quint8 type = *m_buffer.readU8();
    // A length of exactly 9 passes and means an empty body; a length of 20 means 11 body bytes.
    if (length < kHeaderLength || length > kMaxMessageLength) {
        platform::trace(
            "link",
            QStringLiteral("declared message length %1 out of bounds; start byte passed over").arg(length));
        if (DebugOut::getInstance().isActive())
            debugLine(QStringLiteral("found byte in buffer: %1 and ignored...").arg(byteText(kMessageStart)));
        // Scanning resumes right after the start byte, not after the header, so a real start byte
        // among the eight bytes just read is still found.
        m_buffer.setPosition(unitStart + 1);
        return Pass::Continue;
    }
    const qsizetype bodyLength = static_cast<qsizetype>(length) - kHeaderLength;
    if (m_buffer.bytesAvailable() < bodyLength) {
        m_pendingLength = length;
        m_buffer.setPosition(unitStart);
        return Pass::Wait;
    }
    m_pendingLength = 0;
    ++m_unitsRead;
    // The body is read from a view of its declared bytes; the stream goes on at its declared end.
    platform::ByteBuffer body = platform::ByteBuffer::view(QByteArrayView(m_buffer.unreadData(), bodyLength));
    // Moves on before the callbacks run: a reset() in one of them empties the buffer, and a later
    // skip would act on the new contents. For the same reason the body view must not be read after
    // a callback.
    m_buffer.skip(bodyLength);
    return evalTypeOfMessage(type, body, length) ? Pass::Continue : Pass::Stop;
}

bool StreamReader::evalTypeOfMessage(int type, platform::ByteBuffer& body, qint64 length) {
    const quint64 generation = m_generation;
    switch (type) {
        case 1:  // init response
            if (m_callbacks.initResponse) m_callbacks.initResponse();
            break;
        case 3: {  // operation response
            const auto code = body.readU8();
            const auto returnCode = body.readI16();
            const auto marker = body.readU8();
            QString debugText;
            bool complete = code && returnCode && marker;
            // With another marker value the pair count follows at once and debugText stays empty.
            if (complete && *marker == kDebugMarker) {
                const auto text = body.readUtf();
                complete = text.has_value();
                if (text) debugText = *text;
            }
            // A negative count is not refused: the decoding loop then runs zero times and the
            // callback gets an empty table.
            const auto pairCount = complete ? body.readI16() : std::nullopt;
            if (!pairCount) {
                platform::trace(
                    "link",
                    QStringLiteral("operation response of %1 bytes is truncated; dropped").arg(length));
                // No callback has run, so the reader was not reset and the pass can go on with the
                // next unit.
                return true;
            }
            const ParamTable data = parseAMFDataIntoDictionary(body, *pairCount);
            if (m_callbacks.operationResponse)
                m_callbacks.operationResponse(*code, *returnCode, data, debugText);
            break;
        }
        case 4: {  // event
            const auto code = body.readU8();
            const auto pairCount = code ? body.readI16() : std::nullopt;
            if (!pairCount) {
                platform::trace(
                    "link", QStringLiteral("event message of %1 bytes is truncated; dropped").arg(length));
                return true;
            }
            const ParamTable data = parseAMFDataIntoDictionary(body, *pairCount);
            if (m_callbacks.event) m_callbacks.event(*code, data);
            break;
        }
        default:
            platform::trace("link",
                            QStringLiteral("message of type %1 (%2 bytes) skipped").arg(type).arg(length));
            return true;
    }
    return generation == m_generation;
}

ParamTable StreamReader::parseAMFDataIntoDictionary(platform::ByteBuffer& body, int pairCount) {
    ParamTable table;
    // One budget for all values of the message, so that many small pairs cannot together
    // stand for more values than one may.
    qint64 budget = platform::Amf3Decoder::kMaxExpandedValues;
    for (int i = 0; i < pairCount; ++i) {
        QString error;
        const auto key = platform::Amf3Decoder::decode(body, &error, &budget);
        // A failed key skips the value decode, so error still holds the key's message when it is
        // traced.
        const auto value = key ? platform::Amf3Decoder::decode(body, &error, &budget) : std::nullopt;
        if (!value) {
            platform::trace("link",
                            QStringLiteral("pair %1 of %2 left out: %3").arg(i).arg(pairCount).arg(error));
            if (DebugOut::getInstance().isActive())
                debugLine(QStringLiteral(
                              "ERROR parsing event data. expected %1 key/value pairs (params), AMF parse "
                              "error at index %2")
                              .arg(pairCount)
                              .arg(i));
            // Once the body or the budget is used up every further pair fails the same way.
            if (body.bytesAvailable() == 0 || budget <= 0) break;
            continue;
        }
        if (value->isArray())
            table.insert(key->toInt32(), ParamValue(DictionaryUtils::parseHashtableToDictionary(*value)));
        else
            table.insert(key->toInt32(), ParamValue(*value));
    }
    return table;
}

}  // namespace link
