#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// The message a later start sends to the running app: its invoke arguments. Layout: a 32-bit
// big-endian byte count of the body, then the body, each argument as a 32-bit big-endian byte
// count and its UTF-8 bytes. The body holds at most maxBodyBytes and maxArguments.
class InvokeMessage {
public:
    static constexpr qsizetype maxBodyBytes = 64 * 1024;
    static constexpr qsizetype maxArguments = 64;

    enum class Status { Incomplete, Complete, Malformed };
    struct Decoded {
        Status status = Status::Incomplete;
        QStringList arguments;  // set when Complete
    };

    // nullopt when the arguments pass the bounds.
    static std::optional<QByteArray> encode(const QStringList& arguments);
    // Reads the bytes received so far. Incomplete while a well-formed start lacks its rest;
    // Malformed as soon as a length passes the bounds, and for an argument that runs past the
    // body, text that is not UTF-8 or bytes after the message.
    static Decoded decode(const QByteArray& received);
};
