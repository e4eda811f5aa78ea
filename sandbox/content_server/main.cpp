// The sandbox content server: serves the launcher's server document, icons, banner images and
// locale files over HTTPS, for running the app and its tests without the operator's server.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include "content_server/ContentServer.h"
#include "platform/Trace.h"

// Reads the command line into ContentServerSettings, starts one ContentServer and runs the event
// loop that drives it. Bad option values end the program with 2 before the server is created; a
// failed start or an unwritable port file ends it with 1. The port file is written only after
// start() has succeeded, so a script can wait for it and then connect.
int main(int argc, char** argv) {
    // Drawing SVG images needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the environment variable has to
    // be set earlier.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sandbox_content_server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("HTTPS content server of the sandbox"));
    parser.addHelpOption();
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("Port to listen on (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                     QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption hostName(QStringLiteral("host-name"),
                                      QStringLiteral("Host name in the links the server document gives."),
                                      QStringLiteral("name"), QStringLiteral("localhost"));
    const QCommandLineOption content(QStringLiteral("content"), QStringLiteral("Content tree to serve."),
                                     QStringLiteral("dir"), QStringLiteral(SANDBOX_CONTENT_DIR));
    const QCommandLineOption locale(QStringLiteral("locale"),
                                    QStringLiteral("Locale files served at /locale/."), QStringLiteral("dir"),
                                    QStringLiteral(SANDBOX_LOCALE_DIR));
    // The default is a relative path, so it depends on the directory the program is started from.
    const QCommandLineOption certs(
        QStringLiteral("certs"),
        QStringLiteral("Directory with server.crt and server.key (sandbox/make-certs.sh)."),
        QStringLiteral("dir"), QStringLiteral("build/sandbox-certs"));
    const QCommandLineOption portFile(QStringLiteral("port-file"),
                                      QStringLiteral("Write the port here once listening."),
                                      QStringLiteral("file"));
    // Silences only the line per request; the start message and the server's own error traces
    // remain.
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not trace every request."));
    const QCommandLineOption value(
        QStringLiteral("value"),
        QStringLiteral(
            "NAME=VALUE: the server document gets VALUE in place of @NAME@ "
            "(BACKGAMMON_GAME_PORT, BACKGAMMON_TABLE_ID, BACKGAMMON_TOURNAMENT_PORT, DOMINO_GAME_PORT, "
            "DOMINO_TABLE_ID, DOMINO_STATUS, DOMINO_LOBBY_PORT, DOMINO_TOURNAMENT_PORT, BURA_GAME_PORT, "
            "BURA_TOURNAMENT_PORT, BURA_TABLE_ID, BURA_WINDOW_TYPE); repeatable."),
        QStringLiteral("name=value"));
    parser.addOptions({port, address, hostName, content, locale, certs, portFile, quiet, value});
    // Ends the program by itself for --help and for unknown options.
    parser.process(app);

    bool portOk = false;
    const uint portValue = parser.value(port).toUInt(&portOk);
    // The range is checked before the cast to 16 bits: 65536 would otherwise become 0 and quietly
    // mean any free port. A negative number or other text already fails in toUInt().
    if (!portOk || portValue > 65535) {
        QTextStream(stderr) << "invalid port: " << parser.value(port) << '\n';
        return 2;
    }
    sandbox::ContentServerSettings settings;
    settings.contentRoot = parser.value(content);
    settings.localeRoot = parser.value(locale);
    settings.certificateFile = parser.value(certs) + QStringLiteral("/server.crt");
    settings.privateKeyFile = parser.value(certs) + QStringLiteral("/server.key");
    // Takes a numeric address only and looks up no names; text it cannot parse gives a null
    // address, which is caught below.
    settings.address = QHostAddress(parser.value(address));
    settings.port = static_cast<quint16>(portValue);
    settings.hostName = parser.value(hostName);
    for (const QString& pair : parser.values(value)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Catches both a missing "=" (-1) and an empty name (0). Only the first "=" splits, so
        // "A=b=c" sets A to "b=c", and "A=" sets it to an empty text.
        if (equals <= 0) {
            QTextStream(stderr) << "invalid --value: " << pair << '\n';
            return 2;
        }
        // Replaces the default of the same name or adds a new one; when a name is repeated, the
        // last value wins.
        settings.documentValues[pair.left(equals)] = pair.mid(equals + 1);
    }
    if (settings.address.isNull()) {
        QTextStream(stderr) << "invalid address: " << parser.value(address) << '\n';
        return 2;
    }

    sandbox::ContentServer server;
    QString error;
    if (!server.start(settings, &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    if (!parser.isSet(quiet)) {
        // Connecting after start() loses no request, since sockets are served only once app.exec()
        // runs the event loop.
        QObject::connect(&server, &sandbox::ContentServer::requestServed,
                         [](const QString& target, int status) {
                             platform::trace("sandbox", QStringLiteral("%1 %2").arg(status).arg(target));
                         });
    }
    if (parser.isSet(portFile)) {
        // QSaveFile writes to a temporary file and puts it in place on commit(), so a waiting
        // reader never finds a half-written port.
        QSaveFile out(parser.value(portFile));
        // server.port() is the port really bound, which matters when 0 was asked for.
        if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray::number(server.port()) + '\n') < 0 ||
            !out.commit()) {
            QTextStream(stderr) << "cannot write " << parser.value(portFile) << '\n';
            return 1;
        }
    }
    platform::trace("sandbox", QStringLiteral("content server at %1").arg(server.baseUrl()));
    return app.exec();
}
