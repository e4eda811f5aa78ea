/*
 * Turns numbers and text into bytes at the end of one array and back again from a moving position.
 * Signed and floating-point values pass through the unsigned form of the same width, so byte order
 * is handled in one place per width. Reads test the remaining length before they touch the
 * position, which lets a caller try again once more bytes have been appended.
 */
#include "platform/binary/ByteBuffer.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace platform {

ByteBuffer ByteBuffer::view(QByteArrayView bytes) {
    return ByteBuffer(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

bool ByteBuffer::setPosition(qsizetype position) {
    // A position equal to size() is valid: it is the end, where only zero-length reads succeed.
    if (position < 0 || position > m_bytes.size()) return false;
    m_position = position;
    return true;
}

bool ByteBuffer::skip(qsizetype count) {
    // Comparing with the bytes left, not with m_position + count, keeps a huge count from
    // overflowing the sum.
    if (count < 0 || count > bytesAvailable()) return false;
    m_position += count;
    return true;
}

void ByteBuffer::clear() {
    m_bytes = QByteArray();
    m_position = 0;
}

void ByteBuffer::discardRead() {
    if (m_position == 0) return;
    // The unread bytes move to the front, so pointers taken earlier from unreadData() no longer
    // hold.
    m_bytes.remove(0, m_position);
    m_position = 0;
}

void ByteBuffer::writeU8(quint8 value) {
    m_bytes.append(static_cast<char>(value));
}

void ByteBuffer::writeI16(qint16 value) {
    writeU16(static_cast<quint16>(value));
}

void ByteBuffer::writeU16(quint16 value) {
    char raw[2];
    qToBigEndian(value, raw);
    m_bytes.append(raw, 2);
}

void ByteBuffer::writeI32(qint32 value) {
    writeU32(static_cast<quint32>(value));
}

void ByteBuffer::writeU32(quint32 value) {
    char raw[4];
    qToBigEndian(value, raw);
    m_bytes.append(raw, 4);
}

void ByteBuffer::writeDouble(double value) {
    char raw[8];
    // The bit pattern is kept, not the rounded number: 1.0 is 0x3FF0000000000000 and goes out as
    // 3F F0 and six zero bytes.
    qToBigEndian(std::bit_cast<quint64>(value), raw);
    m_bytes.append(raw, 8);
}

void ByteBuffer::writeBytes(QByteArrayView bytes) {
    m_bytes.append(bytes.data(), bytes.size());
}

void ByteBuffer::writeUtfBytes(const QString& text) {
    m_bytes.append(text.toUtf8());
}

bool ByteBuffer::writeUtf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The limit counts encoded bytes, not characters: 30,000 characters of three bytes each make
    // 90,000 and are refused.
    if (utf8.size() > 0xFFFF) return false;
    writeU16(static_cast<quint16>(utf8.size()));
    m_bytes.append(utf8);
    return true;
}

template <typename T>
std::optional<T> ByteBuffer::readBigEndian() {
    if (bytesAvailable() < static_cast<qsizetype>(sizeof(T))) return std::nullopt;
    const T value = qFromBigEndian<T>(unreadData());
    m_position += static_cast<qsizetype>(sizeof(T));
    return value;
}

std::optional<quint8> ByteBuffer::readU8() {
    if (bytesAvailable() < 1) return std::nullopt;
    return static_cast<quint8>(m_bytes.at(m_position++));
}

std::optional<qint16> ByteBuffer::readI16() {
    return readBigEndian<qint16>();
}
std::optional<quint16> ByteBuffer::readU16() {
    return readBigEndian<quint16>();
}
std::optional<qint32> ByteBuffer::readI32() {
    return readBigEndian<qint32>();
}
std::optional<quint32> ByteBuffer::readU32() {
    return readBigEndian<quint32>();
}

std::optional<double> ByteBuffer::readDouble() {
    const auto bits = readBigEndian<quint64>();
    if (!bits) return std::nullopt;
    return std::bit_cast<double>(*bits);
}

std::optional<QByteArray> ByteBuffer::readBytes(qsizetype count) {
    if (count < 0 || count > bytesAvailable()) return std::nullopt;
    // A deep copy, so the result stays valid after discardRead(), clear() or the end of a viewed
    // array.
    QByteArray out(unreadData(), count);
    m_position += count;
    return out;
}

std::optional<QString> ByteBuffer::readUtfBytes(qsizetype count) {
    if (count < 0 || count > bytesAvailable()) return std::nullopt;
    QString out = QString::fromUtf8(unreadData(), count);
    m_position += count;
    return out;
}

std::optional<QString> ByteBuffer::readUtf() {
    // readU16() moves past the count, so a count of 5 with 3 bytes left must step back over those
    // two bytes.
    const qsizetype start = m_position;
    const auto count = readU16();
    if (!count) return std::nullopt;
    auto text = readUtfBytes(*count);
    if (!text) m_position = start;
    return text;
}

}  // namespace platform
