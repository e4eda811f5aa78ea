#pragma once

#include <functional>
#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {
class CreateTableButton;
class LobbyTextField;
}  // namespace kit

namespace bura {

class TimerObject;

// The rematch the player may offer: bet, score, three of a kind, game, move time and royal bura
// from the agreed rematch table, a countdown over its move time, and the offer button. The bet
// is held to the stake limits of the shown score and the balance.
class ReCreateGame : public platform::Sprite {
public:
    static constexpr double kFieldScale = 0.49;
    static constexpr double kFieldWidth = 550;
    static constexpr double kRowGap = 8;

    // done runs once an offer is made, before it is sent.
    ReCreateGame(const kit::LobbyKitSettings& settings, std::function<void()> done);
    ~ReCreateGame() override;

    // The rematch table: Stake, Score, GameTypeId, ThreeOfAKind, Time, RuleViews.
    void update(const link::Json& rematchTable);
    // The body of "bura.reNewTable" as the fields stand.
    link::Json offer() const;

    kit::LobbyTextField& bet() const { return *m_bet; }
    kit::LobbyTextField& score() const { return *m_score; }
    kit::LobbyTextField& threeOfKind() const { return *m_threeOfKind; }
    kit::LobbyTextField& game() const { return *m_game; }
    kit::LobbyTextField& time() const { return *m_time; }
    kit::LobbyTextField& royalBura() const { return *m_royalBura; }
    kit::CreateTableButton& offerButton() const { return *m_offer; }
    TimerObject& countdown() const { return *m_timer; }

private:
    int shownScore() const;
    void scoreChanged();
    void gameChanged();
    void sendOffer();

    std::function<void()> m_done;
    std::shared_ptr<kit::LobbyTextField> m_bet;
    std::shared_ptr<kit::LobbyTextField> m_score;
    std::shared_ptr<kit::LobbyTextField> m_threeOfKind;
    std::shared_ptr<kit::LobbyTextField> m_game;
    std::shared_ptr<kit::LobbyTextField> m_time;
    std::shared_ptr<kit::LobbyTextField> m_royalBura;
    std::shared_ptr<TimerObject> m_timer;
    std::shared_ptr<kit::CreateTableButton> m_offer;
};

}  // namespace bura
