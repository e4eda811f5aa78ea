#pragma once

#include <QStringList>

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"

namespace testing_support {

// Hears the given names on the bus and records each notification's name and body, in order.
class NotificationRecorder : public platform::Mediator {
public:
    NotificationRecorder(QString name, QStringList interests)
        : platform::Mediator(std::move(name)), m_interests(std::move(interests)) {}

    // Makes one and registers it on the bus; each recorder needs its own name.
    static std::shared_ptr<NotificationRecorder> listen(
        QStringList interests, QString name = QStringLiteral("NotificationRecorder")) {
        auto recorder = std::make_shared<NotificationRecorder>(std::move(name), std::move(interests));
        platform::Facade::getInstance().registerMediator(recorder);
        return recorder;
    }

    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const platform::Notification& n) override {
        received.emplace_back(n.name(), n.body());
        if (onHear) onHear();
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
    // Runs inside each delivery, after recording it: a test looks at the state a listener sees,
    // or changes the model as a listener would.
    std::function<void()> onHear;

private:
    QStringList m_interests;
};

}  // namespace testing_support
