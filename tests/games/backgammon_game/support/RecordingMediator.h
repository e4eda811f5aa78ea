/*
 * Listens on the bus for a list of names fixed at construction and keeps every matching
 * notification in order. Tests read the names alone for order checks, or the stored bodies when
 * the content matters.
 */
#pragma once

#include <QStringList>

#include <any>
#include <utility>
#include <vector>

#include "platform/bus/Mediator.h"

namespace bgtest {

// Hears the given names and records each notification's name and body, in order.
class RecordingMediator : public platform::Mediator {
public:
    RecordingMediator(QString name, QStringList interests)
        : platform::Mediator(std::move(name)), m_interests(std::move(interests)) {}

    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const platform::Notification& n) override {
        received.emplace_back(n.name(), n.body());
    }

    QStringList names() const {
        QStringList out;
        for (const auto& r : received) out << r.first;
        return out;
    }

    // Public so that a test can clear it after setup; the bodies need an any_cast to the type that
    // was sent.
    std::vector<std::pair<QString, std::any>> received;

private:
    QStringList m_interests;
};

}  // namespace bgtest
