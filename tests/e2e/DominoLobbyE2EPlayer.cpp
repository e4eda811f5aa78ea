// One app process of the two-player domino lobby test: the launcher with the domino lobby and
// table modules as the app wires them, its own app-storage folder, against sandbox servers that
// another process runs, driven only by pointer events on its stage. The role picks the script:
//   owner:  opens the lobby, makes a table on the create-table form, says yes to the joiner's
//           request, plays the match to its end and goes back to the lobby, whose list comes again.
//   joiner: opens the lobby, waits for the owner's table in the list, taps its play button, plays
//           the match to its end and goes back to the lobby.
// Usage: domlobby_e2e_player --role R --content URL --ca FILE --storage DIR --user NAME --key KEY
//        --owner NAME
// Prints one line per step and DONE when its script ran to the end; then stays in the lobby until
// its standard input closes (the test waits for the server's word of both lobbies' return) and
// exits 0.
#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/view/UserSettingsMediator.h"
#include "games/domino_game/view/ViewOfRightField.h"
#include "games/domino_game/view/popup/ButtonsPopup.h"
#include "games/domino_lobby/view/CreateTable.h"
#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/LobbyView.h"
#include "games/domino_lobby/view/TablesGrid.h"
#include "games/domino_lobby/view/TablesGridItem.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/DominoLobbyHarness.h"
#include "support/DominoTableDriver.h"

namespace {

using testing_support::waitFor;

void say(const QString& line) {
    static QTextStream out(stdout);
    out << line << Qt::endl;
}

class Player {
public:
    explicit Player(const QString& role) : m_role(role) {}

    e2e::DominoLobbyHarness app;
    e2e::DominoTableDriver driver{app};

    domlobby::LobbyView* lobby() const { return app.lobby(); }

    bool fail(const QString& why) {
        say(QStringLiteral("FAILED: %1: %2").arg(m_role, why));
        return false;
    }

    bool owner() {
        app.click(*lobby()->lobby()->createTableButton());
        if (!waitFor([this] { return lobby() && lobby()->createTable()->viewActive(); }, 5'000))
            return fail(QStringLiteral("the create-table form did not open"));
        app.settle(300);
        app.click(*lobby()->createTable()->createButton());
        if (!waitFor([this] { return driver.onTable(); }, 20'000)) return fail(QStringLiteral("no table opened"));
        say(QStringLiteral("owner: at the table, waiting for the joiner"));
        return playAndReturn();
    }

    bool joiner(const QString& owner) {
        domlobby::TablesGridItem* row = nullptr;
        const auto find = [&] {
            row = nullptr;
            if (!lobby()) return false;
            for (const auto& item : lobby()->lobby()->tablesGrid()->gridItems())
                if (auto& each = static_cast<domlobby::TablesGridItem&>(*item);
                    each.user() && each.user()->text() == owner && each.playBtn() && each.playBtn()->stage())
                    row = &each;
            return row != nullptr;
        };
        if (!waitFor(find, 30'000)) return fail(QStringLiteral("the owner's table never showed in the list"));
        app.settle(500);  // the rows' slide
        if (!find()) return fail(QStringLiteral("the owner's table left the list"));
        say(QStringLiteral("joiner: joins table %1").arg(row->tableID()));
        app.click(*row->playBtn());
        if (!waitFor([this] { return driver.onTable(); }, 20'000)) return fail(QStringLiteral("no table opened"));
        return playAndReturn();
    }

private:
    // Plays through the pointer, yes to every question, until the one after the match; no to it
    // (or, when the other side said no first, the table's lobby button), then the table's lobby
    // button if the table stays, and the lobby's list again.
    bool playAndReturn() {
        const bool over = waitFor(
            [&] {
                if (dom::ButtonsPopup* q = driver.question()) {
                    if (q == driver.flow()->gameOverPopup()) return true;
                    app.click(*q->confirmButton);
                    return false;
                }
                if (!driver.problems.isEmpty()) return true;
                if (!driver.onTable()) return lobby() != nullptr;
                // The other side said no first: the table tells so and closes later by itself.
                if (const auto m = driver.model(); m && m->gameOver()) return true;
                if (driver.ownTurn() && driver.playOneStep()) app.settle(60);
                return false;
            },
            50'000);
        if (!driver.problems.isEmpty()) return fail(driver.problems.join(QStringLiteral("; ")));
        if (!over) return fail(QStringLiteral("the match did not end (%1 own steps)").arg(driver.steps));
        say(QStringLiteral("%1: the match ended after %2 own steps (%3 drags, %4 draws)")
                .arg(m_role)
                .arg(driver.steps)
                .arg(driver.drags)
                .arg(driver.draws));
        if (!lobby() && driver.question())
            app.click(*driver.question()->cancelButton);
        else if (!lobby() && driver.onTable())
            app.click(*driver.flow()->rightField()->lobbyButton());
        if (!waitFor([this] { return lobby() != nullptr; }, 3'000) && driver.onTable())
            app.click(*driver.flow()->rightField()->lobbyButton());
        if (!waitFor([this] { return lobby() && !lobby()->lobby()->tablesGrid()->gridItems().empty(); }, 20'000))
            return fail(QStringLiteral("the lobby's list did not come again"));
        say(QStringLiteral("%1: back in the lobby").arg(m_role));
        return true;
    }

    QString m_role;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    for (const char* name : {"role", "content", "ca", "storage", "user", "key", "owner"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    parser.process(application);
    const QString role = parser.value("role");
    Player player(role);
    QString error;
    if (!player.app.startAgainst(parser.value("content"), parser.value("ca"), parser.value("storage"),
                                 parser.value("user"), parser.value("key"), QSize(1280, 720), &error)) {
        say(QStringLiteral("FAILED: ") + error);
        return 1;
    }
    if (const QString problem = player.app.openLobby(); !problem.isEmpty()) {
        say(QStringLiteral("FAILED: ") + problem);
        return 1;
    }
    say(role + QStringLiteral(": in the lobby"));
    bool done = false;
    if (role == QLatin1String("owner")) done = player.owner();
    if (role == QLatin1String("joiner")) done = player.joiner(parser.value("owner"));
    say(done ? QStringLiteral("DONE") : QStringLiteral("FAILED"));
    if (done) {
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        bool closed = false;
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) closed = true;
        });
        waitFor([&] { return closed; }, 60'000);
    }
    player.app.stop();
    return done ? 0 : 1;
}
