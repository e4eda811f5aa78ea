// Feeds a server's byte stream to the link reader twice, whole and in pieces whose sizes come
// from the input, and checks that both give the same units.
#include <cstdint>
#include <cstdlib>

#include "link/realtime/ReaderRecorder.h"
#include "link/realtime/StreamReader.h"
#include "support/FuzzTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    if (size == 0) return 0;
    const QByteArray stream(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const int pieceSize = 1 + data[0] % 32;

    ReaderRecorder whole;
    link::StreamReader wholeReader(whole.callbacks());
    wholeReader.feed(stream);

    ReaderRecorder pieces;
    link::StreamReader piecesReader(pieces.callbacks());
    for (qsizetype at = 0; at < stream.size(); at += pieceSize) piecesReader.feed(stream.mid(at, pieceSize));

    if (whole.log != pieces.log || whole.tables != pieces.tables) std::abort();
    return 0;
}
