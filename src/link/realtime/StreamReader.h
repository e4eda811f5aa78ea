#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "link/realtime/ParamTable.h"
#include "platform/binary/ByteBuffer.h"

namespace link {

// Reads the units a server sends from one receive buffer, incrementally: bytes are appended as
// they arrive and every complete unit is handed on at once; an incomplete one waits, from its
// start byte, for more bytes. Units (all integers big-endian):
//   framed message  0xFB, total length (u32, nine header bytes included), three bytes not
//                   examined, type (u8), body of length - 9 bytes:
//     init response (1)       one byte, not examined
//     operation response (3)  code (u8), return code (i16), debug marker (u8); after marker 115
//                             a debug text (u16 byte count, UTF-8); pair count (i16); pairs
//     event (4)               code (u8), pair count (i16), pairs
//   ping reply      0xF0, server time (i32), echoed client clock (i32)
// A declared length below 9 or above kMaxMessageLength is not a message: its start byte is
// passed over like any byte between units. A body is read only inside its declared length, and
// the next unit starts at its declared end whatever the body held; a message of another type
// is skipped whole.
class StreamReader {
public:
    static constexpr qint64 kMaxMessageLength = 16 * 1024 * 1024;
    static constexpr int kHeaderLength = 9;
    static constexpr quint8 kMessageStart = 0xFB;
    static constexpr quint8 kPingStart = 0xF0;
    static constexpr quint8 kDebugMarker = 115;

    struct Callbacks {
        std::function<void()> initResponse;
        std::function<void(int operationCode, int returnCode, const ParamTable& data,
                           const QString& debugText)>
            operationResponse;
        std::function<void(int eventCode, const ParamTable& data)> event;
        std::function<void(qint32 serverTime, qint32 clientTime)> pingReply;
    };

    explicit StreamReader(Callbacks callbacks) : m_callbacks(std::move(callbacks)) {}
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // One read pass: appends the bytes and hands on every complete unit, in order. A callback
    // may call reset(); the pass then ends without touching the new buffer.
    void feed(const QByteArray& bytes);
    // Forgets every buffered byte (a new connection starts clean).
    void reset();
    qsizetype bufferedBytes() const { return m_buffer.bytesAvailable(); }
    // How many whole units (messages of any type, ping replies) have been read since the last
    // reset; a link watch takes a change as a sign of life, which stray bytes are not.
    quint64 unitsRead() const { return m_unitsRead; }
    // The declared length of a message whose header has arrived and whose body has not, else 0.
    qint64 pendingMessageLength() const { return m_pendingLength; }

    // Decodes pairCount key/value pairs from body into a table: keys converted to integers,
    // array values made nested tables; a pair that fails to decode is left out with a debug line
    // and the next one is read from where the failure left off.
    static ParamTable parseAMFDataIntoDictionary(platform::ByteBuffer& body, int pairCount);

private:
    enum class Pass { Continue, Wait, Stop };
    Pass readUnit();
    Pass readMessage(qsizetype unitStart);
    Pass readPingReply(qsizetype unitStart);
    // Parses one body and hands it on; false when a callback reset the reader.
    bool evalTypeOfMessage(int type, platform::ByteBuffer& body, qint64 length);

    Callbacks m_callbacks;
    platform::ByteBuffer m_buffer;
    quint64 m_generation = 0;
    quint64 m_unitsRead = 0;
    qint64 m_pendingLength = 0;
};

}  // namespace link
