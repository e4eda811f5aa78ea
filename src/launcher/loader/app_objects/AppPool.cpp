/*
 * Owns each App through its own pointer, so references handed out stay valid while the vector
 * grows.
 */
#include "launcher/loader/app_objects/AppPool.h"

namespace launcher {

App& AppPool::addApp(std::unique_ptr<App> app) {
    m_apps.push_back(std::move(app));
    return *m_apps.back();
}

App* AppPool::freeApp() const {
    for (const auto& app : m_apps) {
        if (!app->hasParent()) return app.get();
    }
    return nullptr;
}

}  // namespace launcher
