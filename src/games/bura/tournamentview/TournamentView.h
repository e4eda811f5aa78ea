#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/bura/game/model/TournamentScreenState.h"
#include "games/bura/game/view/ITournamentView.h"
#include "games/bura/tournamentview/TournamentActions.h"
#include "kit/lobbyview/BaseView.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace link {
class ResourcesManager;
}
namespace kit {
class CreateTableButton;
class LobbyHeader;
class Tabs;
}  // namespace kit

namespace bura::tournament {

class TablesGrid;
class TournamentInfo;
class TournamentPrice;
class UsersGrid;

// The tournament screen: a portrait design turned by -90 degrees with the header, the screen
// tabs (back to the lobby), the register button and four detail tabs over the details, prizes,
// tables and players. It keeps the infos it is given and derives the button from them.
class TournamentView : public kit::BaseView, public ITournamentView {
public:
    static constexpr double kGap = 10;
    static constexpr double kDisabledAlpha = 0.5;
    inline static const QString TITLE = QStringLiteral("buttons.tournament");

    enum Tab { Details, Prizes, Tables, Players };

    explicit TournamentView(link::ResourcesManager& store,
                            TournamentActions actions = TournamentActions::standard());
    ~TournamentView() override;

    // ITournamentView
    void updateView(const link::Json& info) override;
    void setRegistrationState(int state) override;
    void addTables(const std::vector<link::Json>& tables) override;
    void addPlayers(const std::vector<link::Json>& players) override;

    // IScreen, on the kit's screen
    void setActive(bool active, bool removeOthers) override;
    bool viewActive() const override { return kit::BaseView::viewActive(); }
    void stopMove() override { kit::BaseView::stopMove(); }
    void resize(double width, double height, double top) override;

    void showView(int tab);

    const TournamentScreenState& state() const { return m_state; }
    kit::LobbyHeader* header() const { return m_header.get(); }
    kit::Tabs* screenTabs() const { return m_screenTabs.get(); }
    kit::Tabs* detailTabs() const { return m_detailTabs.get(); }
    kit::CreateTableButton* button() const { return m_button.get(); }
    bool buttonEnabled() const;
    TournamentInfo* details() const { return m_details.get(); }
    TournamentPrice* prizes() const { return m_prizes.get(); }
    TablesGrid* tables() const { return m_tables.get(); }
    UsersGrid* players() const { return m_players.get(); }

private:
    void updateButton();
    void clicked();

    kit::LobbyKitSettings m_settings;
    TournamentActions m_actions;
    TournamentScreenState m_state;
    std::shared_ptr<platform::Sprite> m_turned = std::make_shared<platform::Sprite>();
    std::shared_ptr<kit::LobbyHeader> m_header;
    std::shared_ptr<kit::Tabs> m_screenTabs;
    std::shared_ptr<kit::CreateTableButton> m_button;
    std::shared_ptr<kit::Tabs> m_detailTabs;
    std::shared_ptr<TournamentInfo> m_details;
    std::shared_ptr<TournamentPrice> m_prizes;
    std::shared_ptr<TablesGrid> m_tables;
    std::shared_ptr<UsersGrid> m_players;
};

}  // namespace bura::tournament
