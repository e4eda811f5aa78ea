#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/backgammon_lobby/view/LobbyTab.h"
#include "link/codec/Json.h"

namespace kit {
class Grid;
class OrangeButton;
class RadioController;
}  // namespace kit
namespace platform {
class MovieClip;
}

namespace bglobby {

class Header;

// One tournament in a full-screen tab: the registration, rejoin and refresh buttons and five
// lists (details, prizes, levels, games, players) behind a switch. The games and players lists
// load page by page as the player scrolls, one request at a time each, and server events keep
// every list current while the tab is open. Records for another tournament are ignored.
class TournamentDetailsTab : public LobbyTab {
public:
    static inline const QString CLOSE_TOURNAMENT_DETAILS_TAB =
        QStringLiteral("BGLobbyMediatorOfApplicationMobCloseTournamentDetailsTab");

    enum RegistrationStatus { NONE = 0, REGISTER = 1, UNREGISTER = 2, REJOIN = 3 };
    enum GridIndex { DETAILS = 0, PRIZES = 1, LEVELS = 2, GAMES = 3, PLAYERS = 4, GRID_COUNT = 5 };
    // Rows asked for beyond those the list shows, and on every later page.
    static constexpr int PAGE = 15;

    // Takes the details record once; one without a tournament id leaves the tab empty and inert.
    explicit TournamentDetailsTab(const link::Json& details);
    ~TournamentDetailsTab() override;

    void updateTournamentInfo(const link::Json& record);
    void changeButtonsState(int status, int tournamentId);
    void refreshButtonVisibility(int tournamentId, bool visible);
    void rejoinData(const link::Json& record);
    // The reply to a registration; a refused one gives the button back.
    void toggleRegButton(bool refused);
    void addUser(const link::Json& record, bool askForInfo = true);
    void updateUser(const link::Json& record);
    void addPlayers(const link::Json& page);
    void addGame(const link::Json& record);
    void updateGame(const link::Json& record);
    void addGames(const link::Json& page);

    void resizeWidth(double w) override;
    void scaleWidth(double s, double width) override;
    void resizeHeight(double h) override;
    void clear() override;

    int tournamentId() const { return m_tournamentId; }
    int registrationStatus() const { return m_status; }
    const QString& rejoinTableId() const { return m_rejoinTable; }
    kit::OrangeButton* registrationButton() const { return m_register.get(); }
    kit::OrangeButton* rejoinButton() const { return m_rejoin.get(); }
    kit::OrangeButton* refreshButton() const { return m_refresh.get(); }
    kit::RadioController* gridSwitch() const { return m_switch.get(); }
    Header* header() const { return m_header.get(); }
    kit::Grid* grid(GridIndex which) const;
    const std::vector<link::Json>& games() const { return m_games; }
    const std::vector<link::Json>& players() const { return m_players; }
    bool allGamesLoaded() const { return m_allGames; }
    bool allPlayersLoaded() const { return m_allPlayers; }

private:
    void build();
    void take(const link::Json& details);
    void fillGrids();
    void layout();
    void showGrid(int index);
    void requestPage(bool games);
    void pageArrived(bool games, const link::Json& page);
    // Whether the record names this tab's tournament (and the tab has its record).
    bool mine(const link::Json& record) const;
    void registrationClicked();
    void rejoinClicked();
    void refreshClicked();
    void appendGame(const link::Json& entry);
    void appendPlayer(const link::Json& entry, bool askForInfo);

    link::Json m_record;
    bool m_hasRecord = false;
    bool m_cleared = false;
    int m_tournamentId = 0;
    int m_status = NONE;
    QString m_rejoinTable;
    std::vector<link::Json> m_games;
    std::vector<link::Json> m_players;
    bool m_allGames = false;
    bool m_allPlayers = false;
    int m_askedGames = 0;
    int m_askedPlayers = 0;
    int m_nextGameId = 0;
    int m_nextPlayerId = 0;
    double m_scale = 1;

    std::shared_ptr<platform::MovieClip> m_back;
    std::shared_ptr<platform::Sprite> m_block;
    std::shared_ptr<Header> m_header;
    std::shared_ptr<kit::OrangeButton> m_refresh;
    std::shared_ptr<kit::OrangeButton> m_rejoin;
    std::shared_ptr<kit::OrangeButton> m_register;
    std::shared_ptr<kit::RadioController> m_switch;
    std::vector<std::shared_ptr<kit::Grid>> m_grids;
};

}  // namespace bglobby
