// The app: wires the platform (clock, HTTPS loader, file storage, sound, the stage window) to the
// launcher, registers the game modules, and hands the launcher every invoke: the command line's
// invoke argument at start, and those of later starts through SingleInstance.
#include <QApplication>
#include <QProcessEnvironment>
#include <QTextStream>

#include <optional>

#include "ReadyProbe.h"
#include "SingleInstance.h"
#include "games/backgammon_game/entry/BackgammonGame.h"
#include "games/backgammon_lobby/entry/BackgammonLobby.h"
#include "games/bura/entry/Bura.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/domino_game/entry/Domino.h"
#include "games/domino_lobby/entry/DominoLobby.h"
#include "games/domino_lobby/view/LobbyViewScreen.h"
#include "launcher/AppFactory.h"
#include "launcher/LauncherSettings.h"
#include "launcher/Main.h"
#include "launcher/views/LauncherScreen.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/net/HttpLoader.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/storage/FileStorage.h"

namespace {

const char* const usage =
    "usage: launcher_app [options] [invoke argument]\n"
    "  invoke argument        e.g. user=player1/session=<key>/defaultGame=Bura/realMoney=false\n"
    "  --settings <file>      INI file with the launcher's settings (or LAUNCHER_SETTINGS)\n"
    "  --content-server <h>   content server host[:port]\n"
    "  --ca-bundle <file>     PEM file of an extra certificate authority to trust\n"
    "  --app-storage <dir>    app-storage directory (content cache)\n"
    "  --window <W>x<H>       window size (default 1280x720)\n"
    "  --screenshot <file>    grab the window to a PNG once the icon panel is shown\n"
    "  --quit-when-shown      quit once the icon panel is shown\n";

// The app's own options; the rest goes to the launcher's settings.
struct AppOptions {
    QSize window{1280, 720};
    QString screenshot;
    bool quitWhenShown = false;
    bool help = false;
    QStringList launcherArguments;
};

// Sorts the command line in one pass. On a mistake it returns nullopt with *error set; an argument
// it does not know is no mistake here but is kept, in order, for the launcher's settings to judge.
std::optional<AppOptions> parseOptions(const QStringList& arguments, QString* error) {
    AppOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Takes the argument after the current one and moves i onto it, so the loop does not read
        // it again as an option. It takes whatever comes next: "--screenshot --help" names a file
        // called "--help".
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(argument);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (argument == u"--help" || argument == u"-h") {
            options.help = true;
        } else if (argument == u"--quit-when-shown") {
            options.quitWhenShown = true;
        } else if (argument == u"--screenshot") {
            const auto path = value();
            if (!path) return std::nullopt;
            options.screenshot = *path;
        } else if (argument == u"--window") {
            const auto size = value();
            if (!size) return std::nullopt;
            const QStringList parts = size->split(u'x');
            bool okW = false;
            bool okH = false;
            // Unless there are exactly two parts, okW and okH stay false, so "1280" and
            // "1280x720x1" end in the same error as "800x" or letters. Both limits are inclusive:
            // 100x8192 passes, 99x720 does not.
            const int w = parts.size() == 2 ? parts[0].toInt(&okW) : 0;
            const int h = parts.size() == 2 ? parts[1].toInt(&okH) : 0;
            if (!okW || !okH || w < 100 || h < 100 || w > 8192 || h > 8192) {
                *error = QStringLiteral("--window takes <width>x<height>, e.g. 1280x720");
                return std::nullopt;
            }
            options.window = QSize(w, h);
        } else {
            options.launcherArguments << argument;
        }
    }
    return options;
}

// Game modules register their creators here as they are built; an entry whose module has no
// creator yet leaves the icon panel with a trace line when tapped.
void registerModules(launcher::AppFactory& factory) {
    factory.registerCreator(QStringLiteral("BackgammonGame"), &bg::BackgammonGame::create);
    factory.registerCreator(QStringLiteral("DominoGame"), &dom::Domino::create);
    domlobby::LobbyViewScreen::install();
    factory.registerCreator(QStringLiteral("DominoLobby"), &domlobby::DominoLobby::create);
    factory.registerCreator(QStringLiteral("BackgammonLobby"), &bglobby::BackgammonLobby::create);
    bura::ScreenBuilder::install();
    factory.registerCreator(QStringLiteral("Bura"), &bura::Bura::create);
}

}  // namespace

// Each step may end the start before the costlier ones that follow. The exit code is 0 for help or
// when a running app was reached, 2 for bad options or settings, no content server or an
// unreadable CA bundle, and otherwise what the event loop returns.
int main(int argc, char** argv) {
    // Options first, so that --help and mistakes need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<AppOptions> options = parseOptions(arguments, &error);
    if (!options || options->help) {
        // Help that was asked for goes to stdout, so it can be piped; after a mistake the error
        // line and the usage go to stderr.
        QTextStream(options ? stdout : stderr) << (options ? QString() : error + u'\n') << usage;
        return options ? 0 : 2;
    }

    // QApplication may take the options it knows out of argc and argv. The list above was copied
    // before that and stays as typed.
    QApplication app(argc, argv);
    // Qt builds its per-application folders from these two names, so they are set before the
    // settings are loaded and the storage is made.
    QCoreApplication::setOrganizationName(QStringLiteral("GameLauncher"));
    QCoreApplication::setApplicationName(QStringLiteral("launcher"));

    const std::optional<launcher::LauncherSettings> settings = launcher::LauncherSettings::load(
        options->launcherArguments, QProcessEnvironment::systemEnvironment(), &error);
    if (!settings) {
        QTextStream(stderr) << error << '\n' << usage;
        return 2;
    }
    const QUrl serverDocument = settings->serverDocumentUrl();
    // Checked before the hand-over below, so a start without a content server ends with 2 even
    // while another app is running.
    if (!serverDocument.isValid()) {
        QTextStream(stderr) << "no content server: give --content-server or a settings file\n" << usage;
        return 2;
    }

    platform::FileStorage storage(settings->appStorageDir);
    // The storage root is what tells instances apart, so the storage has to exist first. The
    // hand-over comes before any launcher object or window is made, so a start that only passes on
    // its arguments shows nothing.
    SingleInstance instance(storage.root());
    if (instance.forwardToRunning(settings->invokeArguments)) return 0;

    platform::HttpLoader& http = platform::httpLoader();
    // The extra authority is set before the launcher gets the loader, so that its first request
    // can already rely on it.
    if (!settings->caBundle.isEmpty() && !http.setTrustedCaFile(settings->caBundle)) {
        QTextStream(stderr) << "cannot read the CA bundle " << settings->caBundle << '\n';
        return 2;
    }

    launcher::AppFactory& factory = launcher::AppFactory::instance();
    registerModules(factory);

    auto stage = std::make_shared<platform::Stage>(options->window.width(), options->window.height());
    launcher::LauncherScreen screen(*stage, [] { platform::soundPlayer().stopAll(); });

    launcher::LauncherEnvironment environment;
    // The environment carries plain addresses. The storage is declared before launcherMain and so
    // is destroyed after it; keep that order when moving these lines.
    environment.storage = &storage;
    environment.http = &http;
    environment.factory = &factory;
    environment.serverDocumentUrl = serverDocument;
    environment.serverRetryPauseMs = settings->serverRetryPauseMs;
    environment.downloadTimeoutMs = settings->downloadTimeoutMs;
    launcher::Main launcherMain(screen, environment);

    platform::StageView window(*stage);
    window.setWindowTitle(QStringLiteral("Games"));
    window.resize(options->window);
    window.show();

    // The probe's timer needs a running event loop, so it can be made before the first invoke.
    // With neither option given it stays idle.
    ReadyProbe probe(screen, window, options->screenshot, options->quitWhenShown);
    // The result is not used: if listening fails, the app runs on and just cannot be reached by
    // later starts. The callback holds launcherMain by reference, and connections are reported
    // through the event loop, while launcherMain is still alive.
    instance.listen([&launcherMain](const QStringList& arguments) {
        platform::trace("app", QStringLiteral("invoke from a later start"));
        launcherMain.onInvoke(arguments);
    });
    platform::trace(
        "app", QStringLiteral("content server %1, storage %2").arg(serverDocument.host(), storage.root()));
    // This start's own arguments take the same way into the launcher as those of later starts.
    launcherMain.onInvoke(settings->invokeArguments);
    return app.exec();
}
