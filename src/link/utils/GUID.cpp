/*
 * Makes identifiers by joining varying values into a seed and hashing it. create() gathers the
 * parts and advances the module's counter; seedText() and fromSeed() depend only on their
 * arguments, so the same input gives the same identifier.
 */
#include "link/utils/GUID.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSysInfo>

#include <array>
#include <charconv>
#include <limits>

#include "platform/Clock.h"

namespace link {

namespace {

// One count per module, from 0 at each start of the process.
std::array<qint64, kModuleCount> g_counters{};

QString shortestDecimal(double value) {
    std::array<char, 64> buffer{};
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, whatever the locale. That is at most 24 characters, so the buffer suffices.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

QString asciiOnly(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) out.append(ch);
    }
    return out;
}

}  // namespace

QString GUID::create(ModuleId module) {
    // generateDouble() is at least 0 and below 1, so the product stays finite.
    const double random = QRandomGenerator::global()->generateDouble() * std::numeric_limits<double>::max();
    qint64& counter = g_counters[static_cast<size_t>(moduleIndex(module))];
    const QString seed = seedText(platform::clock().wallClockMs(), capabilities(), random, counter);
    ++counter;
    return fromSeed(seed);
}

QString GUID::seedText(qint64 wallClockMs, const QString& capabilities, double random, qint64 counter) {
    return QString::number(wallClockMs) + capabilities + shortestDecimal(random) + QString::number(counter);
}

QString GUID::fromSeed(const QString& seed) {
    QByteArray bytes;
    bytes.reserve(seed.size());
    // Keeps only the low byte of each character. Seeds from create() are plain ASCII, so they lose
    // nothing.
    for (const QChar ch : seed) bytes.append(static_cast<char>(ch.unicode() & 0xFF));
    const QString hex =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()).toUpper();
    // SHA-1 gives 40 hex digits; the first 32 are used and the last 8 dropped.
    return hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' +
           hex.mid(20, 12);
}

const QString& GUID::capabilities() {
    static const QString text = asciiOnly(
        QStringLiteral("OS=%1 %2&ARCH=%3&KERNEL=%4&RUNTIME=Qt %5")
            .arg(QSysInfo::productType(), QSysInfo::productVersion(), QSysInfo::currentCpuArchitecture(),
                 QSysInfo::kernelVersion(), QString::fromLatin1(qVersion())));
    return text;
}

}  // namespace link
