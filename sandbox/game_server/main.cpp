// The sandbox game server: the stand-in for the operator's game servers, for running the app
// and its tests on one machine. It serves the backgammon lobby, tournaments and table modules
// and the domino lobby, tournaments and table modules, and the card game's table, lobby and
// tournament servers.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

#include "GameServer.h"

namespace {

// Reads the option's value, or its default when it was not given, and accepts it from low to high,
// both included. On failure it prints a message and leaves *out untouched. For a port, "65535"
// passes, while "65536" parses as a number but fails the range test.
bool readInt(const QCommandLineParser& parser, const QCommandLineOption& option, int low, int high,
             int* out) {
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    // toInt() clears ok for empty text, trailing letters and numbers too large for an int, so
    // "80x" is refused and not read as 80.
    if (!ok || value < low || value > high) {
        // Each option here has a single name, so the last one is the name typed on the command
        // line.
        QTextStream(stderr) << "invalid --" << option.names().constLast() << ": " << parser.value(option)
                            << '\n';
        return false;
    }
    *out = value;
    return true;
}

}  // namespace

// Checks the option values before the server starts, then starts it, writes the port file and
// enters the event loop. Exit code 2 means a bad option value; 1 means that the server did not
// start or the port file could not be written.
int main(int argc, char** argv) {
    // Built before everything else that uses Qt's event loop and destroyed last, after the server
    // declared further down.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sandbox_game_server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Game servers of the sandbox"));
    parser.addHelpOption();
    // Defaults are given as text and go through the same parsing and range check as typed values.
    // The seven port defaults differ (4530, 4531, 4540 to 4542, 4550, 4551), so the servers can
    // all listen on one address.
    const QCommandLineOption port(QStringLiteral("backgammon-port"),
                                  QStringLiteral("Port of the backgammon table server (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("4530"));
    const QCommandLineOption dominoPort(QStringLiteral("domino-port"),
                                        QStringLiteral("Port of the domino table server (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("4540"));
    const QCommandLineOption tournamentPort(
        QStringLiteral("backgammon-tournament-port"),
        QStringLiteral("Port of the backgammon tournament server (0: any free port)."),
        QStringLiteral("port"), QStringLiteral("4531"));
    // Accepted from 0 to 600,000 ms, which is ten minutes; the other pauses share that limit,
    // except the opponent's pause, which stops at one minute.
    const QCommandLineOption tournamentStart(
        QStringLiteral("tournament-start-pause-ms"),
        QStringLiteral("After a person registers: the pause before sandbox players fill the tournament."),
        QStringLiteral("ms"), QStringLiteral("5000"));
    const QCommandLineOption dominoLobbyPort(
        QStringLiteral("domino-lobby-port"),
        QStringLiteral("Port of the domino lobby server (0: any free port)."), QStringLiteral("port"),
        QStringLiteral("4541"));
    const QCommandLineOption dominoTournamentPort(
        QStringLiteral("domino-tournament-port"),
        QStringLiteral("Port of the domino tournament server (0: any free port)."), QStringLiteral("port"),
        QStringLiteral("4542"));
    const QCommandLineOption buraPort(
        QStringLiteral("bura-port"),
        QStringLiteral("Port of the card game's table server (0: any free port)."), QStringLiteral("port"),
        QStringLiteral("4550"));
    const QCommandLineOption buraTournamentPort(
        QStringLiteral("bura-tournament-port"),
        QStringLiteral("Port of the card game's tournament server (0: any free port)."),
        QStringLiteral("port"), QStringLiteral("4551"));
    const QCommandLineOption buraRoundPause(
        QStringLiteral("bura-round-pause-ms"),
        QStringLiteral("The pause between a card game tournament's start and its first round, and "
                       "between its rounds."),
        QStringLiteral("ms"), QStringLiteral("5000"));
    const QCommandLineOption buraFill(
        QStringLiteral("bura-fill-pause-ms"),
        QStringLiteral("The pause between two sandbox players taking a card game tournament's places."),
        QStringLiteral("ms"), QStringLiteral("1000"));
    // Here 0 is a switch and not a pause of no length, so the shortest pause that can be asked for
    // is 1 ms.
    const QCommandLineOption buraAsk(QStringLiteral("bura-ask-pause-ms"),
                                     QStringLiteral("A card table made in the lobby without askers: the "
                                                    "pause before a sandbox player asks (0: never)."),
                                     QStringLiteral("ms"), QStringLiteral("10000"));
    // An option without a value name is a plain flag: it takes no argument, is off unless given,
    // and is read with isSet() below.
    const QCommandLineOption buraDoubles(
        QStringLiteral("bura-opponent-doubles"),
        QStringLiteral(
            "The card game's sandbox player offers a person a double at its first lead of each hand."));
    // The default of 0 keeps refusals out of ordinary runs; the range check takes values up to
    // 1000.
    const QCommandLineOption dominoRefuse(
        QStringLiteral("domino-refuse-every"),
        QStringLiteral("Tests: every Nth stone a person plays at a domino table is refused by a reply code "
                       "alone (11, 14 or 18, seeded), without the hand sent back (0: never)."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption dominoDoubles(
        QStringLiteral("domino-opponent-doubles"),
        QStringLiteral("Tests: the domino sandbox opponent offers a double at its first turn of each hand "
                       "where one is due."));
    // 0 switches the drop off, so the shortest absence that can be set is 1 ms.
    const QCommandLineOption buraAway(
        QStringLiteral("bura-opponent-away-after-match-ms"),
        QStringLiteral("After a card game match the sandbox player's link drops and comes back this "
                       "long after (0: never)."),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption buraClocks(
        QStringLiteral("bura-move-clocks"),
        QStringLiteral("Tests: a card game person's move clock runs out: the time bank starts, and when "
                       "it runs out too the hand goes to the rival."));
    const QCommandLineOption buraCounter(
        QStringLiteral("bura-counter-doubles"),
        QStringLiteral("Tests: a card game double may be answered with a higher one; the sandbox player "
                       "answers a person's first double of each hand that way."));
    const QCommandLineOption buraWins(
        QStringLiteral("bura-wins-hand"),
        QStringLiteral("Tests: a card game bura led wins the hand at once, shown to the rival as event 16."));
    const QCommandLineOption buraRefuse(
        QStringLiteral("bura-refuse-every"),
        QStringLiteral("Tests: every Nth card game move or pass of a person that the rules take is "
                       "refused all the same, answered not taken (0: never)."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption buraOpponentBura(
        QStringLiteral("bura-opponent-bura"),
        QStringLiteral("Tests: the card game's sandbox player is dealt a bura for each hand it leads."));
    // Has no default, so no moments are passed on unless the option is given. The list goes as one
    // string to LinkChaos::readMoments, which reports a moment it does not know.
    const QCommandLineOption chaos(
        QStringLiteral("chaos"),
        QStringLiteral("Tests: a person's link drops at these moments of a game (comma-separated: turn, "
                       "replay, offer, form, match-end, lobby-page; all: every one)."),
        QStringLiteral("moments"));
    // Kept apart from --seed, so the drops can be varied while the dice stay the same, or the
    // other way round. Its default of 1 means that it is set on every run, whereas --seed is set
    // only when given.
    const QCommandLineOption chaosSeed(QStringLiteral("chaos-seed"),
                                       QStringLiteral("The link drops' own seed."), QStringLiteral("n"),
                                       QStringLiteral("1"));
    // A whole number from 0 to 100. At the default of 100 chance plays no part.
    const QCommandLineOption chaosPercent(
        QStringLiteral("chaos-percent"),
        QStringLiteral("The chance, from the drops' seed, of a drop at each listed moment."),
        QStringLiteral("percent"), QStringLiteral("100"));
    // With 200, for example, a drop comes 0 to 200 ms after its moment; with the default of 0 it
    // has no added delay.
    const QCommandLineOption chaosDelay(
        QStringLiteral("chaos-delay-ms"),
        QStringLiteral("A drop comes a seeded 0 to this many ms after its moment."), QStringLiteral("ms"),
        QStringLiteral("0"));
    // 0 lifts the limit; it does not mean "no drops".
    const QCommandLineOption chaosMax(QStringLiteral("chaos-max-drops"),
                                      QStringLiteral("At most this many drops (0: no limit)."),
                                      QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption sitAndGoFill(
        QStringLiteral("sit-and-go-fill-pause-ms"),
        QStringLiteral("After a person joins a domino sit-and-go: the pause before sandbox players fill it."),
        QStringLiteral("ms"), QStringLiteral("3000"));
    // The default is the loopback address, which other machines cannot reach. The value must be a
    // numeric address, because QHostAddress does not look up host names.
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                     QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    // Lets a test start the server with every port at 0 and read from here which ports it was
    // given.
    const QCommandLineOption portFile(
        QStringLiteral("port-file"),
        QStringLiteral("Write \"BackgammonGame <port>\", \"BackgammonTournaments <port>\", "
                       "\"DominoGame <port>\", \"DominoLobby <port>\", \"DominoTournaments <port>\", \"Bura "
                       "<port>\" and "
                       "\"BuraTournaments <port>\" here "
                       "once listening."),
        QStringLiteral("file"));
    // SANDBOX_USERS_FILE has to be a macro that expands to a string literal, because
    // QStringLiteral accepts nothing else.
    const QCommandLineOption users(QStringLiteral("users"), QStringLiteral("The sandbox users file."),
                                   QStringLiteral("file"), QStringLiteral(SANDBOX_USERS_FILE));
    // Without this option the path is empty, which ServerLog::open takes as standard output.
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Log file (default: standard output)."),
                                 QStringLiteral("file"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Write no log."));
    // Has no default, so isSet() below can tell a run with a chosen seed from one without.
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed for dice and the opponent's choices (tests)."),
                                  QStringLiteral("number"));
    const QCommandLineOption pause(QStringLiteral("opponent-pause-ms"),
                                   QStringLiteral("The sandbox opponent's pause before it acts."),
                                   QStringLiteral("ms"), QStringLiteral("800"));
    // At least one second, at most an hour. The time bank may be 0, so a seat can play without
    // one.
    const QCommandLineOption actionTime(QStringLiteral("action-time"), QStringLiteral("Seconds per turn."),
                                        QStringLiteral("s"), QStringLiteral("30"));
    const QCommandLineOption timeBank(QStringLiteral("time-bank"), QStringLiteral("Time bank in seconds."),
                                      QStringLiteral("s"), QStringLiteral("120"));
    // Runs from one second to an hour, so a hold of no length cannot be asked for.
    const QCommandLineOption holdTime(QStringLiteral("hold-time"),
                                      QStringLiteral("Seconds a dropped player's seat is kept."),
                                      QStringLiteral("s"), QStringLiteral("60"));
    // The parser knows only the options listed here. One that is declared above but missing from
    // this list would be rejected as unknown when typed, and reading it would give no value.
    parser.addOptions({port,
                       dominoPort,
                       dominoLobbyPort,
                       dominoTournamentPort,
                       buraPort,
                       buraTournamentPort,
                       buraRoundPause,
                       buraFill,
                       buraAsk,
                       buraDoubles,
                       dominoRefuse,
                       dominoDoubles,
                       buraAway,
                       buraClocks,
                       buraCounter,
                       buraWins,
                       buraRefuse,
                       buraOpponentBura,
                       chaos,
                       chaosSeed,
                       chaosPercent,
                       chaosDelay,
                       chaosMax,
                       sitAndGoFill,
                       tournamentPort,
                       tournamentStart,
                       address,
                       portFile,
                       users,
                       log,
                       quiet,
                       seed,
                       pause,
                       actionTime,
                       timeBank,
                       holdTime});
    // Prints a message and ends the process by itself on an unknown option or a missing argument,
    // and likewise after --help. The code below therefore runs only with a command line that
    // parsed.
    parser.process(app);

    sandbox::GameServerSettings settings;
    // Ports are read into ints first, because readInt writes through an int pointer and the
    // settings hold them as quint16. The other numbers go straight into the settings.
    int portValue = 0;
    int dominoPortValue = 0;
    int tournamentPortValue = 0;
    int dominoLobbyPortValue = 0;
    int dominoTournamentPortValue = 0;
    int buraPortValue = 0;
    int buraTournamentPortValue = 0;
    // The chain stops at the first bad value, so one message is printed per run. Settings filled
    // in before that point do not matter, since the server has not been created yet. A new numeric
    // option needs its range here, and its target keeps its initial value until its own readInt
    // succeeds.
    if (!readInt(parser, port, 0, 65535, &portValue) ||
        !readInt(parser, dominoPort, 0, 65535, &dominoPortValue) ||
        !readInt(parser, tournamentPort, 0, 65535, &tournamentPortValue) ||
        !readInt(parser, dominoLobbyPort, 0, 65535, &dominoLobbyPortValue) ||
        !readInt(parser, dominoTournamentPort, 0, 65535, &dominoTournamentPortValue) ||
        !readInt(parser, buraPort, 0, 65535, &buraPortValue) ||
        !readInt(parser, buraTournamentPort, 0, 65535, &buraTournamentPortValue) ||
        !readInt(parser, buraRoundPause, 0, 600'000, &settings.buraRoundPauseMs) ||
        !readInt(parser, buraFill, 0, 600'000, &settings.buraTournamentFillPauseMs) ||
        !readInt(parser, buraAsk, 0, 600'000, &settings.buraAskPauseMs) ||
        !readInt(parser, buraAway, 0, 600'000, &settings.buraOpponentAwayAfterMatchMs) ||
        !readInt(parser, sitAndGoFill, 0, 600'000, &settings.dominoSitAndGoFillPauseMs) ||
        !readInt(parser, dominoRefuse, 0, 1000, &settings.dominoRefusePlayEvery) ||
        !readInt(parser, tournamentStart, 0, 600'000, &settings.tournamentStartPauseMs) ||
        !readInt(parser, pause, 0, 60'000, &settings.opponentPauseMs) ||
        !readInt(parser, actionTime, 1, 3600, &settings.actionTime) ||
        !readInt(parser, timeBank, 0, 36'000, &settings.timeBank) ||
        !readInt(parser, holdTime, 1, 3600, &settings.holdTime) ||
        !readInt(parser, buraRefuse, 0, 1000, &settings.buraRefuseEvery) ||
        !readInt(parser, chaosPercent, 0, 100, &settings.chaos.percent) ||
        !readInt(parser, chaosDelay, 0, 600'000, &settings.chaos.delayMs) ||
        !readInt(parser, chaosMax, 0, 1'000'000, &settings.chaos.maxDrops))
        return 2;
    QString unknownMoment;
    // Runs even without --chaos, then with an empty list. On failure the unknown moment's name
    // comes back for the message.
    if (!sandbox::kit::LinkChaos::readMoments(parser.value(chaos), &settings.chaos.moments, &unknownMoment)) {
        QTextStream(stderr) << "unknown --chaos moment: " << unknownMoment << '\n';
        return 2;
    }
    {
        bool ok = false;
        // Seeds are read as unsigned 64-bit numbers and so bypass readInt, whose int would refuse
        // anything above 2,147,483,647.
        settings.chaos.seed = parser.value(chaosSeed).toULongLong(&ok);
        if (!ok) {
            QTextStream(stderr) << "invalid --chaos-seed: " << parser.value(chaosSeed) << '\n';
            return 2;
        }
    }
    // The narrowing casts lose nothing, because readInt has already limited each port to 0 to
    // 65535.
    settings.backgammonPort = static_cast<quint16>(portValue);
    settings.dominoPort = static_cast<quint16>(dominoPortValue);
    settings.backgammonTournamentPort = static_cast<quint16>(tournamentPortValue);
    settings.dominoLobbyPort = static_cast<quint16>(dominoLobbyPortValue);
    settings.dominoTournamentPort = static_cast<quint16>(dominoTournamentPortValue);
    settings.buraPort = static_cast<quint16>(buraPortValue);
    settings.buraTournamentPort = static_cast<quint16>(buraTournamentPortValue);
    settings.buraOpponentDoubles = parser.isSet(buraDoubles);
    settings.buraMoveClocks = parser.isSet(buraClocks);
    settings.buraCounterDoubles = parser.isSet(buraCounter);
    settings.buraWinsHand = parser.isSet(buraWins);
    settings.buraOpponentBura = parser.isSet(buraOpponentBura);
    settings.dominoOpponentDoubles = parser.isSet(dominoDoubles);
    settings.address = QHostAddress(parser.value(address));
    // A text that does not parse as an address leaves the QHostAddress null, so a mistyped one
    // ends the run here and not when listening starts.
    if (settings.address.isNull()) {
        QTextStream(stderr) << "invalid address: " << parser.value(address) << '\n';
        return 2;
    }
    // Without --seed the field keeps the value it got from GameServerSettings, and no parsing
    // takes place.
    if (parser.isSet(seed)) {
        bool ok = false;
        settings.seed = parser.value(seed).toULongLong(&ok);
        if (!ok) {
            QTextStream(stderr) << "invalid --seed: " << parser.value(seed) << '\n';
            return 2;
        }
    }
    settings.usersFile = parser.value(users);
    settings.logFile = parser.value(log);
    settings.quietLog = parser.isSet(quiet);

    // Lives on main's stack, so it lasts as long as the event loop below and is destroyed before
    // app.
    sandbox::GameServer server;
    QString error;
    // On failure the reason comes back in error, and no port file is written.
    if (!server.start(settings, &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    // Comes after a successful start, so whoever waits for the file finds the servers listening.
    // The ports are asked from the server and not taken from the settings, where a 0 would still
    // read 0 and not the port chosen.
    if (parser.isSet(portFile)) {
        // QSaveFile writes to a temporary file and puts it in place on commit(), so a reader that
        // polls for the name never sees half of the lines.
        QSaveFile out(parser.value(portFile));
        // One name and port per line, such as "DominoLobby 4541". Opening, writing and committing
        // are tried in that order, and a failed step skips the rest; without commit() the target
        // file is left as it was.
        if (!out.open(QIODevice::WriteOnly) ||
            out.write("BackgammonGame " + QByteArray::number(server.backgammonPort()) + '\n' +
                      "BackgammonTournaments " + QByteArray::number(server.backgammonTournamentPort()) +
                      '\n' + "DominoGame " + QByteArray::number(server.dominoPort()) + '\n' + "DominoLobby " +
                      QByteArray::number(server.dominoLobbyPort()) + '\n' + "DominoTournaments " +
                      QByteArray::number(server.dominoTournamentPort()) + '\n' + "Bura " +
                      QByteArray::number(server.buraPort()) + '\n' + "BuraTournaments " +
                      QByteArray::number(server.buraTournamentPort()) + '\n') < 0 ||
            !out.commit()) {
            QTextStream(stderr) << "cannot write " << parser.value(portFile) << '\n';
            return 1;
        }
    }
    // Connections and timers are served from here on; the call returns when the application quits,
    // and its result becomes the exit code.
    return app.exec();
}
