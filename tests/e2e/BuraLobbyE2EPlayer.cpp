// One app process of the card game's two-player lobby test: the launcher with the "Bura" module
// and its real screens, its own app-storage folder, against sandbox servers that another process
// runs, driven only by pointer events on its stage. Both reach the lobby from the icon through
// the sandbox's open table. The role picks the script:
//   owner:  creates a table on the create-table form, accepts the joiner by name in the wait
//           list, plays the match to its end and goes back to the lobby.
//   joiner: waits for the owner's table in the open tables' list, taps its play button, plays
//           the match to its end and goes back to the lobby.
// Usage: bura_lobby_e2e_player --role R --content URL --ca FILE --storage DIR --user NAME --key KEY
//        --rival NAME
// Prints one line per step and DONE when its script ran to the end; then stays in the lobby until
// its standard input closes (the test lets both players go once both are done) and exits 0.
#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

#include "games/bura/entry/Bura.h"
#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/view/ScreenBuilder.h"
#include "support/AppHarness.h"
#include "support/BuraLobbyFlow.h"
#include "support/WaitFor.h"

namespace {

using e2e::BuraLobbyFlow;
using testing_support::waitFor;

void say(const QString& line) {
    static QTextStream out(stdout);
    out << line << Qt::endl;
}

// Each step's error, or an empty text; the first error ends the script.
QString run(const QCommandLineParser& args, e2e::AppHarness& app) {
    QString error;
    if (!app.startLauncherAgainst(QStringLiteral("Bura"), &bura::Bura::create, args.value("content"),
                                  args.value("ca"), args.value("storage"), args.value("user"),
                                  args.value("key"), QSize(1280, 720), &error))
        return error;
    BuraLobbyFlow flow(app);
    if (!(error = flow.openLobby()).isEmpty()) return error;
    const QString role = args.value("role");
    const QString rival = args.value("rival");
    say(role + QStringLiteral(": in the lobby"));
    if (role == QLatin1String("owner")) {
        if (!(error = flow.openCreateForm()).isEmpty()) return error;
        if (!(error = flow.createTable()).isEmpty()) return error;
        say(QStringLiteral("owner: at the created table, waiting for ") + rival);
        if (!(error = flow.acceptFirstAsker(rival, 40'000)).isEmpty()) return error;
        say(QStringLiteral("owner: accepted ") + rival);
    } else if (role == QLatin1String("joiner")) {
        if (!(error = flow.joinTableOf(rival, 40'000)).isEmpty()) return error;
        say(QStringLiteral("joiner: at the table of ") + rival);
    } else {
        return QStringLiteral("no such role: ") + role;
    }
    if (!(error = flow.playUntil([] { return BuraLobbyFlow::matchOver(); }, 45'000)).isEmpty()) return error;
    say(role + QStringLiteral(": the match is over"));
    if (!(error = flow.backToLobby()).isEmpty()) return error;
    if (!waitFor([] { return !BuraLobbyFlow::lobby()->lobby()->tablesGrid()->gridItems().empty(); }, 10'000))
        return QStringLiteral("the lobby lists no table after the match");
    say(role + QStringLiteral(": back in the lobby"));
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    for (const char* name : {"role", "content", "ca", "storage", "user", "key", "rival"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    parser.process(application);
    bura::ScreenBuilder::install();
    int code = 0;
    {
        e2e::AppHarness app;
        const QString error = run(parser, app);
        say(error.isEmpty() ? QStringLiteral("DONE") : QStringLiteral("FAILED: ") + error);
        code = error.isEmpty() ? 0 : 1;
        if (error.isEmpty()) {
            QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
            bool closed = false;
            QObject::connect(&input, &QSocketNotifier::activated, [&] {
                char buffer[256];
                if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) closed = true;
            });
            waitFor([&] { return closed; }, 60'000);
        }
        app.stop();
    }
    return code;
}
