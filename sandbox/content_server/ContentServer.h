#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QSslServer;
class QTcpSocket;

namespace sandbox {

class ContentTree;
class PromotionService;

struct ContentServerSettings {
    QString contentRoot;      // the tree with promotions/, apps/ ...
    QString localeRoot;       // served at /locale/
    QString certificateFile;  // PEM, signed by the sandbox CA
    QString privateKeyFile;   // PEM, unencrypted
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 0;                                // 0: any free port
    QString hostName = QStringLiteral("localhost");  // the name the certificate is for
    // Put into the server document in place of "@NAME@": where the sandbox's game servers
    // listen, which of their tables the game entries name and how the backgammon entry opens it.
    std::map<QString, QString> documentValues = {
        {QStringLiteral("BACKGAMMON_GAME_PORT"), QStringLiteral("4530")},
        {QStringLiteral("BACKGAMMON_TABLE_ID"), QStringLiteral("101")},
        {QStringLiteral("BACKGAMMON_TOURNAMENT_PORT"), QStringLiteral("4531")},
        {QStringLiteral("BACKGAMMON_STATUS"), QStringLiteral("1")},
        {QStringLiteral("DOMINO_GAME_PORT"), QStringLiteral("4540")},
        {QStringLiteral("DOMINO_TABLE_ID"), QStringLiteral("201")},
        {QStringLiteral("DOMINO_STATUS"), QStringLiteral("1")},
        {QStringLiteral("DOMINO_LOBBY_PORT"), QStringLiteral("4541")},
        {QStringLiteral("DOMINO_TOURNAMENT_PORT"), QStringLiteral("4542")},
        {QStringLiteral("BURA_GAME_PORT"), QStringLiteral("4550")},
        {QStringLiteral("BURA_TABLE_ID"), QStringLiteral("201")},
        {QStringLiteral("BURA_WINDOW_TYPE"), QStringLiteral("0")},
        {QStringLiteral("BURA_TOURNAMENT_PORT"), QStringLiteral("4551")}};
    // The promotion service's paths and replies; empty: <contentRoot>/services/promotion-service.json.
    QString promotionFile;
};

// The stand-in for the operator's content server: HTTPS only, GET and HEAD, kept-alive
// connections, answers from the promotion service at its paths and from a ContentTree otherwise. Runs on the caller's event loop, so a test can host it
// in-process beside the client it serves.
class ContentServer : public QObject {
    Q_OBJECT
public:
    explicit ContentServer(QObject* parent = nullptr);
    ~ContentServer() override;

    // Returns false with a reason when the certificate, the key or the port is unusable.
    bool start(const ContentServerSettings& settings, QString* error);
    quint16 port() const;
    // "https://" + host name + ":" + port, the address the server document's links use.
    QString baseUrl() const;

signals:
    void requestServed(const QString& target, int status);

private:
    void acceptPending();
    void serve(QTcpSocket* socket);

    std::unique_ptr<QSslServer> m_server;
    std::unique_ptr<ContentTree> m_tree;
    std::unique_ptr<PromotionService> m_promotions;
    QString m_hostName;
};

}  // namespace sandbox
