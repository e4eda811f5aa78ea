#pragma once

#include <QString>

#include <memory>
#include <vector>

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

// The tournament's details: registration and start times, player limits, buy-in, game and the
// three-of-a-kind rule, each a caption with its value, and the tournament's state over them.
// Values the record lacks keep what they showed.
class TournamentInfo : public platform::Sprite {
public:
    inline static const QString ART = QStringLiteral("bura.tournamentpanel");
    inline static const QString NO_START = QStringLiteral("---");

    explicit TournamentInfo(link::ResourcesManager& store);
    ~TournamentInfo() override;

    // An info without its tournamentInfo record changes nothing.
    void updateTournamentInfo(const link::Json* info);

    // The state's key, empty for a state without one.
    static QString stateKey(int state);

    enum Row {
        RegStart,
        RegEnd,
        TournamentStart,
        MinPlayers,
        MaxPlayers,
        BuyIn,
        Game,
        ThreeOfAKind,
        RowCount
    };
    CaptionRow& row(Row row) const { return *m_rows[row]; }
    platform::TextField* status() const { return m_status; }
    platform::MovieClip* art() const { return m_art.get(); }

private:
    link::ResourcesManager& m_store;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::TextField* m_status = nullptr;
    std::vector<std::unique_ptr<CaptionRow>> m_rows;
};

}  // namespace bura::tournament
