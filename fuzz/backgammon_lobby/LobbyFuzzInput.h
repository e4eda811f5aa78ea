#pragma once

#include <memory>

#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "platform/bus/Facade.h"
#include "support/FuzzTrace.h"
#include "support/StillClock.h"

namespace fuzz_support {

// One input's lobby: no trace echo, timers kept but never fired, the same launch values, a
// fresh model on the bus, and the session the selector names (0 the table session, 1 the
// tournament session, 2 the single-server session).
class LobbyFuzzInput {
public:
    explicit LobbyFuzzInput(int session, bool gamesTabShown) {
        silenceTrace();
        static StillClock still;
        static const bool installed = [] {
            platform::setClock(&still);
            return true;
        }();
        (void)installed;
        bglobby::Config::instance().copyFlashvars({{"UserName", "player1"},
                                                   {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
                                                   {"GameServerIP", "127.0.0.1"},
                                                   {"GameServerPort", "4530"},
                                                   {"TournamentServerIP", "127.0.0.1"},
                                                   {"TournamentServerPort", "4531"}});
        platform::Facade& bus = platform::Facade::getInstance();
        bus.reset();
        model = std::make_shared<bglobby::ModelOfLobby>(1);
        model->isGame(gamesTabShown);
        bus.registerProxy(model);
        bglobby::ServerCommunication& router = bglobby::ServerCommunication::instance();
        bglobby::LobbySession* sessions[] = {&router.games(), &router.tournaments(), &router.full()};
        this->session = sessions[session % 3];
    }
    ~LobbyFuzzInput() { platform::Facade::getInstance().reset(); }
    LobbyFuzzInput(const LobbyFuzzInput&) = delete;
    LobbyFuzzInput& operator=(const LobbyFuzzInput&) = delete;

    std::shared_ptr<bglobby::ModelOfLobby> model;
    bglobby::LobbySession* session = nullptr;
};

}  // namespace fuzz_support
