#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

#include "http/HttpResponse.h"

namespace sandbox {

// The stand-in for the operator's promotion web service, on the content server's host: its paths,
// the query values each requires and its JSON replies come from a data file (see
// content/services/promotion-service.json). A path it does not know is left to the content tree.
class PromotionService {
public:
    // False with a reason when the file is missing or not the expected JSON.
    bool load(const QString& file, QString* error);

    // The answer for a request target (path and query, as sent), or nullopt when the path is not
    // one of the service's. A missing or wrong query value answers 400.
    std::optional<HttpResponse> answer(const QByteArray& target) const;

private:
    nlohmann::json m_paths = nlohmann::json::object();
};

}  // namespace sandbox
