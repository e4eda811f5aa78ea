// Shows the app with the domino lobby in a window (under Xvfb in the screenshot check) and takes
// the screen at three moments, driven through the pointer against the sandbox servers: the
// tables tab with the open tables, the tournaments list, a tournament's details, and the
// create-table form. Beside each
// PNG it writes the screen boxes of the parts to probe, one "name x y width height" a line.
// Usage: domlobby_screens --locale ka_GE|en_US|ru_RU --size 1280x720 --out DIR
#include <QApplication>

#include <iostream>

#include "games/domino_lobby/view/CreateTable.h"
#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/LobbyView.h"
#include "games/domino_lobby/view/TablesGrid.h"
#include "games/domino_lobby/view/TablesGridItem.h"
#include "games/domino_lobby/view/TournamentDetails.h"
#include "games/domino_lobby/view/TournamentDetailsTab.h"
#include "games/domino_lobby/view/Tournaments.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/OrangeButton.h"
#include "kit/datagrid/SkinOfTournamentDetailsInfo.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/LobbyTextField.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/StageView.h"
#include "platform/display/TextField.h"
#include "support/DominoLobbyHarness.h"
#include "support/ScreenShots.h"
#include "support/ScreenToolOptions.h"
#include "support/WaitFor.h"

namespace {

using testing_support::waitFor;
// Each failure is one "FAIL:" line on stderr and exit code 1.
const auto fail = &e2e::failScreenTool;

}  // namespace

// Each stage works from the screen the stage before it left, so the shots cannot be reordered
// without also changing the taps between them. The first stage that fails ends the run through
// fail, and later shots are then not taken.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    e2e::ScreenToolOptions tool;
    QString error;
    if (!e2e::ScreenToolOptions::read(application, &tool, &error)) return fail(error);
    const QSize size = tool.size;
    const QString dir = tool.dir;

    // Declared before the window and the shots, which are both built on this harness's stage, so
    // it is destroyed after them.
    e2e::DominoLobbyHarness app;
    if (!app.start({}, size, &error)) return fail(error);
    platform::StageView window(app.stage());
    window.setWindowTitle(QStringLiteral("Games"));
    window.move(0, 0);
    window.resize(size);
    window.show();
    e2e::ScreenShots shots(app.stage(), window, dir);

    // The flag is tapped before the lobby is opened, so the lobby comes up with the language
    // already chosen. The pauses leave time for the launcher to react before the next tap.
    app.settle(500);
    app.pickLanguage(tool.locale);
    app.settle(1500);
    if (QString problem = app.openLobby(); !problem.isEmpty()) return fail(problem);
    domlobby::LobbyView& lobby = *app.lobby();
    domlobby::TablesGrid& tables = *lobby.lobby()->tablesGrid();
    // At least one row must exist before the boxes are read, because the lambda below takes the
    // front of this list and an empty one has no front.
    if (!waitFor([&] { return !tables.gridItems().empty(); }, 10'000))
        return fail(QStringLiteral("no open table listed"));
    // The back button's fade and the rows' scroll end before each shot.
    app.settle(1200);
    const auto tablesBoxes = [&] {
        shots.box(QStringLiteral("header"), lobby.header());
        shots.box(QStringLiteral("modes"), lobby.modeTabs());
        shots.box(QStringLiteral("create"), lobby.lobby()->createTableButton());
        shots.box(QStringLiteral("create.text"), lobby.lobby()->createTableButton()->label());
        shots.box(QStringLiteral("limits"), lobby.lobby()->limitTabs());
        // The cast is unchecked: it relies on this grid holding TablesGridItem rows.
        auto& row = static_cast<domlobby::TablesGridItem&>(*tables.gridItems().front());
        shots.box(QStringLiteral("row0"), row.view());
        shots.box(QStringLiteral("row0.play"), row.playBtn());
        shots.box(QStringLiteral("row0.arrow"), row.playBtn()->getChildByName(QStringLiteral("arrow")));
    };
    if (!shots.take(QStringLiteral("tables"), tablesBoxes)) return fail(QStringLiteral("no tables shot"));

    // Tab 1 leads to the tournaments and tab 0 back to the tables, which the last stage uses.
    app.click(*lobby.modeTabs()->getTab(1));
    kit::Grid& tournaments = *lobby.tournaments()->grid();
    // -1 stands for "not found". The wait's own result is not used, since position tells the same:
    // the tournament in the third row gives 2, and a list without it leaves -1 after ten seconds.
    int position = -1;
    waitFor(
        [&] {
            // Each poll scans the rows again, because they can arrive after the tab is tapped. The
            // scan does not stop at a match, so the last matching row would win.
            for (int i = 0; i < tournaments.offerAmount(); ++i)
                if (tournaments.row(i)->tableId() == QStringLiteral("301")) position = i;
            return position >= 0;
        },
        10'000);
    if (position < 0) return fail(QStringLiteral("the tournament is not listed"));
    app.settle(1200);
    // The list's cards with their states ("Registration open" among them).
    if (!shots.take(QStringLiteral("tournaments"),
                    [&] { shots.box(QStringLiteral("row"), tournaments.row(position)->hitArea()); }))
        return fail(QStringLiteral("no tournaments shot"));
    // Both taps look the row up by its index and measure its centre again, so the second does not
    // rely on an object the first may have replaced.
    app.click(*tournaments.row(position)->hitArea());
    app.click(*tournaments.row(position)->hitArea());
    domlobby::TournamentDetailsTab& details = *lobby.tourDetails()->tab();
    // An active view alone is not enough, as its facts may still be filling in. The count must be
    // exactly 13: with 12 rows the wait goes on.
    if (!waitFor(
            [&] { return lobby.tourDetails()->viewActive() && details.factsGrid()->offerAmount() == 13; },
            10'000))
        return fail(QStringLiteral("the tournament's details did not open"));
    app.settle(1200);
    const auto detailsBoxes = [&] {
        shots.box(QStringLiteral("register"), details.registerButton());
        shots.box(QStringLiteral("register.text"), details.registerButton()->label());
        const auto& items = details.strip()->items();
        // The boxes are numbered from zero in strip order: tab0.text, tab1.text and so on.
        for (std::size_t i = 0; i < items.size(); ++i)
            shots.box(QStringLiteral("tab%1.text").arg(i), static_cast<kit::RadioSkin2&>(*items[i]).label());
        // Three of the 13 facts are probed. The cell and its skins are tested before front() is
        // called, and a skin of another type gives a null info. The box call is still made then,
        // with a null part.
        for (int row = 0; row < 3; ++row) {
            kit::GridCell* cell = details.factsGrid()->row(row);
            auto* info = cell && !cell->skins().empty()
                             ? dynamic_cast<kit::SkinOfTournamentDetailsInfo*>(cell->skins().front().get())
                             : nullptr;
            shots.box(QStringLiteral("fact%1.caption").arg(row), info ? info->caption() : nullptr);
            shots.box(QStringLiteral("fact%1.value").arg(row), info ? info->value() : nullptr);
        }
    };
    if (!shots.take(QStringLiteral("details"), detailsBoxes)) return fail(QStringLiteral("no details shot"));

    // The way to the form leads back through the lobby page, and a tap sent while the button
    // ignores the mouse would be lost.
    if (!waitFor([&] { return lobby.header()->backButton()->mouseEnabled(); }, 10'000))
        return fail(QStringLiteral("the back button takes no taps"));
    app.click(*lobby.header()->backButton());
    // The create button belongs to the tables page, so that tab is selected again before it is
    // tapped.
    app.click(*lobby.modeTabs()->getTab(0));
    app.settle(300);
    app.click(*lobby.lobby()->createTableButton());
    domlobby::CreateTable& form = *lobby.createTable();
    if (!waitFor([&] { return form.viewActive(); }, 10'000))
        return fail(QStringLiteral("the create form did not open"));
    app.settle(1200);
    // The names create and create.text were used for the tables shot too. Here they mean the
    // form's own button, not the one that opened it.
    const auto formBoxes = [&] {
        shots.box(QStringLiteral("amount"), form.amount());
        shots.box(QStringLiteral("scores"), form.scores());
        shots.box(QStringLiteral("points"), form.points());
        shots.box(QStringLiteral("create"), form.createButton());
        shots.box(QStringLiteral("create.text"), form.createButton()->label());
    };
    if (!shots.take(QStringLiteral("create-form"), formBoxes))
        return fail(QStringLiteral("no create-form shot"));
    // Printed only after all four shots have succeeded.
    std::cout << "shots taken in " << dir.toStdString() << std::endl;
    return 0;
}
