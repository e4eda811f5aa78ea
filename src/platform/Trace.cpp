/*
 * Sends each trace message to the outputs set in one shared state: a sink, stderr and a file.
 * TraceCapture installs itself as the sink and puts the former one back when destroyed, so nested
 * captures must end in reverse order of their creation.
 */
#include "platform/Trace.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace platform {
namespace {

struct TraceState {
    bool echo = true;
    std::unique_ptr<QFile> file;
    Trace::Sink sink;
};

// Built on first use, so tracing from static initialisers in other files works.
TraceState& state() {
    static TraceState s;
    return s;
}

}  // namespace

void Trace::line(const char* category, const QString& message) {
    TraceState& s = state();
    if (s.sink) s.sink(QString::fromLatin1(category), message);
    // Both arguments are filled in one pass, so a %1 inside the message stays as text.
    const QByteArray text = QStringLiteral("[%1] %2\n").arg(QLatin1String(category), message).toUtf8();
    if (s.echo) {
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    }
    if (s.file) {
        s.file->write(text);
        s.file->flush();
    }
}

void Trace::setFile(const QString& path) {
    TraceState& s = state();
    s.file.reset();
    if (path.isEmpty()) return;
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::Append | QIODevice::Text)) {
        s.file = std::move(file);
    } else {
        // s.file is null here, so this message can reach only the sink and stderr.
        line("trace", QStringLiteral("cannot open trace file %1: %2").arg(path, file->errorString()));
    }
}

void Trace::setEchoToStderr(bool on) { state().echo = on; }

Trace::Sink Trace::setSink(Sink sink) {
    Sink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

TraceCapture::TraceCapture() {
    m_previous = Trace::setSink([this](const QString& category, const QString& message) {
        m_lines << QStringLiteral("[%1] %2").arg(category, message);
    });
}

TraceCapture::~TraceCapture() { Trace::setSink(std::move(m_previous)); }

bool TraceCapture::contains(const QString& fragment) const {
    for (const QString& l : m_lines)
        if (l.contains(fragment)) return true;
    return false;
}

}  // namespace platform
