// Shows the app with the card game in a window (under Xvfb in the screenshot check) and takes the
// screen at three places of its lobby, reached through the pointer against the sandbox servers:
// the open tables, the create-table form and a tournament's details. Beside each PNG it writes
// the screen boxes of the parts to probe, one "name x y width height" a line. Usage:
//   bura_lobby_screens --locale ka_GE|en_US|ru_RU --size 1280x720 --out DIR
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTextStream>

#include <functional>
#include <iostream>

#include "games/bura/entry/Bura.h"
#include "games/bura/lobbyview/CreateTable.h"
#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/lobbyview/TablesGrid.h"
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
#include "support/BuraLobbyFlow.h"

namespace {

class Shots {
public:
    Shots(e2e::AppHarness& app, platform::StageView& window, QString dir)
        : m_app(app), m_window(window), m_dir(std::move(dir)) {}

    void box(const QString& name, const platform::DisplayObject* object) {
        if (!object || !object->stage()) {
            m_boxes << QStringLiteral("%1 missing").arg(name);
            return;
        }
        const QRectF onStage = object->getBounds(&m_app.stage());
        const QRectF drawn = m_window.stageRect();
        const double scale = drawn.width() / m_app.stage().stageWidth();
        const QPoint origin = m_window.mapToGlobal(QPoint(0, 0));
        m_boxes << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(name)
                       .arg(qRound(origin.x() + drawn.x() + onStage.x() * scale))
                       .arg(qRound(origin.y() + drawn.y() + onStage.y() * scale))
                       .arg(qRound(onStage.width() * scale))
                       .arg(qRound(onStage.height() * scale));
    }
    // Lets fades end, then notes the parts' boxes and grabs the screen.
    bool take(const QString& name, const std::function<void()>& boxes) {
        m_app.settle(1200);
        boxes();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QFile probes(m_dir + QLatin1Char('/') + name + QStringLiteral(".probes"));
        const bool saved = screen.save(m_dir + QLatin1Char('/') + name + QStringLiteral(".png")) &&
                           probes.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (saved) QTextStream(&probes) << m_boxes.join(QLatin1Char('\n')) << '\n';
        m_boxes.clear();
        return saved;
    }

private:
    e2e::AppHarness& m_app;
    platform::StageView& m_window;
    QString m_dir;
    QStringList m_boxes;
};

int fail(const QString& what) {
    std::cerr << "FAIL: " << what.toStdString() << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption localeOption(QStringLiteral("locale"), QStringLiteral("ka_GE, en_US or ru_RU"),
                                          QStringLiteral("code"), QStringLiteral("ka_GE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("window size WxH"),
                                        QStringLiteral("size"), QStringLiteral("1280x720"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("folder for the shots"),
                                       QStringLiteral("dir"), QStringLiteral("."));
    parser.addOptions({localeOption, sizeOption, outOption});
    parser.process(application);
    const QStringList sizeParts = parser.value(sizeOption).split(QLatin1Char('x'));
    const QSize size(sizeParts.value(0).toInt(), sizeParts.value(1).toInt());
    if (size.width() < 200 || size.height() < 200) return fail(QStringLiteral("bad --size"));
    const QString dir = parser.value(outOption);
    QDir().mkpath(dir);

    bura::ScreenBuilder::install();
    testing_support::SandboxGameServer::Options options;
    options.opponentPauseMs = 20;
    e2e::AppHarness app;
    QString error;
    if (!app.startGameServer(options, &error) ||
        !app.startLauncher(QStringLiteral("Bura"), &bura::Bura::create, app.games().documentValues(), size,
                           &error))
        return fail(error);
    platform::StageView window(app.stage());
    window.setWindowTitle(QStringLiteral("Games"));
    window.move(0, 0);
    window.resize(size);
    window.show();
    Shots shots(app, window, dir);
    e2e::BuraLobbyFlow flow(app);
    app.settle(500);
    app.pickLanguage(parser.value(localeOption));
    app.settle(1500);

    if (QString problem = flow.openLobby(); !problem.isEmpty()) return fail(problem);
    bura::LobbyView& lobby = *e2e::BuraLobbyFlow::lobby();
    if (!testing_support::waitFor([&] { return !lobby.lobby()->tablesGrid()->gridItems().empty(); }, 10'000))
        return fail(QStringLiteral("the lobby lists no open table"));
    const auto tablesBoxes = [&] {
        shots.box(QStringLiteral("header"), lobby.header()->title());
        shots.box(QStringLiteral("modes"), lobby.lobby()->modeTabs());
        shots.box(QStringLiteral("create"), lobby.lobby()->createTableButton()->face());
        shots.box(QStringLiteral("row0"), lobby.lobby()->tablesGrid()->gridItems().front()->view());
    };
    if (!shots.take(QStringLiteral("tables"), tablesBoxes)) return fail(QStringLiteral("no tables shot"));

    if (QString problem = flow.openCreateForm(); !problem.isEmpty()) return fail(problem);
    const auto createBoxes = [&] {
        shots.box(QStringLiteral("header"), lobby.header()->title());
        shots.box(QStringLiteral("create"), lobby.createTable()->createButton()->face());
    };
    if (!shots.take(QStringLiteral("create-form"), createBoxes))
        return fail(QStringLiteral("no create-form shot"));
    app.click(*lobby.header()->backButton());
    app.settle(800);

    if (QString problem = flow.chooseMode(2); !problem.isEmpty()) return fail(problem);
    if (QString problem = flow.openTournament(401); !problem.isEmpty()) return fail(problem);
    bura::tournament::TournamentView& tournament = *e2e::BuraLobbyFlow::tournament();
    const auto tournamentBoxes = [&] {
        shots.box(QStringLiteral("header"), tournament.header()->title());
        shots.box(QStringLiteral("register"), tournament.button()->face());
        shots.box(QStringLiteral("panel"), tournament.details());
        shots.box(QStringLiteral("status"), tournament.details()->status());
        shots.box(QStringLiteral("caption"),
                  tournament.details()->row(bura::tournament::TournamentInfo::RegStart).caption());
        shots.box(QStringLiteral("value"),
                  tournament.details()->row(bura::tournament::TournamentInfo::BuyIn).value());
    };
    if (!shots.take(QStringLiteral("tournament"), tournamentBoxes))
        return fail(QStringLiteral("no tournament shot"));
    std::cout << "shots taken in " << dir.toStdString() << std::endl;
    return 0;
}
