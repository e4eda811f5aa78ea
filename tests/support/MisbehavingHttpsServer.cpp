/*
 * Adds answers that strain a client: bodies too large to hold in memory, redirects, and images to
 * be cut off. The HTTP answers are installed as responders, which write raw bytes to the socket
 * and close it themselves. Progress of a huge body is shared between the socket's handlers and
 * m_streams, so a test can ask for it during and after the transfer.
 */
#include "support/MisbehavingHttpsServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSslSocket>

namespace testing_support {
namespace {

constexpr qint64 pieceBytes = 64 * 1024;
// What waits in the socket at most; the rest is made when the client has read it.
constexpr qint64 bufferedBytes = 4 * pieceBytes;

}  // namespace

void MisbehavingHttpsServer::serveHugeBody(const QString& path, qint64 totalBytes, bool announceLength) {
    setResponder(path, [this, path, totalBytes, announceLength](QSslSocket* socket) {
        auto stream = std::make_shared<Stream>();
        stream->total = totalBytes;
        stream->connected = true;
        // A new request for the same path replaces the record, so stream() reports the latest one.
        m_streams[path] = stream;
        QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
        head += announceLength ? "Content-Length: " + QByteArray::number(totalBytes) + "\r\n"
                               : QByteArray("Transfer-Encoding: chunked\r\n");
        socket->write(head + "\r\n");
        const QByteArray piece(pieceBytes, 'x');
        // Tops the socket up and returns; the next encryptedBytesWritten calls it again. Both
        // counters are added because bytes wait first as plain text and then encrypted. A total of
        // 150000 goes out as 65536, 65536 and 18928 bytes, the chunk sizes being written in hex as
        // 10000, 10000 and 49f0.
        auto pump = [socket, stream, piece, announceLength] {
            while (!stream->completed && socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() + socket->encryptedBytesToWrite() < bufferedBytes) {
                const qint64 size = std::min(pieceBytes, stream->total - stream->sent);
                if (size <= 0) {
                    if (!announceLength) socket->write("0\r\n\r\n");
                    // Set before the disconnect, so that the handler below does not take this
                    // close for one by the client. It means that everything was handed to the
                    // socket, not that the client has read it.
                    stream->completed = true;
                    socket->disconnectFromHost();
                    return;
                }
                const QByteArray body = piece.first(size);
                socket->write(announceLength ? body : QByteArray::number(size, 16) + "\r\n" + body + "\r\n");
                stream->sent += size;
            }
        };
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, pump);
        QObject::connect(socket, &QSslSocket::disconnected, socket, [stream] {
            if (!stream->completed) stream->cutByClient = true;
        });
        // Starts the body at once; the signal takes over from there.
        pump();
    });
}

void MisbehavingHttpsServer::redirect(const QString& path, const QUrl& target, int status) {
    setResponder(path, [target, status](QSslSocket* socket) {
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + target.toEncoded() +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    });
}

MisbehavingHttpsServer::Stream MisbehavingHttpsServer::stream(const QString& path) const {
    const auto found = m_streams.find(path);
    // Returns a snapshot that does not follow the transfer, or a default Stream if no request for
    // the path has come yet.
    return found == m_streams.end() ? Stream{} : **found;
}

QByteArray MisbehavingHttpsServer::jpeg(QColor color, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    {
        // Detail, so that the file has a body worth cutting.
        QPainter painter(&image);
        // One line for every fourth row: side 100 gives 25 lines, from (0, 0)-(100, 100) to (0,
        // 96)-(100, 4).
        for (int i = 0; i < side; i += 4) painter.drawLine(0, i, side, side - i);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The painter's block has ended by now, so drawing is finished before the image is encoded.
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QByteArray MisbehavingHttpsServer::cutShort(const QByteArray& bytes, double keptFraction) {
    // Rounds down: 1001 bytes at 0.5 keep 500. The fraction must lie between 0 and 1, because
    // first() may not be asked for more bytes than there are.
    return bytes.first(static_cast<qsizetype>(static_cast<double>(bytes.size()) * keptFraction));
}

}  // namespace testing_support
