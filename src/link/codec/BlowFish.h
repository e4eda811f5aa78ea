#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace link {

// Blowfish in ECB mode: every 8-byte block by itself, no IV, no chaining, no padding of its own.
// Keys of 4 to 56 bytes; weak keys are used as they are. Failures (a key outside that range,
// a length that is not whole blocks, the library refusing) are traced without any key or data
// and leave nothing usable: callers send nothing.
class BlowFish {
public:
    // Encrypts data (whole 8-byte blocks) in place and returns its lower-case hex text.
    static std::optional<QString> enCrypt(QByteArray& data, const QByteArray& keyBA);
    // Zero-fills data to whole blocks, decrypts it in place and returns it read as UTF-8;
    // the zero fill stays in the text as U+0000 characters.
    static std::optional<QString> deCrypt(QByteArray& data, const QByteArray& keyBA);

    // The in-place steps of the two above, for callers that go on with bytes.
    static bool encryptBlocks(QByteArray& data, const QByteArray& keyBA);
    static bool decryptBlocks(QByteArray& data, const QByteArray& keyBA);

    static constexpr int blockSize = 8;
};

}  // namespace link
