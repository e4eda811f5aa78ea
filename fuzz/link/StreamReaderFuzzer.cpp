// Feeds a server's byte stream to the link reader twice, whole and in pieces whose sizes come
// from the input, and checks that both give the same units.
#include <QStringList>

#include <cstdint>
#include <cstdlib>

#include "link/realtime/StreamReader.h"
#include "platform/Trace.h"

namespace {

struct Recorded {
    QStringList log;
    std::vector<link::ParamTable> tables;

    link::StreamReader::Callbacks callbacks() {
        return {
            [this] { log << QStringLiteral("init"); },
            [this](int op, int rc, const link::ParamTable& data, const QString& debugText) {
                log << QStringLiteral("response %1 %2 %3").arg(op).arg(rc).arg(debugText.size());
                tables.push_back(data);
            },
            [this](int code, const link::ParamTable& data) {
                log << QStringLiteral("event %1").arg(code);
                tables.push_back(data);
            },
            [this](qint32 serverTime, qint32 clientTime) {
                log << QStringLiteral("ping %1 %2").arg(serverTime).arg(clientTime);
            },
        };
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Trace::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray stream(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const int pieceSize = 1 + data[0] % 32;

    Recorded whole;
    link::StreamReader wholeReader(whole.callbacks());
    wholeReader.feed(stream);

    Recorded pieces;
    link::StreamReader piecesReader(pieces.callbacks());
    for (qsizetype at = 0; at < stream.size(); at += pieceSize) piecesReader.feed(stream.mid(at, pieceSize));

    if (whole.log != pieces.log || whole.tables != pieces.tables) std::abort();
    return 0;
}
