// Encodes a fixed 2 KB parameter record in payload formats 3 and 4 as a request, and decodes it
// as a reply in the same formats, once through
// the codec and once through the bare library calls it drives (nlohmann JSON, libgcrypt
// Blowfish-ECB, hex, zlib, Base64) on the same bytes, and prints codec time / bare time.
#include <benchmark/benchmark.h>

#include <gcrypt.h>
#include <zlib.h>

#include <QFile>

#include <cstdio>
#include <map>
#include <string>

#include "link/codec/CryptoLibrary.h"
#include "link/codec/DataParser.h"
#include "link/codec/OpereationRequest.h"

namespace {

using link::Json;

// The codec takes the key as this 32-digit hex text, while the bare cipher needs the 16 bytes it
// stands for. Deriving one from the other keeps both sides on the same key, and kKey must stay
// above kKeyBytes because statics in one file are initialised in order.
const QString kKey = QStringLiteral("0123456789abcdeffedcba9876543210");
const QByteArray kKeyBytes = QByteArray::fromHex(kKey.toLatin1());

// Handed to the codec settings as the lookup from parameter number to name. Numbers not listed
// here give a null string.
QString names(int number) {
    switch (number) {
        case 9:
            return QStringLiteral("tables");
        case 12:
            return QStringLiteral("version");
        case 44:
            return QStringLiteral("sessionKey");
        default:
            return {};
    }
}

const link::CodecSettings& settings() {
    static const link::CodecSettings s = link::CodecSettings::backgammonGame(names);
    return s;
}

// Reads and parses the file on the first call only, so all benchmarks share one record. If the
// file can't be opened, the process ends with status 1, since no figure would mean anything
// without it.
const Json& record() {
    static const Json r = [] {  // a 2 KB table list, keyed by parameter numbers
        QFile file(QStringLiteral(CODEC_BENCH_RECORD));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", CODEC_BENCH_RECORD);
            std::exit(1);
        }
        return Json::parse(file.readAll().toStdString());
    }();
    return r;
}

// --- the bare library calls --------------------------------------------------------------

void bareCipher(QByteArray& data, bool encrypt) {
    // ECB takes no initialisation vector, so setting the key is all the preparation the handle
    // needs.
    gcry_cipher_hd_t h = nullptr;
    gcry_cipher_open(&h, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0);
    gcry_cipher_setkey(h, kKeyBytes.constData(), static_cast<size_t>(kKeyBytes.size()));
    // The non-const data() detaches the array first, so a caller's copy that still shares the
    // buffer keeps its plain text.
    auto* p = reinterpret_cast<unsigned char*>(data.data());
    if (encrypt) {
        // A null input of length 0 makes libgcrypt work in place. The length must be a multiple of
        // Blowfish's 8-byte block, which bareEncode ensures by padding.
        gcry_cipher_encrypt(h, p, static_cast<size_t>(data.size()), nullptr, 0);
    } else {
        gcry_cipher_decrypt(h, p, static_cast<size_t>(data.size()), nullptr, 0);
    }
    gcry_cipher_close(h);
}

QByteArray bareDeflate(const QByteArray& in) {
    z_stream s{};
    // Window bits of 15 select the zlib wrapper with its header and checksum, and bareInflate must
    // open the stream with the same kind.
    deflateInit2(&s, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for this stream's parameters, so it has to follow
    // deflateInit2. With that much room, a single Z_FINISH call completes the stream.
    QByteArray out(static_cast<qsizetype>(deflateBound(&s, static_cast<uLong>(in.size()))),
                   Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.truncate(static_cast<qsizetype>(s.total_out));
    deflateEnd(&s);
    return out;
}

QByteArray bareInflate(const QByteArray& in) {
    z_stream s{};
    inflateInit2(&s, 15);
    // A fixed ceiling, with no loop for more output: the 2 KB record is about 4 KB as hex, far
    // below 64 KB. A much larger record file would need a larger buffer.
    QByteArray out(64 * 1024, Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    inflate(&s, Z_FINISH);
    out.truncate(static_cast<qsizetype>(s.total_out));
    inflateEnd(&s);
    return out;
}

// The record's JSON text, as the encoder serialises it (plain ASCII).
QByteArray bareRecordText(bool operationRecord) {
    // Operation 31 is also what encode() passes to the codec, so both sides wrap the record in the
    // same request.
    const Json& value = operationRecord ? link::OpereationRequest::operationRecord(31, record()) : record();
    // An indent of -1 writes compact text without line breaks, and the last argument escapes
    // non-ASCII characters.
    return QByteArray::fromStdString(value.dump(-1, ' ', true));
}

QByteArray bareEncode(const QByteArray& text, bool encrypt) {
    QByteArray bytes = text;
    if (encrypt) {
        // Zero bytes fill the last cipher block: 2045 bytes leave a remainder of 5, so 3 are added
        // to make 2048, which become 4096 hex digits. A length already divisible by 8 gets no
        // fill.
        if (bytes.size() % 8) bytes.append(8 - bytes.size() % 8, '\0');
        bareCipher(bytes, true);
        bytes = bytes.toHex();
    }
    return bareDeflate(bytes).toBase64();
}

// Undoes bareEncode's steps in reverse: Base64, inflate, then hex and cipher for an encrypted
// payload.
Json bareDecode(const QByteArray& payload, bool encrypted) {
    QByteArray bytes = bareInflate(QByteArray::fromBase64(payload));
    if (encrypted) {
        bytes = QByteArray::fromHex(bytes);
        bareCipher(bytes, false);
    }
    // Parsing from a char pointer stops at the first zero byte. Without any fill, that is the
    // terminator QByteArray keeps after its data.
    return Json::parse(bytes.constData());  // up to the zero fill
}

// --- benchmarks ----------------------------------------------------------------------------

void encode(benchmark::State& state, int format) {
    qsizetype bytes = 0;
    for (auto _ : state) {
        // Only format 3 is encrypted; format 4 takes the same path without the cipher. The key is
        // passed in either case.
        auto payload =
            link::OpereationRequest::getOperationRequest(settings(), 31, record(), format == 3, kKey);
        bytes = payload->text.size();
        benchmark::DoNotOptimize(payload);
    }
    state.counters["payload_chars"] = static_cast<double>(bytes);
}

void encodeBare(benchmark::State& state, int format) {
    qsizetype bytes = 0;
    for (auto _ : state) {
        // The record is wrapped and serialised inside the loop because the codec call it is
        // compared with also starts from the parsed record.
        QByteArray payload = bareEncode(bareRecordText(true), format == 3);
        bytes = payload.size();
        benchmark::DoNotOptimize(payload);
    }
    state.counters["payload_chars"] = static_cast<double>(bytes);
}

// A reply as the server sends it: the record itself is the top-level object.
QString replyPayload(int format) {
    return QString::fromLatin1(bareEncode(bareRecordText(false), format == 3));
}

void decode(benchmark::State& state, int format) {
    // The payload is made once, before the loop, so that only decoding is timed.
    const QString payload = replyPayload(format);
    std::size_t members = 0;
    for (auto _ : state) {
        auto reply = link::DataParser::parse(settings(), format, payload, kKey);
        members = reply->size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["members"] = static_cast<double>(members);
}

void decodeBare(benchmark::State& state, int format) {
    const QByteArray payload = replyPayload(format).toLatin1();
    std::size_t members = 0;
    for (auto _ : state) {
        Json reply = bareDecode(payload, format == 3);
        members = reply.size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["members"] = static_cast<double>(members);
}

// The captured names matter: they yield keys such as "encode/format3" and "encodeBare/format3",
// which printRatios looks up. Renaming a function or a capture drops its ratio from the output.
BENCHMARK_CAPTURE(encode, format3, 3);
BENCHMARK_CAPTURE(encodeBare, format3, 3);
BENCHMARK_CAPTURE(encode, format4, 4);
BENCHMARK_CAPTURE(encodeBare, format4, 4);
BENCHMARK_CAPTURE(decode, format3, 3);
BENCHMARK_CAPTURE(decodeBare, format3, 3);
BENCHMARK_CAPTURE(decode, format4, 4);
BENCHMARK_CAPTURE(decodeBare, format4, 4);

// Keeps each run's time per iteration, so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // One figure per benchmark: the single run, or the median of repetitions (the
            // machine is shared, so single runs are noisy: use --benchmark_repetitions).
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                // With repetitions, the single runs and their median share one run name. The
                // median is reported after them and so replaces their figure.
                m_times[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        std::printf("\ncodec time / bare library time (target <= 1.3):\n");
        for (const char* step : {"encode", "decode"}) {
            for (const char* format : {"format3", "format4"}) {
                const std::string own = std::string(step) + "/" + format;
                const std::string bare = std::string(step) + "Bare/" + format;
                // A benchmark left out by --benchmark_filter has no time, so its pair is skipped;
                // at() below would throw on the missing key.
                if (!m_times.count(own) || !m_times.count(bare)) continue;
                std::printf("  %s %s: %.2f\n", step, format, m_times.at(own) / m_times.at(bare));
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before any benchmark runs, because bareCipher calls libgcrypt directly and does no
    // initialisation of its own.
    link::CryptoLibrary::ensureInitialised();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The times exist only once the run has finished, so the ratios come last.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
