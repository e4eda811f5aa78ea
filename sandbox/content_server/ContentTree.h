#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>

#include "http/HttpRequest.h"
#include "http/HttpResponse.h"

namespace sandbox {

// What the content server serves: files under the content root, and locale files under the
// locale root at "/locale/...". A ".png" or ".jpg" that has only an ".svg" beside it is drawn
// from the SVG at its own size (once, then kept), so the tree commits no binary images. Icons are
// served as JPEG: the launcher decodes them at every start, and JPEG decodes several times faster. Files
// under "promotions/" have "@BASE_URL@" replaced by the server's address, so the server document names the
// port the server really listens on. Paths with "..", ".", empty segments or backslashes are refused, and
// nothing outside the two roots is read, also through links.
class ContentTree {
public:
    ContentTree(QString contentRoot, QString localeRoot, QString baseUrl);

    HttpResponse answer(const HttpRequest& request);

    // The same as answer() for a GET of path ("/promotions/...").
    HttpResponse get(const QByteArray& path);

    const QString& baseUrl() const { return m_baseUrl; }
    // Documents under promotions/ get each value in place of "@" + name + "@".
    void setDocumentValues(std::map<QString, QString> values) { m_documentValues = std::move(values); }

private:
    struct Location {
        QString root;      // m_contentRoot or m_localeRoot
        QString relative;  // below root, checked segment by segment
        bool underPromotions = false;
    };
    // Where a decoded URL path points, or an empty root when the path is refused.
    Location locate(const QString& urlPath) const;
    // format: "PNG" (keeps transparency) or "JPG" (drawn on white).
    QByteArray renderSvg(const QString& svgPath, const char* format);

    QString m_contentRoot;
    QString m_localeRoot;
    QString m_baseUrl;
    std::map<QString, QString> m_documentValues;
    QHash<QString, QByteArray> m_rendered;
};

}  // namespace sandbox
