/*
 * Stands in for the game's screens in tests: the fakes implement the view interfaces, and each
 * call either adds a short text to a log, keeps its value in a public field, or does both.
 * FakeViews makes one log and gives it to the lobby, table, tournament, loading and box fakes, so
 * calls on different screens can be checked in the order they happened. set() hands out the same
 * objects the test holds, so a test drives the code, then reads the fakes directly. Clear the log
 * after setup if only later calls matter.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/view/ILoadingView.h"
#include "games/bura/game/view/ILobbyView.h"
#include "games/bura/game/view/IMessageBox.h"
#include "games/bura/game/view/ITableView.h"
#include "games/bura/game/view/ITournamentView.h"
#include "games/bura/game/view/ViewSet.h"

namespace bura::testing {

// One log of what every fake screen was asked, in order, as short texts ("box.text errors.x ok").
struct ViewLog {
    QStringList calls;
    void add(const QString& call) { calls << call; }
    // The calls that start with the prefix.
    QStringList with(const QString& prefix) const {
        QStringList out;
        // The match is a plain, case-sensitive prefix and keeps the order: "table.t" finds both
        // "table.trick player" and "table.timer rival 5/30".
        for (const QString& call : calls)
            if (call.startsWith(prefix)) out << call;
        return out;
    }
    QString last(const QString& prefix) const {
        const QStringList all = with(prefix);
        // QStringList::last() needs a non-empty list, so no match gives an empty string instead.
        return all.isEmpty() ? QString() : all.last();
    }
    void clear() { calls.clear(); }
};

// Common part of the screen fakes. IScreen is a virtual base so that a view interface which also
// inherits it virtually shares one IScreen with this class, and the overrides here serve both.
class FakeScreen : public virtual IScreen {
public:
    FakeScreen(std::shared_ptr<ViewLog> log, QString name) : m_log(std::move(log)), m_name(std::move(name)) {}
    void setActive(bool active, bool) override {
        m_active = active;
        // Showing is logged each time, even when the screen is already active. Hiding leaves no
        // entry and can be seen only through viewActive().
        if (active) m_log->add(m_name + QStringLiteral(".shown"));
    }
    bool viewActive() const override { return m_active; }
    void resize(double, double, double) override {}

protected:
    std::shared_ptr<ViewLog> m_log;
    QString m_name;
    bool m_active = false;
};

class FakeLoading : public FakeScreen, public ILoadingView {
public:
    using FakeScreen::FakeScreen;
    // The parameter hides the field of the same name, hence this->.
    void setPortrait(bool portrait) override { this->portrait = portrait; }
    bool portrait = false;
};

class FakeLobby : public FakeScreen, public ILobbyView {
public:
    using FakeScreen::FakeScreen;
    void updateBallanceTab(const QString& text) override { balanceTab = text; }
    void showLobby() override { m_log->add(QStringLiteral("lobby.page")); }
    void updateLimits(StakeLimits currency, const link::Json& createTableLimits) override {
        limits = currency;
        tableLimits = createTableLimits;
    }
    // The rows' ids, as "1,2,3"; one row's change redraws it in place or adds it at the end.
    void tablesChanged(const std::vector<link::Json>& rows) override {
        // A full list replaces the ids and counts as one draw, however many rows it has. An empty
        // list counts too and leaves the text empty.
        tableIds.clear();
        for (const auto& row : rows) tableIds << tableId(row);
        tables = tableIds.join(u',');
        ++tableDraws;
    }
    void tableChanged(const link::Json& row) override {
        // Only the id is kept, not the row's content. With "1,2", a change to row 2 leaves the
        // text as it was and shows only in tableDraws, while row 4 makes it "1,2,4".
        if (!tableIds.contains(tableId(row))) tableIds << tableId(row);
        tables = tableIds.join(u',');
        ++tableDraws;
    }
    void tableRemoved(const QString& id) override {
        // An id that is not listed changes nothing in the text but still counts as a draw.
        tableIds.removeAll(id);
        tables = tableIds.join(u',');
        ++tableDraws;
    }
    void tournamentsChanged(const std::vector<link::Json>& rows) override {
        // Holds the last full list only. Single changes and removals update tournamentIds and
        // leave these rows alone, so the two can differ.
        tournamentRows = rows;
        tournamentIds.clear();
        for (const auto& row : rows) tournamentIds << tournamentId(row);
        tournaments = tournamentIds.join(u',');
    }
    void tournamentChanged(const link::Json& row) override {
        if (!tournamentIds.contains(tournamentId(row))) tournamentIds << tournamentId(row);
        tournaments = tournamentIds.join(u',');
    }
    void tournamentRemoved(const QString& id) override {
        tournamentIds.removeAll(id);
        tournaments = tournamentIds.join(u',');
    }
    static QString tableId(const link::Json& row) {
        // A table's id sits in the nested RowInfo record, while a tournament's id sits on the row
        // itself.
        return WireValues::toText(WireValues::member(WireValues::member(row, "RowInfo"), "TableId"));
    }
    static QString tournamentId(const link::Json& row) {
        return WireValues::toText(WireValues::member(row, "TournamentId"));
    }
    QStringList tableIds, tournamentIds;
    void chooseTournamentTab(int tab) override { tournamentTab = tab; }
    QString balanceTab, tables, tournaments;
    std::vector<link::Json> tournamentRows;
    // Counts table lists, changes and removals together. Tournament updates are not counted.
    int tableDraws = 0;
    // -1 means that no tab has been chosen yet.
    int tournamentTab = -1;
    StakeLimits limits;
    link::Json tableLimits;
};

class FakeTable : public FakeScreen, public ITableView {
public:
    using FakeScreen::FakeScreen;
    CardsArea& cardsArea() override { return cards; }
    // A fixed width, so positions worked out from it are the same in each run.
    double tableWidth() const override { return 1500; }
    void resetView() override { m_log->add(QStringLiteral("table.resetView")); }
    void playerCardsToTable(const QStringList& codes, bool faceUp) override {
        // Codes a and b face up give "table.player a,b up". An empty list leaves two spaces in a
        // row: "table.player  up".
        m_log->add(QStringLiteral("table.player %1 %2").arg(codes.join(u','), faceUp ? u"up" : u"down"));
    }
    void rivalCardsToTable(const QList<int>& ids, bool faceUp) override {
        QStringList texts;
        for (int id : ids) texts << QString::number(id);
        m_log->add(QStringLiteral("table.rival %1 %2").arg(texts.join(u','), faceUp ? u"up" : u"down"));
    }
    void trickTaken(bool byPlayer) override {
        m_log->add(QStringLiteral("table.trick %1").arg(byPlayer ? u"player" : u"rival"));
    }
    void setHandEnabled(bool enabled) override { handEnabled = enabled; }
    void addFlopCards(const QStringList& codes, int total) override {
        m_log->add(QStringLiteral("table.flop %1 %2").arg(codes.join(u',')).arg(total));
    }
    void showButtons(const QList<int>& codes) override {
        QStringList texts;
        for (int code : codes) texts << QString::number(code);
        // Kept as well as logged, so a test can read the current set of codes without searching
        // the log.
        buttons = texts.join(u',');
        m_log->add(QStringLiteral("table.buttons ") + buttons);
    }
    // Only the first flag is kept; the other three are dropped, so a test cannot check them here.
    void setButtonsActive(bool active, bool, bool, bool) override { buttonsActive = active; }
    // The buttons field keeps the last codes shown, so hiding can be seen only in the log.
    void hideButtons() override { m_log->add(QStringLiteral("table.hideButtons")); }
    void showCachedButtons() override { m_log->add(QStringLiteral("table.cachedButtons")); }
    void setBalance(const QString& text) override { balance = text; }
    void setBet(const QString& text) override { bet = text; }
    void setTableId(const QString& id) override { tableId = id; }
    void setNames(const QString& player, const QString& rival) override { names = player + u'/' + rival; }
    void setScores(int player, int rival) override {
        scores = QStringLiteral("%1:%2").arg(player).arg(rival);
    }
    void resetTimers() override { m_log->add(QStringLiteral("table.stopTimers")); }
    void startTimer(bool player, int seconds, int whole) override {
        // The remaining time comes before the whole: 20 of 30 seconds for the player gives
        // "table.timer player 20/30".
        m_log->add(QStringLiteral("table.timer %1 %2/%3")
                       .arg(player ? u"player" : u"rival")
                       .arg(seconds)
                       .arg(whole));
    }

    CardsArea cards;
    // The two flags start at opposite values, so a first call that enables the hand or turns the
    // buttons off is visible as a change.
    bool handEnabled = false;
    bool buttonsActive = true;
    QString buttons, balance, bet, tableId, names, scores;
};

class FakeTournament : public FakeScreen, public ITournamentView {
public:
    using FakeScreen::FakeScreen;
    void updateView(const link::Json& info) override {
        // Infos pile up, one for each update, while the table and player lists below hold only the
        // latest list and are not logged.
        infos.push_back(info);
        m_log->add(QStringLiteral("tournament.update"));
    }
    void setRegistrationState(int state) override {
        m_log->add(QStringLiteral("tournament.registration %1").arg(state));
    }
    void addTables(const std::vector<link::Json>& list) override { tables = list; }
    void addPlayers(const std::vector<link::Json>& list) override { players = list; }

    std::vector<link::Json> infos, tables, players;
};

// Models a box that stands in one state at a time: each show call replaces the state before it.
// Only showText() leaves a text key behind; the other show calls clear it, so showsText() cannot
// match a message that has since been replaced.
class FakeMessageBox : public IMessageBox {
public:
    explicit FakeMessageBox(std::shared_ptr<ViewLog> log) : m_log(std::move(log)) {}
    void resize(double, double width, double) override { centredWidth = width; }
    void setVertical(bool portrait) override { vertical = portrait; }
    void showText(const QString& key, bool showOk) override {
        shownText = key;
        showing = Shown::Text;
        // The space belongs to the suffix, so an entry without the OK button has no trailing
        // blank.
        m_log->add(QStringLiteral("box.text %1%2").arg(key, showOk ? QStringLiteral(" ok") : QString()));
    }
    void hideMessage() override {
        // Hiding is logged even if nothing was showing, and it leaves the wait list untouched.
        shownText.clear();
        showing = Shown::Nothing;
        m_log->add(QStringLiteral("box.hide"));
    }
    // shownText is empty while another kind of message stands, so without the first test an empty
    // key would count as shown.
    bool showsText(const QString& key) const override { return !key.isEmpty() && shownText == key; }
    Shown shown() const override { return showing; }
    // Only logged: the message that is showing stays.
    void stopCountdowns() override { m_log->add(QStringLiteral("box.stopCountdowns")); }
    void showWaiting() override {
        shownText.clear();
        showing = Shown::Waiting;
        m_log->add(QStringLiteral("box.waiting"));
    }
    void showWon(int hasWon, int seconds) override {
        shownText.clear();
        showing = Shown::Won;
        m_log->add(QStringLiteral("box.won %1 %2").arg(hasWon).arg(seconds));
    }
    void showReCreateGame(const link::Json&) override {
        shownText.clear();
        showing = Shown::ReCreateGame;
        m_log->add(QStringLiteral("box.rematch"));
    }
    void showNewGameOffer(const link::Json&) override {
        shownText.clear();
        showing = Shown::NewGameOffer;
        m_log->add(QStringLiteral("box.newRules"));
    }
    void showUserLeave(int seconds, const QString& key) override {
        shownText.clear();
        showing = Shown::UserLeave;
        m_log->add(QStringLiteral("box.userLeave %1 %2").arg(seconds).arg(key));
    }
    void showJoinPending(const link::Json&) override {
        shownText.clear();
        showing = Shown::JoinPending;
        m_log->add(QStringLiteral("box.joinPending"));
    }
    void addPlayerToWaitList(const link::Json& applicant, const QString& key) override {
        shownText.clear();
        showing = Shown::WaitList;
        // Names pile up in order of arrival and may repeat. An applicant without a UserName adds
        // an empty name.
        waitList << QString::fromStdString(applicant.value("UserName", std::string()));
        m_log->add(QStringLiteral("box.waitList %1").arg(key));
    }
    // Drops each entry with this name. The box stays in its WaitList state even when the list
    // becomes empty.
    void removePlayerByName(const QString& userName) override { waitList.removeAll(userName); }
    void clearWaitList() override { waitList.clear(); }

    QStringList waitList;
    // The text the box stands showing, as the real box keeps it.
    QString shownText;
    Shown showing = Shown::Nothing;
    bool vertical = false;
    double centredWidth = 0;

private:
    std::shared_ptr<ViewLog> m_log;
};

// A view set of fakes sharing one log.
struct FakeViews {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // fakes below take this pointer in their initialisers.
    std::shared_ptr<ViewLog> log = std::make_shared<ViewLog>();
    std::shared_ptr<FakeLobby> lobby = std::make_shared<FakeLobby>(log, QStringLiteral("lobby"));
    std::shared_ptr<FakeTable> table = std::make_shared<FakeTable>(log, QStringLiteral("table"));
    std::shared_ptr<FakeTournament> tournament =
        std::make_shared<FakeTournament>(log, QStringLiteral("tournament"));
    std::shared_ptr<FakeLoading> loading = std::make_shared<FakeLoading>(log, QStringLiteral("loading"));
    std::shared_ptr<FakeMessageBox> box = std::make_shared<FakeMessageBox>(log);

    // The set shares ownership with this struct, so a test can still read the fakes while the code
    // under test holds them. The order is positional and must match ViewSet.
    ViewSet set() const { return ViewSet{lobby, table, tournament, loading, box}; }
};

}  // namespace bura::testing
