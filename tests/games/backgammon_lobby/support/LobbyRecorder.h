#pragma once

#include <QStringList>

#include <any>
#include <memory>
#include <utility>
#include <vector>

#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"

namespace bglobbytest {

// Hears the given names on the bus and records each notification's name and body, in order.
class LobbyRecorder : public platform::Mediator {
public:
    explicit LobbyRecorder(QStringList interests)
        : platform::Mediator(QStringLiteral("LobbyRecorder")), m_interests(std::move(interests)) {}

    // Makes one and registers it on the bus.
    static std::shared_ptr<LobbyRecorder> listen(QStringList interests) {
        auto recorder = std::make_shared<LobbyRecorder>(std::move(interests));
        platform::Facade::getInstance().registerMediator(recorder);
        return recorder;
    }

    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const platform::Notification& n) override {
        received.emplace_back(n.name(), n.body());
    }

    QStringList names() const {
        QStringList out;
        for (const auto& r : received) out << r.first;
        return out;
    }
    template <typename T>
    const T& body(std::size_t i) const {
        return std::any_cast<const T&>(received.at(i).second);
    }

    std::vector<std::pair<QString, std::any>> received;

private:
    QStringList m_interests;
};

}  // namespace bglobbytest
