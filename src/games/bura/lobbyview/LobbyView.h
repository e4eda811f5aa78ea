#pragma once

#include <functional>
#include <memory>

#include "games/bura/game/view/ILobbyView.h"
#include "kit/lobbyview/BaseView.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace kit {
class LobbyHeader;
}

namespace bura {

class CreateTable;
class Lobby;

// The card game's lobby screen: a portrait design turned onto the landscape stage, the header
// with its title and back button over either the lobby body or the create-table form. The back
// button closes the form, or leaves the module when the body shows.
class LobbyView : public kit::BaseView, public ILobbyView {
public:
    inline static const QString LOBBY_TITLE = QStringLiteral("buttons.lobby");
    inline static const QString CREATE_TITLE = QStringLiteral("lobbyPanel.newGame");

    explicit LobbyView(const kit::LobbyKitSettings& settings);
    ~LobbyView() override;

    // The module's lobby screen for its view set: on the module's text store, added to the
    // module's screens layer (where activating it puts it back), its back button leaving to the
    // launcher.
    static std::shared_ptr<LobbyView> build(platform::DisplayObjectContainer* screens,
                                            std::function<void()> leaveModule);

    // What the back button does on the lobby body: back to the launcher's icon panel.
    void setOnLeaveModule(std::function<void()> leave) { m_leave = std::move(leave); }

    // ILobbyView
    void updateBallanceTab(const QString& text) override;
    void showLobby() override;
    void updateLimits(StakeLimits limits, const link::Json& createTableLimits) override;
    void tablesChanged(const std::vector<link::Json>& rows) override;
    void tablePageArrived(int offset, int records) override;
    void tableChanged(const link::Json& row) override;
    void tableRemoved(const QString& id) override;
    void tournamentsChanged(const std::vector<link::Json>& rows) override;
    void tournamentChanged(const link::Json& row) override;
    void tournamentRemoved(const QString& id) override;
    void chooseTournamentTab(int tab) override;

    // IScreen, and the kit's base resize with the screen's order: width, height, top.
    void setActive(bool active, bool removeOthers) override;
    bool viewActive() const override { return kit::BaseView::viewActive(); }
    void stopMove() override { kit::BaseView::stopMove(); }
    void resize(double width, double height, double top) override;

    kit::LobbyHeader* header() const { return m_header.get(); }
    Lobby* lobby() const { return m_lobby.get(); }
    CreateTable* createTable() const { return m_createTable.get(); }
    platform::Sprite* turned() const { return m_turned.get(); }

private:
    void openCreateTable();
    void back();

    std::shared_ptr<platform::Sprite> m_turned = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> m_content = std::make_shared<platform::Sprite>();
    std::shared_ptr<kit::LobbyHeader> m_header;
    std::shared_ptr<Lobby> m_lobby;
    std::shared_ptr<CreateTable> m_createTable;
    std::function<void()> m_leave;
};

}  // namespace bura
