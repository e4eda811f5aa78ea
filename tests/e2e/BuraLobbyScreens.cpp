// Shows the app with the card game in a window (under Xvfb in the screenshot check) and takes the
// screen at three places of its lobby, reached through the pointer against the sandbox servers:
// the open tables, the create-table form, the tournaments list and a tournament's details. Beside each PNG it writes
// the screen boxes of the parts to probe, one "name x y width height" a line. Usage:
//   bura_lobby_screens --locale ka_GE|en_US|ru_RU --size 1280x720 --out DIR
#include <QApplication>

#include <iostream>

#include "games/bura/entry/Bura.h"
#include "games/bura/lobbyview/CreateTable.h"
#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/lobbyview/TournamentsGrid.h"
#include "games/bura/tournamentview/CaptionRow.h"
#include "games/bura/tournamentview/TournamentInfo.h"
#include "games/bura/tournamentview/TournamentView.h"
#include "games/bura/view/ScreenBuilder.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/StageView.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/BuraApp.h"
#include "support/BuraLobbyFlow.h"
#include "support/ScreenShots.h"
#include "support/ScreenToolOptions.h"

namespace {

// Each failure is one "FAIL:" line on stderr and exit code 1.
const auto fail = &e2e::failScreenTool;

}  // namespace

// Runs one straight path in which each stage depends on the screen the previous one left: read the
// options, start the sandbox-backed app, show its stage in a window, pick the language, then visit
// the open tables, the create form, the tournaments list and one tournament. Each visit follows
// the same order: navigate, wait for content where a list must fill, settle, then take the shot
// with a callback that names its boxes. The first failure ends the run, so later screens are not
// attempted.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    e2e::ScreenToolOptions tool;
    QString error;
    if (!e2e::ScreenToolOptions::read(application, &tool, &error)) return fail(error);
    const QSize size = tool.size;
    const QString dir = tool.dir;

    testing_support::SandboxGameServer::Options options;
    options.opponentPauseMs = 20;
    // Declared before the window, the shots and the flow, which are all built on it: locals are
    // destroyed in reverse order, so those go first and the stage outlives them.
    e2e::AppHarness app;
    // The same size goes to the app here and to the window below, so 1280x720 on the command line
    // sets both.
    if (!e2e::startBuraApp(app, options, &error, size)) return fail(error);
    platform::StageView window(app.stage());
    window.setWindowTitle(QStringLiteral("Games"));
    window.move(0, 0);
    window.resize(size);
    window.show();
    e2e::ScreenShots shots(app.stage(), window, dir);
    e2e::BuraLobbyFlow flow(app);
    app.settle(500);
    // The language is picked before the lobby is opened, so all four shots are taken after the
    // switch.
    app.pickLanguage(tool.locale);
    app.settle(1500);

    // Flow steps report through a string: empty means the step succeeded, anything else is the
    // failure text passed on.
    if (QString problem = flow.openLobby(); !problem.isEmpty()) return fail(problem);
    // Dereferenced without a null check, which relies on openLobby having just succeeded.
    bura::LobbyView& lobby = *e2e::BuraLobbyFlow::lobby();
    // Waits up to ten seconds for a first row; the boxes below call front() on this list, which is
    // undefined when it is empty.
    if (!testing_support::waitFor([&] { return !lobby.lobby()->tablesGrid()->gridItems().empty(); }, 10'000))
        return fail(QStringLiteral("the lobby lists no open table"));
    // Captures by reference and measures nothing yet: the positions are read when the callback
    // runs, after the settling pause, not where it is written.
    const auto tablesBoxes = [&] {
        shots.box(QStringLiteral("header"), lobby.header()->title());
        shots.box(QStringLiteral("modes"), lobby.lobby()->modeTabs());
        shots.box(QStringLiteral("create"), lobby.lobby()->createTableButton()->face());
        shots.box(QStringLiteral("row0"), lobby.lobby()->tablesGrid()->gridItems().front()->view());
    };
    app.settle(1200);
    if (!shots.take(QStringLiteral("tables"), tablesBoxes)) return fail(QStringLiteral("no tables shot"));

    if (QString problem = flow.openCreateForm(); !problem.isEmpty()) return fail(problem);
    const auto createBoxes = [&] {
        shots.box(QStringLiteral("header"), lobby.header()->title());
        // The name "create" is used again, but here it marks the form's own button, while in the
        // tables shot it marks the lobby's button that leads to the form.
        shots.box(QStringLiteral("create"), lobby.createTable()->createButton()->face());
    };
    app.settle(1200);
    if (!shots.take(QStringLiteral("create-form"), createBoxes))
        return fail(QStringLiteral("no create-form shot"));
    // Leaves the form through its header, since the mode tabs used next belong to the lobby.
    app.click(*lobby.header()->backButton());
    app.settle(800);

    if (QString problem = flow.chooseMode(2); !problem.isEmpty()) return fail(problem);
    bura::TournamentsGrid& tournaments = *lobby.lobby()->tournamentsGrid();
    // The tournaments have a grid of their own, so the earlier wait for tables proves nothing
    // about it and front() needs this second one.
    if (!testing_support::waitFor([&] { return !tournaments.gridItems().empty(); }, 10'000))
        return fail(QStringLiteral("the lobby lists no tournament"));
    const auto tournamentsBoxes = [&] {
        shots.box(QStringLiteral("header"), lobby.header()->title());
        shots.box(QStringLiteral("row0"), tournaments.gridItems().front()->view());
    };
    app.settle(1200);
    if (!shots.take(QStringLiteral("tournaments"), tournamentsBoxes))
        return fail(QStringLiteral("no tournaments shot"));
    if (QString problem = flow.openTournament(401); !problem.isEmpty()) return fail(problem);
    bura::tournament::TournamentView& tournament = *e2e::BuraLobbyFlow::tournament();
    const auto tournamentBoxes = [&] {
        shots.box(QStringLiteral("header"), tournament.header()->title());
        shots.box(QStringLiteral("register"), tournament.button()->face());
        shots.box(QStringLiteral("panel"), tournament.details());
        shots.box(QStringLiteral("status"), tournament.details()->status());
        // Caption and value are probed on two different rows, the caption on RegStart and the
        // value on BuyIn, so the two boxes are not a pair.
        shots.box(QStringLiteral("caption"),
                  tournament.details()->row(bura::tournament::TournamentInfo::RegStart).caption());
        shots.box(QStringLiteral("value"),
                  tournament.details()->row(bura::tournament::TournamentInfo::BuyIn).value());
    };
    app.settle(1200);
    if (!shots.take(QStringLiteral("tournament"), tournamentBoxes))
        return fail(QStringLiteral("no tournament shot"));
    // Reached only when all four shots succeeded, so this line and exit code 0 go together.
    std::cout << "shots taken in " << dir.toStdString() << std::endl;
    return 0;
}
