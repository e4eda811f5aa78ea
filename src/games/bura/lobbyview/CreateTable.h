#pragma once

#include <functional>
#include <memory>

#include "kit/lobbyview/BaseView.h"
#include "kit/lobbyview/LobbyKitSettings.h"
#include "link/codec/Json.h"

namespace kit {
class CreateTableButton;
class LobbyTextField;
}  // namespace kit

namespace bura {

// The lobby's create-table form: stake, score, three-of-a-kind rule, three or five cards, move
// time and royal bura in two columns, and the create button at the bottom. Each tap on the button
// sends "bura.newTable" with the form's record (stake in currency units); the form keeps its
// values while it is closed.
class CreateTable : public kit::BaseView {
public:
    static constexpr double kDesignWidth = 1040;
    static constexpr double kDesignHeight = 800;

    CreateTable(const kit::LobbyKitSettings& settings, std::function<void()> onDoneCreating);
    ~CreateTable() override;

    // The current currency's stake range: the stake starts at the minimum, held at most at the
    // balance.
    void updateLimits(double minBet, double maxBet);
    // The record a tap on create sends.
    link::Json request() const;
    void resize(double yPos, double width, double height) override;

    kit::LobbyTextField* bet() const { return m_bet.get(); }
    kit::LobbyTextField* score() const { return m_score.get(); }
    kit::LobbyTextField* threeOfKind() const { return m_threeOfKind.get(); }
    kit::LobbyTextField* game() const { return m_game.get(); }
    kit::LobbyTextField* time() const { return m_time.get(); }
    kit::LobbyTextField* royalBura() const { return m_royalBura.get(); }
    kit::CreateTableButton* createButton() const { return m_createBtn.get(); }
    platform::Sprite* design() const { return m_design.get(); }

private:
    void scoreChanged();
    void gameChanged();
    void create();
    static double balanceCap(double maximum);

    const kit::LobbyKitSettings& m_settings;
    std::function<void()> m_onDone;
    std::shared_ptr<platform::Sprite> m_design = std::make_shared<platform::Sprite>();
    std::shared_ptr<kit::LobbyTextField> m_bet;
    std::shared_ptr<kit::LobbyTextField> m_score;
    std::shared_ptr<kit::LobbyTextField> m_threeOfKind;
    std::shared_ptr<kit::LobbyTextField> m_game;
    std::shared_ptr<kit::LobbyTextField> m_time;
    std::shared_ptr<kit::LobbyTextField> m_royalBura;
    std::shared_ptr<kit::CreateTableButton> m_createBtn;
};

}  // namespace bura
