// The link reader on a fixed stream of mixed server units (responses with payload texts of
// 200 to 4,000 bytes, events, ping replies), fed in TCP-sized chunks of 1,460 bytes, beside a
// plain copy of the same chunks.
#include <benchmark/benchmark.h>

#include <QByteArrayList>

#include <cstring>
#include <random>
#include <vector>

#include "link/realtime/StreamReader.h"
#include "platform/Trace.h"
#include "support/link_peer/ServerMessages.h"

namespace {

using platform::AmfValue;
using testing_support::ServerMessages;

// Both benchmarks walk one recording, built on the first call and then reused, so the cost of
// generating it stays outside the timed loops. One pass feeds its chunks to a new reader whose
// callbacks tally what arrives, the other copies them end to end into a buffer. Both report the
// same message and byte totals, so their rates compare directly. The count here leaves out the
// init response that opens the stream.
constexpr int kUnits = 2000;
constexpr qsizetype kChunk = 1460;

struct Recording {
    QByteArrayList chunks;
    qint64 bytes = 0;
    int messages = 0;  // responses and events
    int pings = 0;
};

// The table holds 64 characters before its terminating zero, so the remainder 0 to 63 never picks
// the terminator.
QString payloadText(std::mt19937& random, int length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString text(length, QLatin1Char('A'));
    for (int i = 0; i < length; ++i) text[i] = QLatin1Char(alphabet[random() % 64]);
    return text;
}

// Pinned seed: the same stream on every run.
const Recording& recording() {
    static const Recording r = [] {
        Recording out;
        std::mt19937 random(20260101);
        std::uniform_int_distribution<int> length(200, 4000);
        QByteArray stream = ServerMessages::initResponse();
        for (int i = 0; i < kUnits; ++i) {
            // Of the ten values, 0 to 5 give a response, 6 to 8 an event and 9 a ping reply: about
            // 60, 30 and 10 percent of the units.
            const int kind = static_cast<int>(random() % 10);
            if (kind < 6) {
                stream += ServerMessages::operationResponse(
                    static_cast<int>(random() % 200), 0,
                    {AmfValue(3), AmfValue(payloadText(random, length(random)))});
                ++out.messages;
            } else if (kind < 9) {
                stream += ServerMessages::event(static_cast<int>(1 + random() % 200),
                                                {AmfValue(4), AmfValue(payloadText(random, length(random)))});
                ++out.messages;
            } else {
                stream +=
                    ServerMessages::pingReply(static_cast<qint32>(random()), static_cast<qint32>(random()));
                ++out.pings;
            }
        }
        out.bytes = stream.size();
        // Cuts ignore unit borders, so a unit may span several chunks. The last chunk holds what
        // is left: 3,000 bytes would give 1,460, 1,460 and 80.
        for (qsizetype at = 0; at < stream.size(); at += kChunk) out.chunks << stream.mid(at, kChunk);
        return out;
    }();
    return r;
}

void BM_StreamReader(benchmark::State& state) {
    platform::Trace::setEchoToStderr(false);
    const Recording& r = recording();
    qint64 handed = 0;
    for (auto _ : state) {
        // A new reader for each pass, because the stream starts again at its init response;
        // building it is part of the measured time. The init callback adds nothing to the tally,
        // so a complete pass hands over 2,000.
        link::StreamReader reader(
            {[] {}, [&](int, int, const link::ParamTable& data, const QString&) { handed += data.size(); },
             [&](int, const link::ParamTable& data) { handed += data.size(); },
             [&](qint32, qint32) { ++handed; }});
        for (const QByteArray& chunk : r.chunks) reader.feed(chunk);
    }
    // Every message's one pair and every ping, or the reader lost something.
    state.counters["handed_per_pass"] = static_cast<double>(handed) / static_cast<double>(state.iterations());
    // Multiplied by the iterations because a rate counter divides the total by the elapsed time;
    // pings count as messages here.
    state.counters["messages"] = benchmark::Counter(
        static_cast<double>(r.messages + r.pings) * state.iterations(), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(r.bytes * state.iterations());
}
BENCHMARK(BM_StreamReader)->Unit(benchmark::kMillisecond);

// The same chunks copied into one buffer of the stream's size, allocated once.
void BM_PlainCopy(benchmark::State& state) {
    const Recording& r = recording();
    // The chunk sizes add up to exactly this size, so the copy fits as long as the offset restarts
    // at zero in each pass.
    std::vector<char> copy(static_cast<size_t>(r.bytes));
    for (auto _ : state) {
        size_t at = 0;
        for (const QByteArray& chunk : r.chunks) {
            std::memcpy(copy.data() + at, chunk.constData(), static_cast<size_t>(chunk.size()));
            at += static_cast<size_t>(chunk.size());
        }
        // Together these two make the copied bytes count as used, so the compiler can't drop the
        // copying.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["messages"] = benchmark::Counter(
        static_cast<double>(r.messages + r.pings) * state.iterations(), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(r.bytes * state.iterations());
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
