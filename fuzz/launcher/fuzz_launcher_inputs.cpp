// The launcher's outside inputs: the invoke argument, launch links and the configuration
// documents (server XML and the local Base64 file) with the entries built from them. The first
// byte picks the reader; none may crash, hang or let a cache path leave the cache.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "launcher/AppFactory.h"
#include "launcher/InvokeArgument.h"
#include "launcher/loader/ConfigDocument.h"
#include "launcher/loader/ContentCache.h"
#include "launcher/loader/app_objects/AppConfig.h"
#include "launcher/loader/app_objects/AppContent.h"
#include "launcher/loader/app_objects/CachePaths.h"
#include "launcher/windows/WindowManager.h"
#include "platform/storage/FileStorage.h"
#include "support/FuzzTrace.h"

namespace {

// An empty cachePath means there is no path to check. Any other must have a relative form under
// the cache, or the run aborts.
void checkInside(const launcher::ContentCache& cache, const launcher::ContentItem& item) {
    if (!item.cachePath.isEmpty() && !cache.relativeOf(item.cachePath)) std::abort();
}

// Builds every app entry of a parsed document, checks its paths, then merges the entries back into
// a document that must survive its own local file format. fromServer chooses which of the two
// config readers takes the element.
void readEntries(const launcher::ConfigDocument& document, bool fromServer) {
    // Shared by all inputs. The cache is built on storage, so storage has to be defined first.
    static platform::FileStorage storage(QStringLiteral("/nonexistent/fuzz-launcher-cache"));
    static launcher::ContentCache cache(storage);
    launcher::AppFactory factory;
    std::vector<pugi::xml_node> copies;
    // pugi::xml_node is a handle that does not own its node, so the configs that supplied the
    // copies are kept alive until the merge below has read them.
    std::vector<std::unique_ptr<launcher::AppConfig>> configs;
    for (pugi::xml_node element : document.apps()) {
        auto config = std::make_unique<launcher::AppConfig>(cache);
        // An entry its reader refuses is skipped whole and adds nothing to the merge.
        if (!(fromServer ? config->setGlobalConfig(element) : config->setLocalConfig(element))) continue;
        checkInside(cache, config->icon());
        for (const auto& item : config->banners()) checkInside(cache, item);
        for (const auto& item : config->locales()) checkInside(cache, item);
        (void)config->appSize();
        (void)config->showBanners();
        // The content is filled from the config while the loop still holds it; config is moved
        // away at the end of the pass.
        launcher::AppContent content(factory, {});
        content.setConfig(config->flashVars(), config->virtualFlashVars(), config->appName(), false);
        (void)content.flashvars();
        copies.push_back(config->localXML());
        configs.push_back(std::move(config));
    }
    const auto merged = launcher::ConfigDocument::merged(document, copies, document.remembered());
    QString error;
    // Whatever merged() writes must be readable again, even when no entry was accepted and copies
    // is empty.
    if (!launcher::ConfigDocument::fromLocalFile(merged.toLocalFile(), &error)) std::abort();
    (void)document.defaultApp();
    (void)document.yOffset();
    (void)document.language();
    (void)document.autoLogin();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    if (size == 0) return 0;
    // QByteArray makes its own copy of the bytes after the selector; an input of one byte gives an
    // empty array, which still goes to the chosen reader.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    QString error;
    // The remainder is 0 to 3 and each has a case, so no default is needed; a first byte of 6, for
    // example, picks the server XML reader.
    switch (data[0] % 4) {
        case 0:
            (void)launcher::InvokeArgument::parse(QString::fromUtf8(bytes));
            break;
        case 1: {
            const auto block = launcher::WindowManager::parseParams(QString::fromUtf8(bytes));
            for (const auto& [key, value] : block.entries()) {
                // Whatever the link text, no parsed parameter may have an empty key; its value is
                // not checked.
                if (key.isEmpty()) std::abort();
            }
            break;
        }
        case 2:
            // Failing to parse is a normal outcome for both document readers; only a document that
            // was read goes on to the entry checks.
            if (const auto document = launcher::ConfigDocument::fromXml(bytes, &error))
                readEntries(*document, true);
            break;
        case 3:
            if (const auto document = launcher::ConfigDocument::fromLocalFile(bytes, &error)) {
                readEntries(*document, false);
            }
            break;
    }
    return 0;
}
