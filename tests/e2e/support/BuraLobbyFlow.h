#pragma once

#include <QString>

#include <functional>

namespace bura {
class LobbyView;
class TableView;
namespace tournament {
class TournamentView;
}
}  // namespace bura

namespace e2e {

class AppHarness;

// The card game's lobby and tournament screens reached as a player reaches them, through pointer
// events on the harness's stage: the icon opens the sandbox's open table, its lobby button the
// lobby. Each step waits for what it leads to and returns what went wrong, or an empty text.
class BuraLobbyFlow {
public:
    explicit BuraLobbyFlow(AppHarness& app) : m_app(app) {}

    static bura::LobbyView* lobby();
    static bura::TableView* table();
    static bura::tournament::TournamentView* tournament();
    // The screen on the stage, its hand dealt for the table.
    static bool inLobby();
    static bool onTable();

    // From the icon panel to the lobby's open tables.
    QString openLobby();
    // The lobby's mode tab: 0 three cards, 1 five cards, 2 tournaments.
    QString chooseMode(int tab);
    // The create-table form, opened from the lobby body.
    QString openCreateForm();
    // The create form's create button: the new table opens.
    QString createTable();
    // The owner's wait list: the first asker accepted, or with a name the asker of that name.
    QString acceptFirstAsker(const QString& name = {}, int timeoutMs = 20'000);
    // The play button on the open tables' row of that owner's table: the table opens.
    QString joinTableOf(const QString& owner, int timeoutMs);
    // The match's result stands in the message box.
    static bool matchOver();
    // Back to the lobby: No to another match when the box asks, else the panel's lobby button.
    QString backToLobby();
    // A double tap on the tournament's card in the tournaments list opens its screen.
    QString openTournament(int tournamentId);
    // A tap on one of the tournament screen's detail tabs: 0 details, 1 prizes, 2 tables, 3 players.
    QString chooseDetailTab(int tab);
    // A tap on the tournament screen's button; waits for the button to show the key.
    QString tapTournamentButton(const QString& expectedKey);
    // Plays the card table through taps on hand cards and on the panel's buttons until the
    // condition holds: leads one card, answers with as many cards (Move when the client allows
    // it, else Pass), takes doubles and continues.
    QString playUntil(const std::function<bool()>& done, int timeoutMs);

private:
    // One action on the table when a button asks for one; false when nothing was to be done.
    bool playStep();

    AppHarness& m_app;
    bool m_triedMove = false;
};

}  // namespace e2e
