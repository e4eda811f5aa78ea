#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "kit/lobbyview/BaseGrid.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace bura::tournament {

// A scrolling list of the tournament screen under column captions (text size 42). Every refill
// replaces all rows in the order given; the list asks for no further page.
class DetailGrid : public kit::BaseGrid {
public:
    static constexpr int kCaptionSize = 42;

    DetailGrid(const kit::LobbyKitSettings& settings, const QStringList& captionKeys);

    void updateObjects(const std::vector<link::Json>& records) override;
    int rowCount() const { return static_cast<int>(gridItems().size()); }
};

}  // namespace bura::tournament
