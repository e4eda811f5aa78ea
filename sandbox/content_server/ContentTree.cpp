/*
 * Turns a request target into a file under one of two roots and returns its bytes, or an image
 * drawn from an SVG when only that exists. answer() strips the query, decodes the path and lets
 * locate() choose the root; inside() then checks the real file, after links, against that root.
 * Both checks are needed: locate() sees only the text of the path, inside() only what it leads to
 * on disk. Drawn images are kept in m_rendered for the life of the tree.
 */
#include "content_server/ContentTree.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include "platform/Trace.h"

namespace sandbox {

namespace {

// 8 MiB, or 8,388,608 bytes; a larger file is answered with 500 and not read into memory.
constexpr qint64 maxFileBytes = 8 * 1024 * 1024;
// Bounds the memory of one drawing: 4096 x 4096 pixels at 4 bytes each is 64 MiB.
constexpr int maxRenderedSide = 4096;
constexpr int jpegQuality = 92;

QString canonicalRoot(const QString& root) {
    // inside() compares canonical paths by prefix, so the root must be canonical too.
    // canonicalFilePath() is empty for a path that does not exist, hence the fallback to the
    // cleaned absolute path.
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(root).absoluteFilePath()) : canonical;
}

// The path of a file strictly inside root, following links, or empty.
QString inside(const QString& root, const QString& relative) {
    const QFileInfo info(root + QLatin1Char('/') + relative);
    if (!info.exists() || !info.isFile()) return {};
    const QString canonical = info.canonicalFilePath();
    // The added slash matters: without it the root /srv/content would also accept
    // /srv/content-old/a.png.
    if (!canonical.startsWith(root + QLatin1Char('/'))) return {};
    return canonical;
}

QByteArray contentType(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "image/jpeg";
    if (suffix == QLatin1String("svg")) return "image/svg+xml";
    if (suffix == QLatin1String("xml")) return "application/xml; charset=utf-8";
    if (suffix == QLatin1String("properties") || suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

ContentTree::ContentTree(QString contentRoot, QString localeRoot, QString baseUrl)
    : m_contentRoot(canonicalRoot(contentRoot)),
      m_localeRoot(canonicalRoot(localeRoot)),
      m_baseUrl(std::move(baseUrl)) {}

// For example, "/locale/en/a.properties" becomes "en/a.properties" under the locale root, and
// "/promotions/a.xml" stays "promotions/a.xml" under the content root with the flag set. "/"
// splits into one empty segment and is refused; "/locale" alone is looked up in the content root.
ContentTree::Location ContentTree::locate(const QString& urlPath) const {
    if (!urlPath.startsWith(QLatin1Char('/'))) return {};
    const QStringList segments = urlPath.mid(1).split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
            segment.contains(QLatin1Char('\\')) || segment.contains(QChar(0)))
            return {};
    }
    if (segments.size() > 1 && segments.first() == QLatin1String("locale"))
        return {m_localeRoot, segments.mid(1).join(QLatin1Char('/')), false};
    return {m_contentRoot, segments.join(QLatin1Char('/')), segments.first() == QLatin1String("promotions")};
}

HttpResponse ContentTree::get(const QByteArray& path) {
    HttpRequest request;
    request.method = "GET";
    request.target = path;
    request.version = "HTTP/1.1";
    return answer(request);
}

HttpResponse ContentTree::answer(const HttpRequest& request) {
    if (request.method != "GET" && request.method != "HEAD") return HttpResponse::error(405);

    QByteArray rawPath = request.target;
    // The query is cut before decoding, so an encoded "%3F" remains part of the file name.
    const qsizetype query = rawPath.indexOf('?');
    if (query >= 0) rawPath.truncate(query);
    const QByteArray decoded = QByteArray::fromPercentEncoding(rawPath);
    const QString urlPath = QString::fromUtf8(decoded);
    // Invalid UTF-8 decodes to replacement characters, which encode to other bytes than those
    // received; such a path gets 400.
    if (urlPath.toUtf8() != decoded) return HttpResponse::error(400);

    const Location location = locate(urlPath);
    if (location.root.isEmpty()) return HttpResponse::error(403);
    const QString& root = location.root;
    const QString& relative = location.relative;

    HttpResponse response;
    // The type follows the requested name, so a ".png" drawn from an SVG is still sent as
    // image/png.
    response.contentType = contentType(relative);

    const QString file = inside(root, relative);
    if (!file.isEmpty()) {
        QFile in(file);
        if (in.size() > maxFileBytes || !in.open(QIODevice::ReadOnly)) return HttpResponse::error(500);
        response.body = in.readAll();
        if (location.underPromotions) {
            response.body.replace("@BASE_URL@", m_baseUrl.toUtf8());
            // With the default settings "@DOMINO_GAME_PORT@" becomes "4540".
            for (const auto& [name, value] : m_documentValues)
                response.body.replace('@' + name.toUtf8() + '@', value.toUtf8());
        }
        return response;
    }

    const bool png = relative.endsWith(QLatin1String(".png"));
    const bool jpeg = relative.endsWith(QLatin1String(".jpg"));
    if (png || jpeg) {
        // Both suffixes are four characters long, so chopped(4) turns "icons/a.jpg" into
        // "icons/a.svg".
        const QString svg = inside(root, relative.chopped(4) + QLatin1String(".svg"));
        if (!svg.isEmpty()) {
            response.body = renderSvg(svg, jpeg ? "JPG" : "PNG");
            if (response.body.isEmpty()) return HttpResponse::error(500);
            return response;
        }
    }
    return HttpResponse::error(404);
}

QByteArray ContentTree::renderSvg(const QString& svgPath, const char* format) {
    // The format is part of the key because one SVG can be asked for as both PNG and JPG.
    const QString key = svgPath + QLatin1Char('|') + QLatin1String(format);
    const auto cached = m_rendered.constFind(key);
    if (cached != m_rendered.cend()) return *cached;

    QSvgRenderer renderer(svgPath);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty() || size.width() > maxRenderedSide ||
        size.height() > maxRenderedSide) {
        platform::trace("sandbox", QStringLiteral("cannot draw %1").arg(svgPath));
        // Nothing is cached on this path, so the next request tries the SVG again; answer() turns
        // the empty result into 500.
        return {};
    }
    // JPEG has no transparency, so the drawing goes onto a white, opaque image.
    const bool opaque = qstrcmp(format, "JPG") == 0;
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
    {
        // The enclosing braces end the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // -1 asks Qt for the format's default quality.
    image.save(&buffer, format, opaque ? jpegQuality : -1);
    m_rendered.insert(key, encoded);
    return encoded;
}

}  // namespace sandbox
