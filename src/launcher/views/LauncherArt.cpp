/*
 * Forwards the symbol name to the shared art library, which makes the instance.
 */
#include "launcher/views/LauncherArt.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace launcher {

std::shared_ptr<platform::Sprite> LauncherArt::create(const QString& symbol) {
    return platform::art().create(symbol);
}

}  // namespace launcher
