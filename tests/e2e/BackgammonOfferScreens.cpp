// Shows the app with the backgammon table in a window (under Xvfb in the screenshot check) and
// takes the screen at three moments, driven through the pointer against the sandbox servers:
// the sandbox opponent's double offer, the create-table form after a match, and the owner's wait
// list with two join offers. Beside each PNG it writes the screen boxes of the parts to probe,
// one "name x y width height" a line. Usage:
//   bg_offer_screens --locale ka_GE|en_US|ru_RU --size 1280x720 --out DIR
#include <QApplication>

#include <iostream>

#include "TableClient.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/view/popups/PopupOfCreateTable.h"
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"
#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"
#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"
#include "games/backgammon_game/view/waitlist/grid/GridHeader.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfAnswer.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfUser.h"
#include "kit/CreateTableForm.h"
#include "kit/RadioController.h"
#include "kit/ViewOfPopupBackground.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "platform/display/MovieClip.h"
#include "platform/display/StageView.h"
#include "platform/display/TextField.h"
#include "support/BackgammonTableHarness.h"
#include "support/ScreenShots.h"
#include "support/ScreenToolOptions.h"
#include "support/TableOffersFlow.h"
#include "support/WaitFor.h"

namespace {

using testing_support::waitFor;
// Each failure is one "FAIL:" line on stderr and exit code 1.
const auto fail = &e2e::failScreenTool;

}  // namespace

// Drives one app session through three scenes, each starting from the state the one before it
// left. The double is accepted first, because the surrender after it gives up the game at the
// doubled cube; that surrender ends the single game and leads to the create form, and the table
// made with the form is the one whose wait list is shown last. Each scene settles, then takes its
// shot with a lambda that names the boxes. A step that fails returns through fail at once, so no
// later shot is tried.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    e2e::ScreenToolOptions tool;
    QString error;
    if (!e2e::ScreenToolOptions::read(application, &tool, &error)) return fail(error);
    const QSize size = tool.size;
    const QString dir = tool.dir;

    // A single game with doubling and beaver, whose opponent doubles at once.
    testing_support::SandboxGameServer::Options options;
    // The opponent answers after a short pause while the clocks are set high, so that no turn runs
    // out during the settles and shots below.
    options.opponentPauseMs = 20;
    options.actionTime = 600;
    options.timeBank = 600;
    options.backgammonOpponentDoubles = true;
    sandbox::backgammon::TableSettings table;
    table.id = QStringLiteral("105");
    table.rules = QStringLiteral("D|B|");
    // The table carries clock values of its own, so both are copied from the options to keep them
    // equal.
    table.actionTime = options.actionTime;
    table.timeBank = options.timeBank;
    options.extraBackgammonTables.push_back(table);

    // Declared before window, shots and flow, which are built on it: locals are destroyed in
    // reverse order, so the harness outlives them.
    e2e::BackgammonTableHarness app;
    // The app starts only once the server is up, and whichever of the two fails leaves its reason
    // in error.
    if (!app.startGameServer(options, &error) || !app.startApp(table.id, QStringLiteral("1"), size, &error))
        return fail(error);
    platform::StageView window(app.stage());
    window.setWindowTitle(QStringLiteral("Games"));
    window.move(0, 0);
    window.resize(size);
    window.show();
    e2e::ScreenShots shots(app.stage(), window, dir);
    e2e::TableOffersFlow flow(app);

    app.settle(500);
    // The language is picked before the table opens, so all three shots are taken in it.
    app.pickLanguage(tool.locale);
    app.settle(1500);
    app.tapTableIcon();
    if (!waitFor([&] { return app.onTable(); }, 30'000))
        return fail(QStringLiteral("the table did not open"));

    bg::PopupOfDoubleOffer* offer = nullptr;
    // The flow steps return an empty string on success and the problem's text otherwise; on
    // success offer points to the open popup.
    if (QString problem = flow.waitForTheDouble(&offer); !problem.isEmpty()) return fail(problem);
    // Reads the boxes through the offer pointer, so it is for use only while the popup is open,
    // before the click on Accept.
    const auto doubleOfferBoxes = [&] {
        shots.box(QStringLiteral("popup"), offer);
        shots.box(QStringLiteral("title"), offer->titleLabel());
        shots.box(QStringLiteral("message"), offer->messageLabel());
        shots.box(QStringLiteral("accept"), offer->acceptButton());
        shots.box(QStringLiteral("decline"), offer->declineButton());
        shots.box(QStringLiteral("double"), offer->doubleButton());
    };
    app.settle(1200);
    if (!shots.take(QStringLiteral("double-offer"), doubleOfferBoxes))
        return fail(QStringLiteral("no double-offer shot"));
    app.click(*offer->acceptButton());
    // The server's log confirms the click: the cube has gone from 1 to 2.
    if (!flow.logged(QStringLiteral("user=player1 accepted cube=2")))
        return fail(QStringLiteral("the double was not taken"));

    // The 2 is the cube's value after the accept; a game without a double is given up at 1.
    if (QString problem = flow.surrenderAtTheNextRoll(2, false); !problem.isEmpty()) return fail(problem);
    bg::PopupOfCreateTable* form = nullptr;
    if (QString problem = flow.openTheCreateForm(&form); !problem.isEmpty()) return fail(problem);
    const auto createFormBoxes = [&] {
        shots.box(QStringLiteral("popup"), form->frame());
        shots.box(QStringLiteral("kind"), form->form()->kind());
        shots.box(QStringLiteral("variant"), form->form()->variant());
        shots.box(QStringLiteral("stake"), form->form()->stake());
        shots.box(QStringLiteral("limit"), form->form()->limit());
        shots.box(QStringLiteral("time"), form->form()->timeType());
        shots.box(QStringLiteral("create"), form->createButton());
        shots.box(QStringLiteral("close"), form->closeButton());
    };
    app.settle(1200);
    // The form is shot before createTable below submits it.
    if (!shots.take(QStringLiteral("create-form"), createFormBoxes))
        return fail(QStringLiteral("no create-form shot"));

    QString created;
    // The empty pick leaves the form's preset choices as they are. The new table's id comes back
    // in created, which the second player needs to join.
    if (QString problem = flow.createTable(*form, {}, &created); !problem.isEmpty()) return fail(problem);
    // Waiting for this offer before the second player joins fixes the row order. The newest offer
    // goes on top, so row 0 is player2 and row 1 is sandbox.
    if (!waitFor([&] { return flow.rowOf(QStringLiteral("sandbox")) != nullptr; }, 10'000))
        return fail(QStringLiteral("no join offer of the sandbox opponent"));
    sandbox_test::TableClient second;
    // Login is tried only on an open connection, and 0 is its success code.
    if (!second.connect(app.games().backgammonPort()) ||
        second.login(QStringLiteral("player2"), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")) != 0)
        return fail(QStringLiteral("the second player could not log in"));
    // Message 6 is the request to join a table, sent here by a plain client without a screen of
    // its own.
    second.send(6, link::Json{{"TableId", created.toStdString()}, {"IsReCreateTable", false}});
    // The list is checked first, so the grid is asked for its count only while it is shown.
    if (!waitFor([&] { return flow.waitListShown() && flow.grid().offerAmount() == 2; }, 10'000))
        return fail(QStringLiteral("the wait list does not show two offers"));
    const auto waitListBoxes = [&] {
        shots.box(QStringLiteral("popup"), app.popups()->waitList());
        shots.box(QStringLiteral("header"), flow.grid().header());
        for (int row = 0; row < 2; ++row) {
            // Both rows exist here, since the wait above ended with exactly two offers. The prefix
            // gives names such as "row0.user" and "row1.no".
            bg::GridCell& cell = *flow.grid().rows().at(row);
            const QString prefix = QStringLiteral("row%1.").arg(row);
            // The skin index is the column: 0 holds the user's name, 6 the accepting answer and 7
            // the declining one.
            shots.box(prefix + QStringLiteral("user"), dynamic_cast<bg::SkinOfUser*>(cell.skin(0))->label());
            shots.box(prefix + QStringLiteral("yes"),
                      dynamic_cast<bg::SkinOfAnswer*>(cell.skin(6))->button());
            shots.box(prefix + QStringLiteral("no"), dynamic_cast<bg::SkinOfAnswer*>(cell.skin(7))->button());
        }
    };
    app.settle(1200);
    if (!shots.take(QStringLiteral("wait-list"), waitListBoxes))
        return fail(QStringLiteral("no wait-list shot"));
    std::cout << "shots taken in " << dir.toStdString() << std::endl;
    return 0;
}
