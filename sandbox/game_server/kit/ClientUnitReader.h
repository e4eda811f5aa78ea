#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

#include "kit/ClientUnit.h"

namespace sandbox::kit {

// Splits the bytes a client sends into units as they arrive:
//   framed message  0xFB, total length (u32, nine header bytes included), three bytes not
//                   examined, type (u8), body; init (0) carries 7 fixed bytes and a 32-byte
//                   application id, an operation (2) its code (u8), pair count (i16), AMF3 values
//   ping request    0xF0, client clock (i32)
// Bytes that start no unit are skipped. A declared length above the operation size limit, or
// a value that does not decode, marks the stream broken: the connection is not worth keeping.
class ClientUnitReader {
public:
    static constexpr quint32 kMaxMessageLength = 65535;

    std::vector<ClientUnit> feed(const QByteArray& bytes);
    bool broken() const { return m_broken; }

private:
    std::optional<ClientUnit> parseMessage(int type, const QByteArray& body);

    QByteArray m_pending;
    bool m_broken = false;
};

}  // namespace sandbox::kit
