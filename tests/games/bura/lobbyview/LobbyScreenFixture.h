#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/support/BuraHarness.h"
#include "games/bura/view/message/KitSettings.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace bura::testing {

// In the lobby window the tournament link opens first (socket 0), the game link second.
constexpr int kTournamentLink = 0;
constexpr int kGameLink = 1;

// The module's logic on its scripted links with the real lobby screen on an offscreen stage of
// 1280 by 720: logged in to both links in the lobby window, a text store of its own.
class LobbyScreenFixture : public ::testing::Test {
protected:
    LobbyScreenFixture() {
        store.addResource(QStringLiteral("resources"));
        store.setLanguages({QStringLiteral("en_US")});
        store.loadResourcesLocally(QStringLiteral(
            "<locales><en_US>lobbyPanel.all=All\r\nbuttons.lobby=Lobby\r\nlobbyPanel.newGame=New game\r\n"
            "gameSetting.turn=Counts\r\ngameSetting.noTurn=Does not count\r\ngameSetting.3cards=3 cards\r\n"
            "gameSetting.5cards=5 cards\r\ntournamentState.RegOpened=Registration\r\n"
            "tournamentState.Finished=Finished\r\nlobbyGrid.buyIn=Buy-in\r\n</en_US></locales>"));
        store.setLocale(QStringLiteral("en_US"));
        settings = KitSettings::over(store);
        stage->addChild(root);
        platform::Facade& bus = platform::Facade::getInstance();
        bus.removeMediator(GameMediator::NAME);
        bus.registerMediator(std::make_shared<GameMediator>(
            static_cast<platform::DisplayObject*>(root.get()),
            [this](platform::DisplayObject*) {
                view = std::make_shared<LobbyView>(settings);
                view->setOnLeaveModule([this] { ++leaves; });
                root->addChild(view);
                ViewSet set;
                set.lobbyView = view;
                return set;
            },
            [] { return std::optional<QSizeF>(QSizeF(1280, 720)); }));
        Access::gameMediator()->initVisualElements();
        h.session()->windowType = Config::LOBBY;
        h.connectAll();
        h.reply(1, 0, Json::object(), kTournamentLink);
        h.reply(1, 0, Json::object(), kGameLink);
        h.sent(kTournamentLink);
        h.sent(kGameLink);
    }

    // The join-lobby reply with a balance and one currency's stake range.
    void joinLobby(double balance, double minBet, double maxBet, Json createTableLimits = Json::array()) {
        h.reply(15, 0,
                Json{{"9", balance},
                     {"83", 1},
                     {"82", Json::array({Json{{"CurrencyId", 1}, {"MinBet", minBet}, {"MaxBet", maxBet}}})},
                     {"81", std::move(createTableLimits)}},
                kGameLink);
        h.sent(kGameLink);
        h.sent(kTournamentLink);
    }
    // The requests of a code on a link since the last read.
    std::vector<Sent> sentOf(int code, int index) {
        std::vector<Sent> found;
        for (const Sent& s : h.sent(index))
            if (s.code == code) found.push_back(s);
        return found;
    }

    Lobby& body() const { return *view->lobby(); }
    void tap(const platform::DisplayObject& object) { tapAt(object.getBounds(stage.get()).center()); }
    void tapAt(QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // A finger drag in steps of 10 stage units; the turned lobby's lists run along the stage's x.
    void drag(QPointF from, QPointF by) {
        stage->pointerDown(from);
        const int steps = static_cast<int>(std::hypot(by.x(), by.y()) / 10);
        for (int i = 1; i <= steps; ++i) stage->pointerMove(from + by * (static_cast<double>(i) / steps));
        stage->pointerUp(from + by);
    }
    QColor pixel(QPointF at) const { return QColor(stage->renderToImage().pixel(at.toPoint())); }

    // The texts the app ships, in its three languages, in place of the fixture's few.
    ::testing::AssertionResult loadBundledTexts() {
        QString document = QStringLiteral("<locales>");
        for (const char* language : {"en_US", "ru_RU", "ka_GE"}) {
            QFile file(qEnvironmentVariable("PROJECT_SOURCE_DIR") +
                       QStringLiteral("/assets/locale/%1/resources.properties").arg(QLatin1String(language)));
            if (!file.open(QIODevice::ReadOnly))
                return ::testing::AssertionFailure() << "no bundled texts for " << language;
            document += QStringLiteral("<%1>%2</%1>")
                            .arg(QLatin1String(language), QString::fromUtf8(file.readAll()).toHtmlEscaped());
        }
        store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
        store.loadResourcesLocally(document + QStringLiteral("</locales>"));
        return ::testing::AssertionSuccess();
    }

    // The store and settings outlive the harness, whose bus holds the screen until it goes.
    link::ResourcesManager store;
    kit::LobbyKitSettings settings;
    BuraHarness h;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<LobbyView> view;
    int leaves = 0;
};

// An open-table row as the server lists it.
inline Json tableRow(int id, const char* owner = "owner", const char* second = "", const char* bet = "2.5",
                     const char* threeOfAKind = "false", const char* option = "false") {
    return Json{{"RowInfo", {{"TableId", id}, {"Status", false}}},
                {"Player1", {{"UserName", owner}}},
                {"Player2", {{"UserName", second}}},
                {"Score", {{"Text", "5"}}},
                {"Bet", {{"Text", bet}}},
                {"ThreeOfAKind", {{"Text", threeOfAKind}}},
                {"Option", {{"Text", option}}}};
}

inline Json tablesPage(int from, int count) {
    Json rows = Json::array();
    for (int id = from; id < from + count; ++id) rows.push_back(tableRow(id));
    return Json{{"30", rows}};
}

}  // namespace bura::testing
