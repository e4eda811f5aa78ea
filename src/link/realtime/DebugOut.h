#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QFile;

namespace link {

// The debug sink of the realtime link, one for the process. Lines go to the developer log (a
// file, written only when one is set: setChannelFile, or the environment variable
// LINK_DEBUG_LOG naming the file at first use) with a time stamp, and, while setUseTrace is on,
// bare to the trace log under "link". Both are off by default. Nothing here ever fails outward.
// Callers pass codes, lengths and counts, never a payload text.
class DebugOut {
    class Token {
        friend class DebugOut;
        Token() = default;
    };

public:
    explicit DebugOut(Token);
    ~DebugOut();
    DebugOut(const DebugOut&) = delete;
    DebugOut& operator=(const DebugOut&) = delete;

    static DebugOut& getInstance();

    bool DEBUG_DEVELOPER = true;
    bool DEBUG_REQUESTS = true;
    bool DEBUG_RESPONSES = true;
    QString LISTENER = QStringLiteral("_xmlDebugQuilletComponent");

    // Whether debug() would deliver a line anywhere: callers may skip building one.
    bool isActive() const;

    void debug(const QString& line);
    void setUseTrace(bool on) { mUseTrace = on; }
    bool getUseTrace() const { return mUseTrace; }
    void setDebugLevel(bool requests, bool responses, bool developer);
    // Drops every text that mentions "GetEvents".
    void debugRequest(const QString& text);
    // Drops a GetEvents response whose events element is empty.
    void debugResponse(const QString& text);
    // One line per property (name, ": ", value) after a heading line.
    void debugEvent(const std::vector<std::pair<QString, QString>>& properties);

    // The developer log file; an empty path turns it off.
    void setChannelFile(const QString& path);

private:
    void deliver(const QString& method, const QString& text);

    bool mUseTrace = false;
    std::unique_ptr<QFile> m_channel;
};

}  // namespace link
