#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "games/backgammon_game/view/waitlist/grid/CellRecord.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace bg {

class ISkin;

// One join offer's row: the row art and one cell skin per column, keyed by the offering
// player's name.
class GridCell : public platform::Sprite {
public:
    using Records = std::array<std::optional<CellRecord>, 8>;

    GridCell(const link::Json& offer, int id);
    ~GridCell() override;

    // The cells' records of an offer; none without its terms.
    static Records recordsOf(const link::Json& offer);

    int id() const { return m_id; }
    void setId(int id);
    const QString& userNameAsId() const { return m_userName; }
    double destinationY() const { return m_destinationY; }
    void setDestinationY(double y) { m_destinationY = y; }
    ISkin* skin(std::size_t column) const { return m_skins[column].get(); }

private:
    std::shared_ptr<platform::MovieClip> m_art;
    std::array<std::shared_ptr<ISkin>, 8> m_skins;
    QString m_userName;
    int m_id = 0;
    double m_destinationY = 0;
};

}  // namespace bg
