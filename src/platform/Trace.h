#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/Secret.h"

namespace platform {

// The debug trace console: one line per call, "[category] message", to stderr and, when set,
// a file. Every caller traces through here, with one category per library.
class Trace {
public:
    using Sink = std::function<void(const QString& category, const QString& message)>;

    static void line(const char* category, const QString& message);

    // Secrets never go to the trace; pass lengths or codes instead.
    template <typename T>
    static void line(const char* category, const Secret<T>&) = delete;

    static void setFile(const QString& path);
    static void setEchoToStderr(bool on);

    // Tests capture lines here. Returns the previous sink.
    static Sink setSink(Sink sink);
};

// Captures trace lines for the life of the object (tests).
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    bool contains(const QString& fragment) const;
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
    Trace::Sink m_previous;
};

inline void trace(const char* category, const QString& message) { Trace::line(category, message); }
template <typename T>
void trace(const char* category, const Secret<T>&) = delete;

}  // namespace platform
