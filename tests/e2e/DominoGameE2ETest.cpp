// A player's match at the domino table against the sandbox opponent, as the joiner of its open
// table 201 and as the owner of an own table the opponent asks to join: the launcher and the
// table module wired as the app wires them, the sandbox content and game servers in-process, and
// only pointer events on the stage: a tap on the table icon, taps and drags of own stones onto
// the markers the line offers, taps on the reserve, the double button and the popups' buttons.
// Midway through the joiner's match the link drops and the table rejoins.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "games/domino_game/entry/Domino.h"
#include "games/domino_game/game/geometry/LineGeometry.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/view/DominoStone.h"
#include "games/domino_game/view/HighlightPlace.h"
#include "games/domino_game/view/LineOfPlayView.h"
#include "games/domino_game/view/ReserveView.h"
#include "games/domino_game/view/StoneRack.h"
#include "games/domino_game/view/TableMediator.h"
#include "games/domino_game/view/UserSettingsMediator.h"
#include "games/domino_game/view/ViewOfRightField.h"
#include "games/domino_game/view/popup/ButtonsPopup.h"
#include "kit/ControlButton.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/bus/Facade.h"
#include "support/AppHarness.h"
#include "support/DominoTableDriver.h"

namespace {

using testing_support::waitFor;

// Every element of the line: name, rotation and bounds, in drawing order.
QString lineOf(const dom::LineGeometry& g) {
    QStringList out;
    for (const dom::LineElement& e : g.elements()) {
        if (e.isMarker()) continue;
        out << QStringLiteral("%1 r%2 %3,%4").arg(e.name).arg(e.rotation).arg(e.bounds.x()).arg(e.bounds.y());
    }
    return out.join(u'|');
}

// What a match through the pointer met.
struct MatchRecord {
    bool ended = false;
    bool doubled = false;
    bool dropped = false;
    int ownSteps = 0;
    QStringList problems;
};

class DominoGameE2E : public ::testing::Test {
protected:
    // The launcher opens the table entry with that status: "1" joins table 201, "0" opens an own
    // table. Then a tap on the table icon, until the first hand starts.
    void openTable(const QString& status, int refusePlayEvery = 0,
                   const sandbox::kit::ChaosSettings& chaos = sandbox::kit::ChaosSettings{}) {
        testing_support::SandboxGameServer::Options options;
        options.dominoRefusePlayEvery = refusePlayEvery;
        options.opponentPauseMs = slowOpponentMs > 0 ? slowOpponentMs : chaos.moments.isEmpty() ? 20 : 300;
        options.dominoOpponentDoubles = opponentDoubles;
        options.chaos = chaos;
        options.actionTime = 600;
        options.timeBank = 600;
        QString error;
        ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
        auto values = app.games().documentValues();
        values[QStringLiteral("DOMINO_TABLE_ID")] = QStringLiteral("201");
        values[QStringLiteral("DOMINO_STATUS")] = status;
        ASSERT_TRUE(app.startLauncher(QStringLiteral("DominoGame"), &dom::Domino::create, values, QSize(1280, 720),
                                      &error))
            << error.toStdString();
        // The domino table's icon stands past the window's right edge: the panel is swiped first.
        app.drag(QPointF(1000, 360), QPointF(300, 360));
        app.settle(1500);
        app.tapIcon(3);
        ASSERT_TRUE(waitFor([this] { return onTable(); }, 20'000)) << "the table did not open from its icon";
    }

    // Plays until the match ends: questions answered yes (the join offer, a double offered to us),
    // one double offered, and with dropAfter the link dropped after that many own steps and the
    // line compared after the rejoin.
    MatchRecord playMatch(int dropAfter) {
        MatchRecord record;
        const auto matchOver = [this] { return !app.games().logLines(QStringLiteral("match ")).isEmpty(); };
        record.ended = waitFor(
            [&] {
                if (matchOver() || !driver.problems.isEmpty()) return true;
                if (!compareRejoins(record)) return true;
                if (beforeStep && beforeStep(record)) return !record.problems.isEmpty();
                if (dom::ButtonsPopup* q = question()) {
                    if (q == flow()->gameOverPopup()) return true;
                    app.click(*q->confirmButton);
                    return false;
                }
                kit::ControlButton* doubleButton = flow()->rightField()->doubleButton();
                if (!record.doubled && doubleButton->enabled() && model()->activeGambler()) {
                    app.click(*doubleButton);
                    record.doubled = true;
                    if (!app.games().waitForLog(QStringLiteral("double "), 10'000))
                        record.problems << "no double logged";
                    return false;
                }
                if (!model()->activeGambler() && !model()->reserveRequired()) return false;
                if (dropAfter > 0 && !record.dropped && record.ownSteps == dropAfter) {
                    record.dropped = true;
                    const QString lineBeforeDrop = lineOf(table()->line().geometry());
                    app.games().server().dropAllLinks();
                    if (!app.games().waitForLog(QStringLiteral("rejoined"), 30'000))
                        record.problems << "no rejoin logged";
                    if (!waitFor([&] { return lineOf(table()->line().geometry()) == lineBeforeDrop; }, 10'000))
                        record.problems << "the line after the rejoin differs:\n" +
                                               lineOf(table()->line().geometry()) + "\nbefore:\n" + lineBeforeDrop;
                    return false;
                }
                if (playOneStep()) {
                    ++record.ownSteps;
                    app.settle(60);
                }
                return false;
            },
            600'000);
        return record;
    }

    // The stones of a line as pip pairs, lower first, in order of their pips: the server's line
    // ("F6/6*,L6/2") or the client's element names ("6/6", "2/6").
    static QStringList stones(const QStringList& names) {
        QStringList out;
        for (QString name : names) {
            name.remove(u'*');
            if (!name.isEmpty() && name.front().isLetter()) name = name.mid(1);
            const int a = name.section(u'/', 0, 0).toInt();
            const int b = name.section(u'/', 1, 1).toInt();
            out << QStringLiteral("%1/%2").arg(std::min(a, b)).arg(std::max(a, b));
        }
        out.sort();
        return out;
    }
    QStringList clientStones() const {
        QStringList names;
        for (const dom::LineElement& e : table()->line().geometry().elements())
            if (!e.isMarker()) names << e.name;
        return stones(names);
    }
    // After each rejoin the server logged, the client's line is the one the server held then;
    // only the latest rejoin counts where several came before a look.
    bool compareRejoins(MatchRecord& record) {
        const QStringList rejoins =
            app.games().logLines(QStringLiteral("link ")).filter(QStringLiteral("user=player1 rejoined"));
        if (rejoins.size() <= rejoinsChecked) return true;
        rejoinsChecked = static_cast<int>(rejoins.size());
        const QString line = rejoins.back().section(QStringLiteral(" line="), 1).section(u' ', 0, 0);
        const QStringList server = stones(line.split(u',', Qt::SkipEmptyParts));
        if (waitFor([&] { return clientStones() == server; }, 5'000)) return true;
        record.problems << QStringLiteral("rejoin %1: the client's line %2, the server's %3")
                               .arg(rejoinsChecked)
                               .arg(clientStones().join(u' '), server.join(u' '));
        return false;
    }

    // The server's account of the player's stones: none refused.
    void expectNoOwnStoneRefused() {
        const QStringList own = app.games().logLines(QStringLiteral("stone ")).filter(QStringLiteral("user=player1"));
        EXPECT_FALSE(own.isEmpty());
        EXPECT_TRUE(own.filter(QStringLiteral(" refused")).isEmpty()) << own.filter(" refused").join('\n').toStdString();
    }

    dom::TableMediator* table() const { return driver.table(); }
    dom::UserSettingsMediator* flow() const { return driver.flow(); }
    std::shared_ptr<dom::TableProxy> model() const { return driver.model(); }
    bool onTable() const { return driver.onTable(); }
    dom::ButtonsPopup* question() const { return driver.question(); }
    bool playOneStep() { return driver.playOneStep(); }

    // What the player sees of a hand: the line, the own rack and an offered double.
    QString shown() const {
        QStringList rack;
        const dom::StoneRack& own = *table()->ownRack();
        for (int i = 0; i < own.count(); ++i) rack << own.at(i)->name();
        const bool offer = question() && question() == flow()->doublePopup();
        return QStringLiteral("line %1; rack %2%3")
            .arg(clientStones().join(u' '), stones(rack).join(u' '), offer ? QStringLiteral("; double offered") : QString());
    }

    e2e::AppHarness app;
    e2e::DominoTableDriver driver{app};
    int rejoinsChecked = 0;
    int slowOpponentMs = 0;        // the sandbox opponent's pause, where a test reads the table meanwhile
    bool opponentDoubles = false;  // the sandbox opponent offers doubles
    // Runs before each step of playMatch; true when it acted instead.
    std::function<bool(MatchRecord&)> beforeStep;
};

}  // namespace

TEST_F(DominoGameE2E, AMatchOfTheDominoGameAsJoinerThroughThePointer) {
    openTable(QStringLiteral("1"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start match="), 20'000));
    const MatchRecord record = playMatch(4);
    ASSERT_TRUE(record.ended) << "no match end within the time limit after " << record.ownSteps << " own steps";
    const int ownSteps = record.ownSteps;

    // Play again: yes on the game-over question, and a new match starts at the same table.
    ASSERT_TRUE(waitFor([this] { return flow()->gameOverPopup() && flow()->gameOverPopup()->parent(); }, 20'000))
        << "no game-over question";
    const int matchesBefore = app.games().logLines(QStringLiteral("hand ")).filter(QStringLiteral("start match=")).size();
    app.click(*flow()->gameOverPopup()->confirmButton);
    EXPECT_TRUE(app.games().waitForLog(QStringLiteral("again "), 20'000));
    EXPECT_TRUE(waitFor(
        [&] {
            return app.games().logLines(QStringLiteral("hand ")).filter(QStringLiteral("start match=")).size() >
                   matchesBefore;
        },
        20'000))
        << "no new hand after play again";
    std::cout << ownSteps << " own steps, " << driver.draws << " draws, " << driver.drags << " drags, "
              << app.games().logLines(QStringLiteral("blocked ")).size() << " blocked hands, "
              << app.games().logLines(QStringLiteral("pass ")).size() << " passes\n";
    EXPECT_TRUE(record.problems.isEmpty()) << record.problems.join('\n').toStdString();
    EXPECT_TRUE(driver.problems.isEmpty()) << driver.problems.join('\n').toStdString();
    EXPECT_TRUE(record.dropped);
    EXPECT_GT(driver.draws, 0) << "no draw from the reserve in the whole match";
    EXPECT_GT(driver.drags, 0);
    expectNoOwnStoneRefused();
    EXPECT_FALSE(app.games().logLines(QStringLiteral("double ")).filter(QStringLiteral("accepted")).isEmpty())
        << app.games().logLines(QStringLiteral("double ")).join('\n').toStdString();
    EXPECT_FALSE(app.games().logLines(QStringLiteral("hand ")).filter(QStringLiteral("winner=")).isEmpty());
    EXPECT_FALSE(app.games().logLines(QStringLiteral("blocked ")).isEmpty()) << "the seeded deal blocks a hand";
}

// As owner: the table opens empty, the sandbox opponent asks to join, the join popup's yes seats it
// and the match is played to its end.
TEST_F(DominoGameE2E, AMatchOfTheDominoGameAsOwnerThroughThePointer) {
    openTable(QStringLiteral("0"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("create user=player1 table="), 20'000));
    ASSERT_TRUE(waitFor([this] { return question() == flow()->joinGamePopUp() && question(); }, 20'000))
        << "no join offer shown to the owner";
    const MatchRecord record = playMatch(0);
    ASSERT_TRUE(record.ended) << "no match end within the time limit after " << record.ownSteps << " own steps";
    std::cout << record.ownSteps << " own steps as owner, " << driver.draws << " draws, " << driver.drags << " drags\n";
    const QString created = app.games().logLines(QStringLiteral("create user=player1 table=")).front();
    const QString table = created.section(QStringLiteral("table="), 1).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(app.games().logLines(QStringLiteral("join table=%1 owner=player1 accepted").arg(table)).size(), 1)
        << app.games().logLines(QStringLiteral("join ")).join('\n').toStdString();
    EXPECT_FALSE(app.games().logLines(QStringLiteral("hand ")).filter(QStringLiteral("winner=")).isEmpty());
    EXPECT_TRUE(record.problems.isEmpty()) << record.problems.join('\n').toStdString();
    EXPECT_TRUE(driver.problems.isEmpty()) << driver.problems.join('\n').toStdString();
    expectNoOwnStoneRefused();
}

// The server refuses every second stone by its reply code alone: each time the stone comes back
// to the rack, playable, and the player plays it again until the match ends.
TEST_F(DominoGameE2E, APlayRefusedByReplyCodeIsPlayedAgainThroughThePointer) {
    openTable(QStringLiteral("1"), 2);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start match="), 20'000));
    const MatchRecord record = playMatch(0);
    EXPECT_TRUE(driver.problems.isEmpty()) << driver.problems.join('\n').toStdString();
    ASSERT_TRUE(record.ended) << "no match end within the time limit after " << record.ownSteps << " own steps";
    const QStringList own = app.games().logLines(QStringLiteral("stone ")).filter(QStringLiteral("user=player1"));
    const QStringList refused = own.filter(QStringLiteral("alone) line="));
    EXPECT_GT(refused.size(), 1) << own.join('\n').toStdString();
    // Each refused stone is the next one accepted: played again, not lost.
    for (const QString& line : refused) {
        const QString stone = line.section(QStringLiteral(" stone="), 1).section(QLatin1Char(' '), 0, 0);
        const int at = own.indexOf(line);
        ASSERT_LT(at + 1, own.size()) << line.toStdString();
        EXPECT_TRUE(own[at + 1].contains(QStringLiteral(" stone=") + stone + u' ') &&
                    own[at + 1].contains(QStringLiteral(" accepted")))
            << line.toStdString() << "\nthen: " << own[at + 1].toStdString();
    }
    EXPECT_TRUE(record.problems.isEmpty()) << record.problems.join('\n').toStdString();
}

// The link drops at random moments of the hands (a turn begun, a rejoin answered, a double
// offered, each a seeded time after), at least twenty times: after every rejoin the client's
// line is the server's, and the match is played to its end.
TEST_F(DominoGameE2E, AMatchWithTheLinkDroppedAtRandomMomentsRestoresTheLineAndEnds) {
    sandbox::kit::ChaosSettings chaos;
    chaos.moments = {QStringLiteral("turn"), QStringLiteral("replay"), QStringLiteral("offer")};
    chaos.percent = 45;
    chaos.seed = 3;
    chaos.delayMs = 300;
    openTable(QStringLiteral("1"), 0, chaos);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start match="), 20'000));
    const MatchRecord record = playMatch(0);
    const int drops = static_cast<int>(app.games().logLines(QStringLiteral("chaos drop")).size());
    std::cout << drops << " drops, " << rejoinsChecked << " rejoins checked, " << record.ownSteps << " own steps\n";
    EXPECT_TRUE(driver.problems.isEmpty()) << driver.problems.join('\n').toStdString();
    EXPECT_TRUE(record.problems.isEmpty()) << record.problems.join('\n').toStdString();
    ASSERT_TRUE(record.ended) << "no match end within the time limit after " << record.ownSteps << " own steps";
    EXPECT_FALSE(app.games().logLines(QStringLiteral("match ")).isEmpty());
    EXPECT_GE(drops, 20);
    EXPECT_GE(rejoinsChecked, drops - 1) << "a drop without its rejoin";
}

// The link drops at each stage of a hand: the player to lay a stone, the player to draw, the
// opponent to play, and a double offered to the player. After each rejoin the table shows the
// line, the own rack and the offer as before the drop, and the match is played to its end.
TEST_F(DominoGameE2E, ALinkDroppedAtEachStageOfAHandRestoresTheTableAndTheMatchEnds) {
    enum Stage { ToPlay, ToDraw, OpponentToPlay, DoubleOffered, StageCount };
    bool done[StageCount] = {};
    slowOpponentMs = 1200;
    opponentDoubles = true;
    openTable(QStringLiteral("1"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start match="), 20'000));
    int ownSteps = 0;
    beforeStep = [&](MatchRecord& record) {
        if (!table() || !model()) return false;
        const bool offer = question() && question() == flow()->doublePopup();
        Stage at = StageCount;
        if (offer) at = DoubleOffered;
        else if (question()) return false;
        else if (model()->reserveRequired()) at = ToDraw;
        else if (model()->activeGambler()) at = ToPlay;
        else if (!clientStones().isEmpty() && ownSteps > 0 && record.ownSteps > ownSteps) at = OpponentToPlay;
        ownSteps = record.ownSteps;
        if (at == StageCount || done[at]) return false;
        done[at] = true;
        app.settle(400);
        const QString before = shown();
        const int rejoins = static_cast<int>(
            app.games().logLines(QStringLiteral("link ")).filter(QStringLiteral("user=player1 rejoined")).size());
        app.games().server().dropAllLinks();
        if (!waitFor(
                [&] {
                    return app.games().logLines(QStringLiteral("link ")).filter(QStringLiteral("user=player1 rejoined")).size() >
                           rejoins;
                },
                30'000)) {
            record.problems << QStringLiteral("stage %1: no rejoin").arg(at);
            return true;
        }
        if (!waitFor([&] { return shown() == before; }, 5'000))
            record.problems << QStringLiteral("stage %1: before the drop %2; after the rejoin %3").arg(at).arg(before, shown());
        return true;
    };
    const MatchRecord record = playMatch(0);
    EXPECT_TRUE(driver.problems.isEmpty()) << driver.problems.join('\n').toStdString();
    EXPECT_TRUE(record.problems.isEmpty()) << record.problems.join('\n').toStdString();
    ASSERT_TRUE(record.ended) << "no match end within the time limit after " << record.ownSteps << " own steps";
    for (int at = 0; at < StageCount; ++at) EXPECT_TRUE(done[at]) << "no drop at stage " << at;
    EXPECT_FALSE(app.games().logLines(QStringLiteral("match ")).isEmpty());
}
