#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "launcher/loader/app_objects/App.h"

namespace launcher {

// The Apps of one content key in one entry, in the order they were added. Pools only grow.
class AppPool {
public:
    explicit AppPool(QString contentKey) : m_contentKey(std::move(contentKey)) {}

    const QString& contentKey() const { return m_contentKey; }
    App& addApp(std::unique_ptr<App> app);
    // The first App without a container, or nullptr.
    App* freeApp() const;
    size_t size() const { return m_apps.size(); }
    App& at(size_t index) const { return *m_apps.at(index); }

private:
    QString m_contentKey;
    std::vector<std::unique_ptr<App>> m_apps;
};

}  // namespace launcher
