#pragma once

#include <QUrl>

namespace platform {
class FileStorage;
class HttpLoader;
}  // namespace platform

namespace launcher {

class AppFactory;

// What the launcher logic runs on, handed down from the app (or a test). Null pointers mean the
// process defaults: platform::httpLoader() and AppFactory::instance(). storage is required.
struct LauncherEnvironment {
    platform::FileStorage* storage = nullptr;
    platform::HttpLoader* http = nullptr;
    AppFactory* factory = nullptr;
    // https://<content server>/promotions/MOBILE_PROD/apps3.properties
    QUrl serverDocumentUrl;
    // Pause before the server document is fetched again after a failure.
    int serverRetryPauseMs = 5000;
    // A server document or content download that takes longer counts as failed.
    int downloadTimeoutMs = 30000;
};

}  // namespace launcher
