#pragma once

#include <QString>

#include <array>
#include <memory>

#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace link {
class ResourcesManager;
}
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura::tournament {

class CaptionRow;

// The tournament's prizes: the whole prize, the registered count and the number of prize places,
// and the first six places with their prizes.
class TournamentPrice : public platform::Sprite {
public:
    inline static const QString ART = QStringLiteral("bura.tournamentsPrizePanel");
    static constexpr int kPlaceRows = 6;

    explicit TournamentPrice(link::ResourcesManager& store);
    ~TournamentPrice() override;

    // An info without its tournamentInfo record changes nothing. A priceInfo list blanks all six
    // place rows before it writes its first six entries, so a shorter list leaves no stale places.
    void updateTournamentInfo(const link::Json& info);

    enum Row { WholePrize, Registered, PrizePlaces, RowCount };
    CaptionRow& row(Row row) const { return *m_rows[row]; }
    platform::TextField* place(int index) const { return m_places[index]; }
    platform::TextField* prize(int index) const { return m_prizes[index]; }

private:
    void blankPlaces();
    void placePrizeColumn();

    std::shared_ptr<platform::MovieClip> m_art;
    std::array<std::unique_ptr<CaptionRow>, RowCount> m_rows;
    std::array<platform::TextField*, kPlaceRows> m_places{};
    std::array<platform::TextField*, kPlaceRows> m_prizes{};
};

}  // namespace bura::tournament
