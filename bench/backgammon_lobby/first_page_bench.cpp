// From the tap on the backgammon lobby's icon to the first page of tables: the launcher, the
// lobby module and the sandbox's content, lobby and tournament servers in-process (real TLS and
// real sockets), only a pointer tap on the icon panel. The clock stops when the lobby announces
// its first page of tables to its grid ("BGLobbyEventNewTablesRecieved"), which draws them in
// the same turn. The lobby waits 500 ms after its texts before it connects; that wait is part of
// what a player sees and is counted. Each round starts a fresh launcher with a new lobby
// instance (the first display's path).
// Usage: bench_bglobby_first_page [--rounds N]   (offscreen or under Xvfb)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "GameServer.h"
#include "content_server/ContentServer.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/entry/BackgammonLobby.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "launcher/AppFactory.h"
#include "launcher/Main.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"
#include "platform/display/Stage.h"
#include "platform/net/QtHttpLoader.h"
#include "platform/storage/FileStorage.h"

namespace {

bool spinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Notes the moment the lobby hands its grid the first page.
class FirstPageWatch : public platform::Mediator {
public:
    FirstPageWatch() : platform::Mediator(QStringLiteral("BenchFirstPageWatch")) {}
    QStringList listNotificationInterests() const override { return {bglobby::Notifications::EVENT_NEW_TABLES_RECIEVED}; }
    void handleNotification(const platform::Notification&) override { seen = true; }
    bool seen = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--rounds")) rounds = args[i + 1].toInt();
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_bglobby_first_page [--rounds N]\n");
        return 2;
    }

    sandbox::GameServer games;
    sandbox::GameServerSettings gameSettings;
    gameSettings.backgammonPort = 0;
    gameSettings.backgammonTournamentPort = 0;
    gameSettings.dominoPort = 0;
    gameSettings.usersFile = QStringLiteral(SANDBOX_USERS_FILE);
    gameSettings.quietLog = true;
    QString failure;
    if (!games.start(gameSettings, &failure)) {
        std::fprintf(stderr, "sandbox game server: %s\n", qPrintable(failure));
        return 1;
    }
    sandbox::ContentServer content;
    sandbox::ContentServerSettings settings;
    settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    settings.localeRoot = QStringLiteral(SANDBOX_LOCALE_DIR);
    settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
    settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
    settings.documentValues[QStringLiteral("BACKGAMMON_GAME_PORT")] = QString::number(games.backgammonPort());
    settings.documentValues[QStringLiteral("BACKGAMMON_TOURNAMENT_PORT")] =
        QString::number(games.backgammonTournamentPort());
    if (!content.start(settings, &failure)) {
        std::fprintf(stderr, "sandbox content server: %s\n", qPrintable(failure));
        return 1;
    }
    platform::QtHttpLoader http;
    http.setTrustedCaFile(QStringLiteral(SANDBOX_CERT_DIR "/ca.crt"));

    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir storageDir;
        platform::FileStorage storage(storageDir.path());
        launcher::AppFactory factory;
        factory.registerCreator(QStringLiteral("BackgammonLobby"), &bglobby::BackgammonLobby::create);
        auto stage = std::make_shared<platform::Stage>(1280, 720);
        launcher::LauncherScreen screen(*stage);
        launcher::LauncherEnvironment environment;
        environment.storage = &storage;
        environment.http = &http;
        environment.factory = &factory;
        environment.serverDocumentUrl =
            QUrl(content.baseUrl() + QStringLiteral("/promotions/MOBILE_PROD/apps3.properties"));
        auto main = std::make_unique<launcher::Main>(screen, environment);
        main->onInvoke({QStringLiteral("user=player1/session=6F9619FF-8B86-D011-B42D-00C04FC964FF")});
        if (!spinUntil([&] { return screen.mainView() && screen.mainView()->iconPanel().iconContainer().numChildren() > 0; },
                       30'000)) {
            std::fprintf(stderr, "the icon panel did not come up\n");
            return 1;
        }
        screen.mainView()->resize(1280, 720);
        spinUntil([] { return false; }, 100);  // the panel settles
        auto watch = std::make_shared<FirstPageWatch>();
        platform::Facade::getInstance().registerMediator(watch);

        platform::DisplayObject& icon = *screen.mainView()->iconPanel().iconContainer().getChildAt(0);
        const QPointF at = icon.getBounds(stage.get()).center();
        QElapsedTimer timer;
        timer.start();
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
        if (!spinUntil([&] { return watch->seen; }, 30'000)) {
            std::fprintf(stderr, "round %d: no first page of tables\n", round + 1);
            return 1;
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        std::printf("round %d: %.1f ms\n", round + 1, times.back());
        bglobby::ServerCommunication::instance().disconnectAll();
        main.reset();
        platform::Facade::getInstance().reset();
    }
    std::sort(times.begin(), times.end());
    std::printf("tap to first page of tables: median %.1f ms, best %.1f ms, worst %.1f ms (%d rounds; %d ms of it "
                "the lobby's wait before it connects)\n",
                times[times.size() / 2], times.front(), times.back(), rounds, bglobby::BackgammonLobby::CONNECT_DELAY_MS);
    return 0;
}
