// One app process of the two-player lobby test: the launcher with the backgammon lobby and
// table modules as the app wires them, its own app-storage folder, against sandbox servers that
// another process runs, driven only by pointer events on its stage. The role picks the script:
//   owner:      taps the lobby's icon, makes a table on the create-table tab, accepts the first
//               offer in the table's wait list, plays the game to its end and goes back to the
//               lobby, whose list comes again.
//   joiner:     taps the lobby's icon, waits for the owner's table in the games tab, taps its play
//               button, plays the game to its end and goes back to the lobby.
//   tournament: taps the lobby's icon, opens the tournaments tab and a tournament's details,
//               registers, plays each tournament game the lobby opens until the tournament's
//               row shows it finished, and opens its details again for the places.
//   taken:      picks the first stake range, whose page lists a table in play too (--table), and
//               finds no row of that table among the rows it shows.
//   removed:    opens a tournament's details, says so, and once the server has removed the
//               tournament finds its row gone, taps Register on the details left open (refused),
//               and finds the games tab's rows again.
// Usage: bglobby_e2e_player --role R --content URL --ca FILE --storage DIR --user NAME --key KEY
//        [--tournament ID] [--table ID]
// Prints one line per step; exits 0 when its script ran to the end.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>
#include <memory>

#include "TablePointerPlayer.h"
#include "games/backgammon_game/entry/BackgammonGame.h"
#include "games/backgammon_lobby/entry/BackgammonLobby.h"
#include "games/backgammon_lobby/mediator/MediatorOfApplicationMob.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/CreateTableTab.h"
#include "games/backgammon_lobby/view/GameView.h"
#include "games/backgammon_lobby/view/GameViewGrids.h"
#include "games/backgammon_lobby/view/TournamentDetailsTab.h"
#include "games/backgammon_lobby/view/TournamentView.h"
#include "games/backgammon_lobby/view/TournamentViewGrids.h"
#include "kit/CreateTableForm.h"
#include "kit/RadioController.h"
#include "kit/RadioItemBase.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/OrangeButton.h"
#include "kit/datagrid/SkinOfUser.h"
#include "platform/display/MovieClip.h"
#include "launcher/AppFactory.h"
#include "launcher/Main.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "link/codec/JsonFields.h"
#include "platform/bus/Facade.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/net/QtHttpLoader.h"
#include "platform/storage/FileStorage.h"
#include "support/WaitFor.h"

namespace {

using testing_support::waitFor;

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

void say(const QString& line) {
    out() << line << Qt::endl;
}

template <class T>
T* findFirst(platform::DisplayObject* object) {
    if (!object || !object->visible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(object)) return found;
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (T* found = findFirst<T>(container->getChildAt(i))) return found;
    return nullptr;
}

class LobbyApp {
public:
    LobbyApp(const QCommandLineParser& args, platform::Stage& stage)
        : m_args(args), m_stage(stage), m_table(stage, 11), m_storage(args.value("storage")) {
        m_http.setTrustedCaFile(args.value("ca"));
        m_factory.registerCreator(QStringLiteral("BackgammonLobby"), &bglobby::BackgammonLobby::create);
        m_factory.registerCreator(QStringLiteral("BackgammonGame"), &bg::BackgammonGame::create);
        m_screen = std::make_unique<launcher::LauncherScreen>(stage);
        launcher::LauncherEnvironment environment;
        environment.storage = &m_storage;
        environment.http = &m_http;
        environment.factory = &m_factory;
        environment.serverDocumentUrl =
            QUrl(args.value("content") + QStringLiteral("/promotions/MOBILE_PROD/apps3.properties"));
        m_main = std::make_unique<launcher::Main>(*m_screen, environment);
        m_main->onInvoke({QStringLiteral("user=%1/session=%2").arg(args.value("user"), args.value("key"))});
    }

    e2e::TablePointerPlayer& table() { return m_table; }

    bool waitForIconPanel() {
        if (!waitFor([&] { return m_screen->mainView() && m_screen->mainView()->iconPanel().iconContainer().numChildren() > 0; },
                     30'000))
            return false;
        m_screen->mainView()->resize(static_cast<int>(m_stage.stageWidth()), static_cast<int>(m_stage.stageHeight()));
        e2e::TablePointerPlayer::settle(200);
        return true;
    }

    bglobby::MediatorOfApplicationMob* lobby() const {
        const auto mediator = platform::Facade::getInstance().retrieveMediator<bglobby::MediatorOfApplicationMob>(
            bglobby::MediatorOfApplicationMob::NAME);
        return mediator && mediator->portrait() && mediator->portrait()->stage() ? mediator.get() : nullptr;
    }
    kit::Grid* tableGrid() const {
        auto* screen = lobby();
        return screen && screen->gameView() ? screen->gameView()->grids()->grid() : nullptr;
    }
    kit::Grid* tournamentGrid() const {
        auto* screen = lobby();
        return screen && screen->tournamentView() ? screen->tournamentView()->grids()->grid() : nullptr;
    }

    // The lobby's icon is the panel's first.
    bool openLobby() {
        platform::DisplayObject& icon = *m_screen->mainView()->iconPanel().iconContainer().getChildAt(0);
        m_table.click(m_table.centreOf(icon));
        return waitForLobbyRows();
    }
    bool waitForLobbyRows(int timeoutMs = 30'000) {
        const bool shown = waitFor([&] { return tableGrid() && !tableGrid()->rows().empty(); }, timeoutMs);
        e2e::TablePointerPlayer::settle(700);  // the waiting popup's close and the rows' slide
        return shown;
    }

    // The first row of the games grid that the player's table fills, or null.
    kit::GridCell* rowOf(const QString& owner) const {
        kit::Grid* grid = tableGrid();
        if (!grid) return nullptr;
        for (const auto& row : grid->rows()) {
            const link::Json& player = link::JsonFields::member(link::JsonFields::member(row->record(), "Player1"), "Player");
            if (link::JsonFields::text(player, "UserName") == owner && row->stage()) return row.get();
        }
        return nullptr;
    }

    // --- Scripts
    bool owner() {
        auto* screen = lobby();
        say(QStringLiteral("owner: lobby with %1 rows").arg(tableGrid()->rows().size()));
        m_table.click(*screen->gameView()->createButton());
        if (!waitFor([&] { return screen->createTab() && screen->createTab()->stage() && !screen->isSliding(false); }, 10'000))
            return fail("the create-table tab did not open");
        e2e::TablePointerPlayer::settle(300);
        auto* tab = static_cast<bglobby::CreateTableTab*>(screen->createTab());
        // International: the variant radios' second item.
        const auto& variants = tab->form()->variant()->items();
        if (variants.size() > 1) m_table.click(*variants.at(1));
        e2e::TablePointerPlayer::settle(200);
        say(QStringLiteral("owner: creates a table of game type %1").arg(tab->form()->collect().gameType));
        m_table.click(*tab->createButton());
        if (!waitFor([&] { return m_table.onTable(); }, 30'000)) return fail("the created table did not open");
        say(QStringLiteral("owner: at the table, waiting for an offer"));
        if (!waitFor([&] { return m_table.acceptOfferOf(QStringLiteral("player2")); }, 120'000))
            return fail("no offer of player2 came");
        say(QStringLiteral("owner: accepted the offer"));
        return playAndReturn(QStringLiteral("owner"));
    }

    bool joiner() {
        kit::GridCell* row = nullptr;
        if (!waitFor([&] { return (row = rowOf(QStringLiteral("player1"))) != nullptr; }, 120'000))
            return fail("the owner's table never showed in the games tab");
        e2e::TablePointerPlayer::settle(500);
        row = rowOf(QStringLiteral("player1"));
        platform::DisplayObject* target = nullptr;
        for (const auto& skin : row->skins())
            if (auto* user = dynamic_cast<kit::SkinOfUser*>(skin.get()); user && user->playButton() && user->playButton()->stage())
                target = user->playButton();
        if (!target) return fail("the table's row has no play button");
        say(QStringLiteral("joiner: joins table %1").arg(row->tableId()));
        m_table.click(m_table.centreOf(*target));
        if (!waitFor([&] { return m_table.onTable(); }, 30'000)) return fail("the joined table did not open");
        return playAndReturn(QStringLiteral("joiner"));
    }

    bool taken(const QString& inPlay) {
        auto* screen = lobby();
        kit::RadioController* radios = screen->gameView()->stakeRadios();
        if (!radios || radios->items().size() < 2) return fail("the games tab has no stake ranges");
        m_table.click(m_table.centreOf(*radios->items().at(1)));
        // The range's page comes; the table in play is on it but not in the grid.
        if (!waitFor([&] { return rowOf(QStringLiteral("sandbox")) != nullptr; }, 30'000))
            return fail("the stake range's page showed no table");
        e2e::TablePointerPlayer::settle(1500);  // later pages of a thin one
        int shown = 0;
        for (const auto& row : tableGrid()->rows())
            if (row->tableId() == inPlay) ++shown;
        say(QStringLiteral("taken: %1 rows, %2 of table %3 in play").arg(tableGrid()->rows().size()).arg(shown).arg(inPlay));
        if (shown != 0) return fail("a table whose second seat is taken shows in the list");
        return true;
    }

    bool removed(int tournamentId) {
        bglobby::TournamentDetailsTab* details = openDetails(tournamentId);
        if (!details) return false;
        if (!waitFor([&] { return details->registrationButton()->visible(); }, 10'000))
            return fail("the tournament's details show no registration button");
        say(QStringLiteral("removed: details open"));
        auto held = [&] {
            for (const auto& each : tournamentGrid()->rows())
                if (each->tableId() == QString::number(tournamentId)) return true;
            return false;
        };
        if (!waitFor([&] { return !held(); }, 60'000)) return fail("the removed tournament's row stayed");
        say(QStringLiteral("removed: the row went"));
        e2e::TablePointerPlayer::settle(300);
        if (details->stage() && details->registrationButton()->visible() && details->registrationButton()->stage())
            m_table.click(*details->registrationButton());
        e2e::TablePointerPlayer::settle(1000);
        say(QStringLiteral("removed: details %1").arg(details->stage() ? QStringLiteral("still open") : QStringLiteral("closed")));
        return true;
    }

    bool tournament(int tournamentId) {
        bglobby::TournamentDetailsTab* details = openDetails(tournamentId);
        if (!details) return false;
        if (!waitFor([&] { return details->registrationButton()->visible(); }, 10'000))
            return fail("the tournament's details show no registration button");
        e2e::TablePointerPlayer::settle(300);
        m_table.click(*details->registrationButton());
        say(QStringLiteral("tournament: registered on %1").arg(tournamentId));
        int games = 0;
        for (;;) {
            // The lobby opens the next game, or its row tells that the tournament is over.
            if (!waitFor([&] { return m_table.onTable() || tournamentState(tournamentId) == QLatin1String("Finished"); },
                         60'000))
                return fail("neither a tournament game nor the tournament's end came");
            if (!m_table.onTable()) break;
            ++games;
            say(QStringLiteral("tournament: game %1 opened").arg(games));
            // The next game may open before the lobby has its lists again.
            if (!playAndReturn(QStringLiteral("tournament"), false)) return false;
        }
        if (games == 0) return fail("no tournament game opened");
        say(QStringLiteral("tournament: the list shows it finished after %1 own games").arg(games));
        details = openDetails(tournamentId);
        if (!details) return false;
        int place = 0;
        const QString me = m_args.value("user");
        if (!waitFor(
                [&] {
                    for (const link::Json& entry : details->players())
                        if (link::JsonFields::text(link::JsonFields::member(entry, "Player"), "UserName") == me)
                            place = link::JsonFields::integer(link::JsonFields::member(entry, "Place"));
                    return place > 0;
                },
                10'000))
            return fail("the finished tournament's details show no place of the player");
        say(QStringLiteral("tournament: results seen, %1 placed %2 of %3").arg(me).arg(place).arg(details->players().size()));
        return true;
    }

private:
    // The tournament's row in the tournaments tab (the tab picked on the switch when the games
    // tab shows), or null while the list lacks it.
    kit::GridCell* tournamentRow(int tournamentId) {
        auto* screen = lobby();
        if (!screen) return nullptr;
        if (!tournamentGrid() || !tournamentGrid()->stage() || !screen->tournamentView()->visible()) {
            const auto& items = screen->tabSwitch()->items();
            if (items.size() < 2 || screen->isSliding(true) || screen->isSliding(false)) return nullptr;
            m_table.click(m_table.centreOf(*items.at(1)));
            e2e::TablePointerPlayer::settle(300);
            return nullptr;
        }
        for (const auto& each : tournamentGrid()->rows())
            if (each->tableId() == QString::number(tournamentId) && each->stage()) return each.get();
        return nullptr;
    }
    QString tournamentState(int tournamentId) {
        kit::GridCell* row = tournamentRow(tournamentId);
        return row ? link::JsonFields::text(link::JsonFields::member(row->record(), "ALLDATA"), "State") : QString();
    }

    // A double tap on the tournament's row, and its details tab once it stands.
    bglobby::TournamentDetailsTab* openDetails(int tournamentId) {
        kit::GridCell* row = nullptr;
        if (!waitFor([&] { return (row = tournamentRow(tournamentId)) != nullptr; }, 20'000)) {
            fail("the tournament is not in the tournaments tab");
            return nullptr;
        }
        e2e::TablePointerPlayer::settle(500);
        row = tournamentRow(tournamentId);
        if (!row) return nullptr;
        const QPointF at = m_table.centreOf(*row);
        m_table.click(at);
        m_table.click(at);
        auto* screen = lobby();
        bglobby::TournamentDetailsTab* details = nullptr;
        if (!waitFor([&] { return (details = screen->detailsTab()) && details->stage() && !screen->isSliding(true); },
                     20'000)) {
            fail("the tournament's details did not open");
            return nullptr;
        }
        return details;
    }

    bool playAndReturn(const QString& who, bool listAgain = true) {
        QElapsedTimer limit;
        limit.start();
        QElapsedTimer report;
        report.start();
        while (!m_table.resultsShown() && m_table.onTable() && limit.elapsed() < 120'000) {
            if (!m_table.step()) e2e::TablePointerPlayer::settle(40);
            if (report.elapsed() > 20'000) {
                say(QStringLiteral("%1: %2").arg(who, m_table.describe()));
                report.restart();
            }
        }
        if (!m_table.resultsShown() && m_table.onTable()) return fail(who + QStringLiteral(": the game did not end"));
        say(QStringLiteral("%1: the game ended after %2 own turns (%3 drags, %4 clicks)")
                .arg(who)
                .arg(m_table.ownTurns())
                .arg(m_table.drags())
                .arg(m_table.clicks()));
        // Tapped again while the results stay up (a tap during their fade-in goes nowhere).
        if (!waitFor(
                [&] {
                    m_table.closeResults();
                    return !m_table.onTable() && lobby();
                },
                30'000))
            return fail(who + QStringLiteral(": the lobby did not come back"));
        if (!listAgain) return true;
        if (!waitForLobbyRows()) return fail(who + QStringLiteral(": the lobby's list did not come again"));
        say(QStringLiteral("%1: back in the lobby with %2 rows").arg(who).arg(tableGrid()->rows().size()));
        return true;
    }

    bool fail(const QString& why) {
        say(QStringLiteral("FAILED: ") + why);
        return false;
    }

    const QCommandLineParser& m_args;
    platform::Stage& m_stage;
    e2e::TablePointerPlayer m_table;
    platform::FileStorage m_storage;
    platform::QtHttpLoader m_http;
    launcher::AppFactory m_factory;
    std::unique_ptr<launcher::LauncherScreen> m_screen;
    std::unique_ptr<launcher::Main> m_main;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    for (const char* name : {"role", "content", "ca", "storage", "user", "key", "tournament", "table"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    parser.process(app);
    auto stage = std::make_shared<platform::Stage>(1280, 720);
    LobbyApp lobby(parser, *stage);
    if (!lobby.waitForIconPanel()) {
        say(QStringLiteral("FAILED: the icon panel did not come up"));
        return 1;
    }
    if (!lobby.openLobby()) {
        say(QStringLiteral("FAILED: the lobby showed no tables"));
        return 1;
    }
    const QString role = parser.value("role");
    bool done = false;
    if (role == QLatin1String("owner")) done = lobby.owner();
    if (role == QLatin1String("joiner")) done = lobby.joiner();
    if (role == QLatin1String("tournament")) done = lobby.tournament(parser.value("tournament").toInt());
    if (role == QLatin1String("taken")) done = lobby.taken(parser.value("table"));
    if (role == QLatin1String("removed")) done = lobby.removed(parser.value("tournament").toInt());
    say(done ? QStringLiteral("DONE") : QStringLiteral("FAILED"));
    return done ? 0 : 1;
}
