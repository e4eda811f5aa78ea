#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "launcher/IApp.h"

namespace launcher {

// Creates each module once and keeps it for the life of the factory. Modules are known only by
// the creator registered under their name (ModuleNames); app/ registers all five explicitly
// before the launcher starts. The app uses the process's instance(); tests make their own.
class AppFactory {
public:
    using Creator = std::function<std::unique_ptr<IApp>()>;

    AppFactory() = default;
    AppFactory(const AppFactory&) = delete;
    AppFactory& operator=(const AppFactory&) = delete;

    static AppFactory& instance();

    // Returns false (traced) for a name that is not one of the five; a second registration
    // under a name replaces the first, unless the module was already created.
    bool registerCreator(const QString& moduleName, Creator creator);
    bool hasCreator(const QString& moduleName) const { return m_creators.count(moduleName) != 0; }

    // The module of that name, created on the first request; nullptr (traced) for an unknown
    // name, a name without creator, or a creator that fails.
    IApp* getApp(const QString& moduleName);

private:
    std::map<QString, Creator> m_creators;
    std::map<QString, std::unique_ptr<IApp>> m_modules;
};

}  // namespace launcher
