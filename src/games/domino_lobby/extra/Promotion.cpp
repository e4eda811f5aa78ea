#include "games/domino_lobby/extra/Promotion.h"

#include <QUrl>

#include "link/codec/Json.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/net/HttpLoader.h"

namespace domlobby {

void Promotion::loadOnce(const QString& url, const QString& notification) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) {
        platform::trace("domlobby", QStringLiteral("COULDN'T GET PROMOTIONS: the service address is not set or not valid"));
        return;
    }
    platform::HttpRequest request;
    request.url = address;
    request.maxBodyBytes = MAX_REPLY_BYTES;
    request.sameHostRedirects = true;
    platform::httpLoader().get(request, [notification](const platform::HttpResult& result) {
        if (!result.ok) {
            platform::trace("domlobby", QStringLiteral("COULDN'T GET PROMOTIONS:") + result.error);
            return;
        }
        link::Json reply = link::Json::parse(result.body.toStdString(), nullptr, false);
        if (reply.is_discarded()) {
            platform::trace("domlobby", QStringLiteral("COULDN'T GET PROMOTIONS: the reply is no JSON"));
            return;
        }
        platform::Facade::getInstance().sendNotification(notification, std::move(reply));
    });
}

}  // namespace domlobby
