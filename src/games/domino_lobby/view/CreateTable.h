#pragma once

#include <functional>
#include <memory>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseView.h"

namespace platform {
class Shape;
class Sprite;
}  // namespace platform

namespace kit {
class CreateTableButton;
class LobbyTextField;
}  // namespace kit

namespace domlobby {

// The create-table form: buy-in, score, point, and double and dry where the score and point
// allow them. The create button asks the server for the table; the form keeps its values.
class CreateTable : public kit::BaseView {
public:
    static constexpr double kDesignWidth = 1040;
    static constexpr double kDesignHeight = 800;
    static constexpr double kMinAmount = 0.5;
    static constexpr double kMaxAmount = 1000;

    CreateTable(const ViewContext& context, std::function<void()> onDoneCreating);
    ~CreateTable() override;

    void updateLimits(double /*minBet*/, double /*maxBet*/) {}
    void resize(double yPos, double width, double height) override;

    // What a tap on the create button sends.
    CreateTableRequest request() const;

    kit::LobbyTextField* amount() const { return m_amount.get(); }
    kit::LobbyTextField* scores() const { return m_scores.get(); }
    kit::LobbyTextField* points() const { return m_points.get(); }
    kit::LobbyTextField* davi() const { return m_davi.get(); }
    kit::LobbyTextField* dry() const { return m_dry.get(); }
    kit::CreateTableButton* createButton() const { return m_createBtn.get(); }

private:
    void formRules();
    void create();
    void stackFields(double fieldWidth);

    const ViewContext& m_context;
    std::function<void()> m_onDone;
    std::shared_ptr<platform::Sprite> m_design;
    std::shared_ptr<platform::Shape> m_divider;
    std::shared_ptr<platform::Sprite> m_stack;
    std::shared_ptr<kit::LobbyTextField> m_amount;
    std::shared_ptr<kit::LobbyTextField> m_scores;
    std::shared_ptr<kit::LobbyTextField> m_points;
    std::shared_ptr<kit::LobbyTextField> m_davi;
    std::shared_ptr<kit::LobbyTextField> m_dry;
    std::shared_ptr<kit::CreateTableButton> m_createBtn;
};

}  // namespace domlobby
