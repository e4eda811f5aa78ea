/*
 * Each builder hands its arguments to ServerUnitWriter and returns the bytes it produces. What is
 * added here is the choice of pair count and a patch of the frame length, so a test can declare a
 * size that disagrees with the contents.
 */
#include "support/link_peer/ServerMessages.h"

#include <QtEndian>

#include "kit/ServerUnitWriter.h"

namespace testing_support {

namespace {

using sandbox::kit::ServerUnitWriter;

// With no override, five values give 2, since the division drops the odd one; a given count, even
// 0, is passed on unchecked.
int pairCountOr(std::optional<int> pairCount, const std::vector<platform::AmfValue>& values) {
    return pairCount.value_or(static_cast<int>(values.size() / 2));
}

}  // namespace

QByteArray ServerMessages::framed(int type, const QByteArray& body, std::optional<quint32> declaredLength) {
    QByteArray out = ServerUnitWriter::framed(type, body);
    // Overwrites the four bytes after the first in place, big-endian; the body keeps its real
    // size.
    if (declaredLength) qToBigEndian(*declaredLength, out.data() + 1);
    return out;
}

QByteArray ServerMessages::initResponse() {
    return ServerUnitWriter::initResponse();
}

QByteArray ServerMessages::operationResponse(int operationCode, int returnCode,
                                             const std::vector<platform::AmfValue>& values,
                                             const std::optional<QString>& debugText,
                                             std::optional<int> pairCount) {
    return ServerUnitWriter::operationResponse(operationCode, returnCode, values, debugText,
                                               pairCountOr(pairCount, values));
}

QByteArray ServerMessages::event(int eventCode, const std::vector<platform::AmfValue>& values,
                                 std::optional<int> pairCount) {
    return ServerUnitWriter::event(eventCode, values, pairCountOr(pairCount, values));
}

QByteArray ServerMessages::pingReply(qint32 serverTime, qint32 clientTime) {
    return ServerUnitWriter::pingReply(serverTime, clientTime);
}

}  // namespace testing_support
