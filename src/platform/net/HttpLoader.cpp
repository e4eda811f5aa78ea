/*
 * Hands out the process's HTTP loader: the installed one if set, else a Qt one built on first use.
 */
#include "platform/net/HttpLoader.h"

#include "platform/net/QtHttpLoader.h"

namespace platform {
namespace {
HttpLoader* g_installedLoader = nullptr;
}

HttpLoader& httpLoader() {
    if (g_installedLoader) return *g_installedLoader;
    static QtHttpLoader real;
    return real;
}

void setHttpLoader(HttpLoader* loader) {
    g_installedLoader = loader;
}

}  // namespace platform
