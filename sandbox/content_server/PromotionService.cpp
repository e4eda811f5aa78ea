/*
 * Answers requests from a table of paths read once from a JSON file. load() checks the outer shape
 * and keeps the "paths" object; answer() looks up the path, checks the required query values and
 * picks the reply, per user where the entry says so. Without a loaded table no path matches and
 * answer() returns nullopt.
 */
#include "content_server/PromotionService.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace sandbox {

bool PromotionService::load(const QString& file, QString* error) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the promotion service file %1").arg(file);
        return false;
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    const nlohmann::json document = nlohmann::json::parse(in.readAll().toStdString(), nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("paths") ||
        !document["paths"].is_object()) {
        *error = QStringLiteral("the promotion service file %1 is not a record of paths").arg(file);
        return false;
    }
    // Reached only after the checks, so a failed load keeps the former table.
    m_paths = document["paths"];
    return true;
}

std::optional<HttpResponse> PromotionService::answer(const QByteArray& target) const {
    const QUrl url(QString::fromUtf8(target));
    const std::string path = url.path().toStdString();
    if (!m_paths.contains(path)) return std::nullopt;
    const nlohmann::json& entry = m_paths[path];
    const QUrlQuery query(url);
    if (entry.contains("query") && entry["query"].is_object()) {
        for (const auto& [key, value] : entry["query"].items()) {
            const QString given = query.queryItemValue(QString::fromStdString(key), QUrl::FullyDecoded);
            // A missing key reads as an empty string, so it fails against any non-empty expected
            // value.
            if (!value.is_string() || given.toStdString() != value.get<std::string>()) return HttpResponse::error(400);
        }
    }
    nlohmann::json reply = entry.value("reply", nlohmann::json::object());
    if (entry.contains("userKey") && entry["userKey"].is_string()) {
        const QString user =
            query.queryItemValue(QString::fromStdString(entry["userKey"].get<std::string>()), QUrl::FullyDecoded);
        if (user.isEmpty()) return HttpResponse::error(400);
        const nlohmann::json& perUser = entry.contains("perUser") ? entry["perUser"] : nlohmann::json::object();
        // A user without an entry of their own keeps the general reply.
        if (perUser.is_object() && perUser.contains(user.toStdString())) reply = perUser[user.toStdString()];
    }
    HttpResponse response;
    response.contentType = "application/json; charset=utf-8";
    response.body = QByteArray::fromStdString(reply.dump());
    return response;
}

}  // namespace sandbox
