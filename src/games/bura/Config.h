#pragma once

#include <QString>

namespace bura {

// What the module connects with when its start values name no user: a developer account. Every
// value is a setting of the build's environment, none is compiled in; with an empty user name the
// module builds no views and does not connect.
struct DeveloperAccount {
    QString userName;
    QString sessionKey;  // dashed GUID form, as "SessionKey" brings it
    QString serverAddress;
    QString accountURL;
    QString applicationName = QStringLiteral("Bura.GameServer");
    int operatorId = 1;
    int gamePort = 4530;
    int tournamentPort = 4550;
    int policyPort = 0;  // the policy-file port of both links, a setting like the address
    QString tableID = QStringLiteral("63");
};

// The module's settings for the whole process and its window types: the window type decides the
// links that are opened, what is asked after the login and which screen shows.
class Config {
public:
    static constexpr int LOBBY = 0;
    static constexpr int GAME = 1;
    static constexpr int GAME_REJOIN = 2;
    static constexpr int HISTORY = 3;
    static constexpr int TOURNAMENT = 4;
    static constexpr int TOURNAMENT_WINDOW = 5;
    static constexpr int HISTORY_VIEW = 6;
    static constexpr int TOURNAMENT_REJOIN = 7;

    inline static QString version = QStringLiteral("1.1.6");
    inline static QString ROOT;
    inline static QString LANGUAGE = QStringLiteral("en_US");
    inline static int yOffset = 0;
    inline static int platform = 3;
    inline static QString launcher = QStringLiteral("Mobile");
    inline static DeveloperAccount developer;

    // Back to the values before any start values (tests).
    static void reset() {
        version = QStringLiteral("1.1.6");
        ROOT.clear();
        LANGUAGE = QStringLiteral("en_US");
        yOffset = 0;
        platform = 3;
        launcher = QStringLiteral("Mobile");
        developer = {};
    }
};

}  // namespace bura
