/*
 * Builds the column captions through the base class, using each caption's name as its text key,
 * and ties their bindings to the captions' lifetime.
 */
#include "kit/lobbyview/TablesGridHeader.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

TablesGridHeader::TablesGridHeader(const LobbyKitSettings& settings, const QStringList& items, int size)
    : BaseGridHeader(items, platform::art().create(settings.tablesGridHeaderArt)), m_settings(settings) {
    for (const auto& caption : headerItems()) {
        caption->setTextColor(kCaptionColour);
        m_settings.texts.show(caption.get(), caption->name(), size);
    }
    resize();
}

TablesGridHeader::~TablesGridHeader() {
    // Unbinding is done here because a virtual call from the base destructor would no longer reach
    // this class's clearItems.
    for (const auto& caption : headerItems()) m_settings.texts.release(caption.get());
}

void TablesGridHeader::clearItems() {
    for (const auto& caption : headerItems()) m_settings.texts.release(caption.get());
    BaseGridHeader::clearItems();
}

}  // namespace kit
