#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// Bytes with a read position. Writes append at the end and never move the read position, so one
// buffer can both collect arriving bytes and be read from the front. Every multi-byte value is
// big-endian. Every read checks the bytes left: a read that does not fit returns nullopt (or
// false) and leaves the position where it was.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    // A buffer reading the given bytes without copying them; they must outlive the buffer and
    // stay unchanged while it reads. Writing to such a buffer copies first.
    static ByteBuffer view(QByteArrayView bytes);

    // Size and position
    qsizetype size() const { return m_bytes.size(); }
    qsizetype position() const { return m_position; }
    qsizetype bytesAvailable() const { return m_bytes.size() - m_position; }
    // Fails (false, position unchanged) outside 0..size().
    bool setPosition(qsizetype position);
    void rewind() { m_position = 0; }
    bool skip(qsizetype count);
    // Empties the buffer and moves the position to 0.
    void clear();
    // Drops the bytes before the read position; the position becomes 0.
    void discardRead();
    const QByteArray& bytes() const { return m_bytes; }
    const char* unreadData() const { return m_bytes.constData() + m_position; }

    // Writing (appends)
    void writeU8(quint8 value);
    void writeI16(qint16 value);
    void writeU16(quint16 value);
    void writeI32(qint32 value);
    void writeU32(quint32 value);
    void writeDouble(double value);
    void writeBytes(QByteArrayView bytes);
    // UTF-8 bytes of the text, without a length.
    void writeUtfBytes(const QString& text);
    // An unsigned 16-bit byte count, then the UTF-8 bytes; false (nothing written) above 65,535 bytes.
    bool writeUtf(const QString& text);

    // Reading
    std::optional<quint8> readU8();
    std::optional<qint16> readI16();
    std::optional<quint16> readU16();
    std::optional<qint32> readI32();
    std::optional<quint32> readU32();
    std::optional<double> readDouble();
    std::optional<QByteArray> readBytes(qsizetype count);
    // count bytes decoded as UTF-8 (invalid sequences become U+FFFD).
    std::optional<QString> readUtfBytes(qsizetype count);
    // An unsigned 16-bit byte count, then that many UTF-8 bytes; nothing is consumed on failure.
    std::optional<QString> readUtf();

private:
    template <typename T>
    std::optional<T> readBigEndian();

    QByteArray m_bytes;
    qsizetype m_position = 0;
};

}  // namespace platform
