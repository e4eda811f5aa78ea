/*
 * Keeps two maps keyed by module name, one of creators and one of finished modules. Registration
 * fills the first, and the first successful request for a name runs its creator and stores the
 * result in the second, which answers later requests. A creator must therefore be registered
 * before its module is first requested.
 */
#include "launcher/AppFactory.h"

#include <exception>

#include "launcher/ModuleNames.h"
#include "platform/Trace.h"

namespace launcher {

AppFactory& AppFactory::instance() {
    static AppFactory factory;
    return factory;
}

bool AppFactory::registerCreator(const QString& moduleName, Creator creator) {
    if (!ModuleNames::isModuleName(moduleName) || !creator) {
        platform::trace("launcher", QStringLiteral("no module may register as \"%1\"").arg(moduleName));
        return false;
    }
    // Once a module exists its creator is not run again, so a late replacement would be accepted
    // without ever taking effect.
    if (m_modules.count(moduleName) != 0) {
        platform::trace(
            "launcher",
            QStringLiteral("module \"%1\" already created; registration ignored").arg(moduleName));
        return false;
    }
    m_creators[moduleName] = std::move(creator);
    return true;
}

IApp* AppFactory::getApp(const QString& moduleName) {
    if (auto found = m_modules.find(moduleName); found != m_modules.end()) return found->second.get();
    if (!ModuleNames::isModuleName(moduleName)) {
        platform::trace("launcher", QStringLiteral("\"%1\" is not a module name").arg(moduleName));
        return nullptr;
    }
    auto creator = m_creators.find(moduleName);
    if (creator == m_creators.end()) {
        platform::trace("launcher",
                        QStringLiteral("module \"%1\" has no registered creator").arg(moduleName));
        return nullptr;
    }
    std::unique_ptr<IApp> module;
    try {
        module = creator->second();
    } catch (const std::exception& error) {
        platform::trace("launcher", QStringLiteral("creating module \"%1\" failed: %2")
                                        .arg(moduleName, QString::fromUtf8(error.what())));
    } catch (...) {
        platform::trace("launcher", QStringLiteral("creating module \"%1\" failed").arg(moduleName));
    }
    // A creator that threw and one that returned null both end here with nothing stored, so the
    // next request for the name runs the creator again.
    if (!module) return nullptr;
    return m_modules.emplace(moduleName, std::move(module)).first->second.get();
}

}  // namespace launcher
