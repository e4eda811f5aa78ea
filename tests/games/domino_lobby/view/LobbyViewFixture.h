/*
 * Supplies the lobby's view tests with everything a screen needs to run alone, and turns each
 * request of a screen into an entry in a list. A test builds a screen from context, taps or drags
 * on the stage, and then reads lists such as joins, creates or tableRequests. Time stands still
 * until the test advances clock. The row builder at the end makes the data that the list tests
 * feed in.
 */
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

#include "games/domino_lobby/model/ModelOfLobby.h"
#include "games/domino_lobby/view/ViewContext.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace domlobby_view_test {

// A portrait stage on the manual clock, a text store of its own and a context whose actions
// record what the screens ask for.
class LobbyViewFixture : public ::testing::Test {
protected:
    // The limits are copied out of the filter at the call, so a later change of the filter does
    // not alter a recorded request.
    struct TableRequest {
        double minLimit;
        double maxLimit;
        bool firstLoad;
        int start;
    };

    LobbyViewFixture() {
        store.addResource(QStringLiteral("resources"));
        store.setLanguages({QStringLiteral("en_US")});
        store.setLocale(QStringLiteral("en_US"));
        // Each entry is key=value, ended by CR LF. A key that is not listed shows as the key
        // itself, as the tests see with words.lobby.
        store.loadResourcesLocally(QStringLiteral(
            "<locales><en_US>words.yes=Yes\r\nwords.no=No\r\nwords.createTable=Create table\r\n"
            "state.RegistrationOpened=Registration\r\nstateInfo.Active=Running\r\nwords.name=Name\r\n"
            "words.place=Place\r\n</en_US></locales>"));
        context.kit.texts = kit::LobbyTexts::of(store);
        // The context holds plain addresses of store and model, and the actions capture this, so
        // no screen may use the context after the fixture is gone. Screens held as members of a
        // derived fixture are destroyed before these members.
        context.store = &store;
        context.model = &model;
        auto& a = context.actions;
        a.getTable = [this](const domlobby::Filter& f, bool first, int start) {
            tableRequests.push_back({f.minLimit, f.maxLimit, first, start});
        };
        a.joinTable = [this](const QString& id) { joins.push_back(id); };
        a.createTable = [this](const domlobby::CreateTableRequest& r) { creates.push_back(r); };
        // The first number tells the four kinds of request apart. -1 fills index and count where a
        // request carries only an id.
        a.getTournamentDetails = [this](int id) { sent.push_back({104, id, -1, -1}); };
        a.getTournamentInfo = [this](int id) { sent.push_back({110, id, -1, -1}); };
        a.getTournamentPlayersInfo = [this](int id, int index, int count) { sent.push_back({106, id, index, count}); };
        a.registerOnTournament = [this](int id) { sent.push_back({107, id, -1, -1}); };
        a.gotoLobby = [this] { ++gotoLobbies; };
        a.sendLog = [this](const QString& line) { logs.push_back(line); };
        // The middle number is dropped; a test sees the name and the row id.
        a.post = [this](const QString& name, int, int rowId) { posts.emplace_back(name, rowId); };
        a.userName = [] { return QStringLiteral("Player1"); };
    }

    // The tap goes to the stage at the centre of the object's bounds, not to the object itself, so
    // something lying on top there would take it.
    void tap(const platform::DisplayObject& object) { tapAt(object.getBounds(stage.get()).center()); }
    void tapAt(QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // A finger drag in steps of 10 units; each step starts the list's 1 s scroll.
    void drag(QPointF from, double dy) {
        // For dy = -25 there are two moves, to -10 and -20, and the release comes at -25. Under 10
        // units there is no move at all, just press and release.
        stage->pointerDown(from);
        const int steps = static_cast<int>(std::abs(dy) / 10);
        for (int i = 1; i <= steps; ++i) stage->pointerMove(from + QPointF(0, (dy > 0 ? 10 : -10) * i));
        stage->pointerUp(from + QPointF(0, dy));
    }
    // Draws the whole stage anew on each call, so the colour is that of the present state.
    QColor pixel(QPointF at) const { return QColor(stage->renderToImage().pixel(at.toPoint())); }

    struct Sent {
        int op;
        int id;
        int index;
        int count;
        bool operator==(const Sent&) const = default;
    };

    // Members are made in this order and destroyed in reverse, so the clock is there before the
    // stage is built and outlasts it.
    testing_support::ManualClock clock;
    link::GameResourcesManager store{link::ResourceSettings::forModule(link::ModuleId::DominoLobby)};
    domlobby::ModelOfLobby model;
    domlobby::ViewContext context;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1080, 1920);
    std::vector<TableRequest> tableRequests;
    std::vector<QString> joins;
    std::vector<domlobby::CreateTableRequest> creates;
    std::vector<Sent> sent;
    std::vector<QString> logs;
    std::vector<std::pair<QString, int>> posts;
    int gotoLobbies = 0;
};

// A wrapped open-table row as the row controllers make it.
inline link::Json tableRow(int id, const char* one, const char* two = "", bool closed = false, double amount = 2.3) {
    // Each cell repeats the table's id and closed state beside its own value.
    auto cell = [id, closed](link::Json value) {
        return link::Json{{"value", std::move(value)}, {"TableId", id}, {"Status", closed}};
    };
    return link::Json{{"PlayerOne", cell(one)},   {"PlayerTwo", cell(two)}, {"Point", cell(175)},
                      {"GameAmount", cell(amount)}, {"Score", cell(3)},
                      {"RowInfo", cell(link::Json{{"TableId", id}, {"Status", closed}})},
                      {"id", id}};
}

}  // namespace domlobby_view_test
