/*
 * Gives out the process's socket factory: the installed one if there is one, otherwise a
 * QtSocketFactory built on first use, whose sockets are QtSocket objects.
 */
#include "platform/net/QtSocketFactory.h"

#include "platform/net/QtSocket.h"

namespace platform {

std::unique_ptr<Socket> QtSocketFactory::createSocket() {
    return std::make_unique<QtSocket>();
}

namespace {
SocketFactory* g_installedFactory = nullptr;
}

SocketFactory& socketFactory() {
    if (g_installedFactory) return *g_installedFactory;
    static QtSocketFactory real;
    return real;
}

void setSocketFactory(SocketFactory* factory) {
    g_installedFactory = factory;
}

}  // namespace platform
