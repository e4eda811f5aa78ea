#pragma once

#include <QString>

#include "platform/bus/Proxy.h"

namespace bura {

// Who the player is and where the module connects. Nothing resets it: start values with a user
// name overwrite it, screen switches and server events change the window type, the table id,
// the operator id, the user name and the token.
class UserSessionProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("Bura.UserSessionProxy");

    UserSessionProxy() : platform::Proxy(NAME) {}

    // The token as received (dashed) and without its dashes, the cipher key's text; always
    // replaced together.
    void setTokenId(const QString& token) {
        m_tokenIdSlashes = token;
        m_tokenId = token;
        m_tokenId.remove(u'-');
    }
    const QString& tokenId() const { return m_tokenId; }
    const QString& tokenIdSlashes() const { return m_tokenIdSlashes; }

    QString userName;
    int operatorId = 0;
    QString gameServerName;
    QString gameServerIp;
    int gamePort = 0;
    QString tournamentServerIp;
    int tournamentPort = 0;
    int policyId = 0;
    int windowType = 0;
    QString tableID;
    // The player's table that the last tournament info named, rejoined from the tournament
    // screen; the screen's own requests keep the tournament's id in tableID.
    QString rejoinTableID;
    QString homePage;
    QString accountURL;
    bool convert = true;
    bool showRating = true;
    bool enableRoomCreate = true;

private:
    QString m_tokenId;
    QString m_tokenIdSlashes;
};

}  // namespace bura
