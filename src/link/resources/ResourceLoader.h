#pragma once

#include <QString>
#include <QUrl>

#include "platform/EventDispatcher.h"
#include "platform/net/HttpLoader.h"

namespace link {

// Fetches one locale file as text through the process's HTTP loader. Dispatches COMPLETE (the
// loader itself is the event's target) when the text has arrived, IO_ERROR when it could not
// be fetched; the event's data then holds the reason.
class ResourceLoader : public platform::EventDispatcher {
public:
    inline static const QString COMPLETE = QStringLiteral("complete");
    inline static const QString IO_ERROR = QStringLiteral("ioError");

    ResourceLoader() = default;
    ~ResourceLoader() override;

    const QString& lang() const { return m_lang; }
    void setLang(const QString& lang) { m_lang = lang; }

    // Starts the request; an earlier one still running is dropped.
    void load(const QUrl& url);
    const QString& data() const { return m_data; }
    const QUrl& url() const { return m_url; }

private:
    void finished(const platform::HttpResult& result);

    QString m_lang;
    QString m_data;
    QUrl m_url;
    platform::HttpRequestId m_request = 0;
};

}  // namespace link
