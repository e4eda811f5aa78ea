#pragma once

#include "kit/lobbyview/BaseGridHeader.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace kit {

// Column captions on the open-tables header art, grey and bound to their keys.
class TablesGridHeader : public BaseGridHeader {
public:
    static constexpr QRgb kCaptionColour = 0x8A8A8A;

    TablesGridHeader(const LobbyKitSettings& settings, const QStringList& items, int size);
    ~TablesGridHeader() override;

    // Unbinds the captions first.
    void clearItems() override;

private:
    const LobbyKitSettings& m_settings;
};

}  // namespace kit
