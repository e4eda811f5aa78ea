/*
 * Drives the card game's screens with taps and drags, from the icon to the lobby, to a created or
 * joined table or a tournament, through play and back. Steps that return a QString give an empty
 * one on success and the reason otherwise. Screens are fetched from bura::Access again and again,
 * since they come and go during waits. openLobby must precede the lobby steps, openCreateForm
 * createTable, and openTournament the steps on its screen. playUntil repeats playStep, which
 * carries m_triedMove from call to call.
 */
#include "support/BuraLobbyFlow.h"

#include "games/bura/com/Access.h"
#include "games/bura/lobbyview/CreateTable.h"
#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/lobbyview/TablesGridItem.h"
#include "games/bura/lobbyview/TournamentsGrid.h"
#include "games/bura/lobbyview/TournamentsGridItem.h"
#include "games/bura/tournamentview/TournamentView.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PanelButton.h"
#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/PlayerCards.h"
#include "games/bura/view/TableView.h"
#include "games/bura/view/forms/JoinPending.h"
#include "games/bura/view/forms/NewGameOffer.h"
#include "games/bura/view/forms/ReCreateGame.h"
#include "games/bura/view/forms/WaitForSecondPlayer.h"
#include "games/bura/view/forms/WaitList.h"
#include "games/bura/view/forms/WaitListItem.h"
#include "games/bura/view/forms/YesNoButtons.h"
#include "games/bura/view/forms/YouWonNewHand.h"
#include "games/bura/view/message/MessageBox.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/MessageBoxButton.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/Held.h"
#include "support/WaitFor.h"

#include <typeinfo>

namespace e2e {

using testing_support::waitFor;

namespace {
// A screen object can exist while it is inactive or detached, so existence alone does not count as
// being shown.
bool onStage(const kit::BaseView* screen) {
    return screen && screen->viewActive() && screen->stage();
}

// Aims at the middle of the card's hit area, which starts at hitX rather than at the card's own
// left edge, and converts it to stage coordinates for the pointer.
QPointF centreOfCard(const bura::Card& card) {
    return card.localToGlobal(
        QPointF(bura::Card::hitX + bura::Card::hitWidth / 2, bura::Card::hitHeight / 2));
}

QPointF centreOfButton(const bura::PanelButton& button) {
    return button.localToGlobal(
        QPointF(bura::PanelButton::buttonWidth / 2, bura::PanelButton::buttonHeight / 2));
}

// What a tap hit, with its parents up to the stage: "type:name < type:name ...".
QString describe(const platform::DisplayObject* hit) {
    if (!hit) return QStringLiteral("nothing");
    QStringList chain;
    // typeid on the dereferenced pointer gives the object's real class, not DisplayObject. The
    // result is plain text, so it stays usable after the objects are gone.
    for (const platform::DisplayObject* o = hit; o; o = o->parent())
        chain << QString::fromLatin1(typeid(*o).name()) + QLatin1Char(':') + o->name();
    return chain.join(QStringLiteral(" < "));
}
}  // namespace

bura::LobbyView* BuraLobbyFlow::lobby() {
    return dynamic_cast<bura::LobbyView*>(bura::Access::lobbyView());
}

bura::TableView* BuraLobbyFlow::table() {
    return dynamic_cast<bura::TableView*>(bura::Access::tableView());
}

bura::tournament::TournamentView* BuraLobbyFlow::tournament() {
    return dynamic_cast<bura::tournament::TournamentView*>(bura::Access::tournamentView());
}

bool BuraLobbyFlow::inLobby() {
    return onStage(lobby());
}

// Stricter than an open table screen: the player's hand must hold a card, so this is false before
// the deal and whenever the hand is empty.
bool BuraLobbyFlow::onTable() {
    bura::TableView* t = table();
    return t && t->viewActive() && t->stage() &&
           !t->cardsTable()->playerPool()->getCards(bura::Card::Hand).empty();
}

QString BuraLobbyFlow::openLobby() {
    // The card game's icon is the fifth, right of the window: the panel is dragged to it first.
    const double w = m_app.stage().stageWidth(), h = m_app.stage().stageHeight();
    // At a stage width of 1280 the drag runs from x = 1100.8 to 204.8, that is 896 to the left at
    // half the height.
    m_app.drag(QPointF(w * 0.86, h / 2), QPointF(w * 0.16, h / 2));
    m_app.settle(500);
    // Counted from zero, so 4 is the fifth icon.
    m_app.tapIcon(4);
    if (!waitFor([] { return table() && table()->viewActive() && table()->stage(); }, 20'000))
        return QStringLiteral("the table screen did not open from the icon");
    // The hand dealt, the panel's lobby button leads to the lobby.
    if (!waitFor([] { return table()->cardsTable()->playerPool()->getCards(bura::Card::Hand).size() >= 3; },
                 20'000))
        return QStringLiteral("no hand was dealt at the open table");
    m_app.settle(500);
    // The button is aimed at by its nominal size, as the other panel buttons are in playStep.
    m_app.click(centreOfButton(*table()->buttons()->lobbyButton()));
    if (!waitFor([] { return inLobby(); }, 20'000))
        return QStringLiteral("the lobby did not open from the table's lobby button");
    m_app.settle(800);
    return {};
}

QString BuraLobbyFlow::chooseMode(int tab) {
    kit::Tabs* modes = lobby()->lobby()->modeTabs();
    // The tab is tested before the tap, so an unknown number gives a message instead of a null
    // dereference.
    if (!modes->getTab(tab)) return QStringLiteral("no mode tab %1").arg(tab);
    m_app.click(*modes->getTab(tab));
    // Success is judged by the tab bar's own state. The pointer to it is kept during the wait, so
    // the lobby has to stay open.
    if (!waitFor([&] { return modes->chosenID() == tab; }, 5'000))
        return QStringLiteral("mode tab %1 not chosen").arg(tab);
    m_app.settle(800);
    return {};
}

QString BuraLobbyFlow::openCreateForm() {
    m_app.click(*lobby()->lobby()->createTableButton());
    // The form may not exist until the tap brings it up, hence the null test before asking whether
    // it is active.
    if (!waitFor([] { return lobby()->createTable() && lobby()->createTable()->viewActive(); }, 5'000))
        return QStringLiteral("the create-table form did not open");
    m_app.settle(600);
    return {};
}

QString BuraLobbyFlow::createTable() {
    // Uses the form without a test, so openCreateForm must have succeeded before.
    m_app.click(*lobby()->createTable()->createButton());
    if (!waitFor([] { return table() && table()->viewActive() && table()->stage(); }, 20'000))
        return QStringLiteral("the created table did not open");
    m_app.settle(300);
    return {};
}

QString BuraLobbyFlow::acceptFirstAsker(const QString& name, int timeoutMs) {
    auto* box = dynamic_cast<bura::MessageBox*>(bura::Access::messageBox());
    if (!box) return QStringLiteral("no message box");
    bura::WaitListItem* asker = nullptr;
    waitFor(
        [&] {
            // A hidden list may still hold rows from before, so its rows are not read until it is
            // shown.
            if (!box->waitList().isShown()) return false;
            for (const auto& item : box->waitList().gridItems())
                if (auto* row = dynamic_cast<bura::WaitListItem*>(item.get());
                    row && row->stage() && (name.isEmpty() || row->userName() == name))
                    asker = row;
            return asker != nullptr;
        },
        timeoutMs);
    // A row without an accept button is treated like no row at all, since there is nothing to tap.
    if (!asker || !asker->acceptButton())
        return name.isEmpty() ? QStringLiteral("nobody asked to join the table")
                              : QStringLiteral("%1 did not ask to join the table").arg(name);
    // The wait that follows can destroy the row. The handle then gives null, where the bare
    // pointer would dangle.
    const Held<bura::WaitListItem> held(asker);
    m_app.settle(600);  // the list may be rebuilt meanwhile
    asker = held.get();
    if (!asker || !asker->stage() || !asker->acceptButton()) return QStringLiteral("the asker's row left the list");
    const QPointF at = m_app.centreOf(*asker->acceptButton());
    const platform::DisplayObject* hit = m_app.stage().targetAt(at);
    // Only the addresses are compared, and before the tap, so the report can tell a tap that
    // missed the button from one that hit it without effect.
    const bool onButton = hit == asker->acceptButton();
    const QString hitText = describe(hit);  // before the tap, which may remove what it hit
    // Copied before the tap because the row may be gone afterwards, while the wait below still
    // looks for this name.
    const QString who = asker->userName();
    m_app.click(at);  // the answered row leaves the list
    const bool answered = waitFor(
        [&] {
            // The box is looked up on each poll. Its disappearance counts as an answer, as does a
            // list with no row of that name.
            auto* now = dynamic_cast<bura::MessageBox*>(bura::Access::messageBox());
            if (!now) return true;
            for (const auto& item : now->waitList().gridItems())
                if (auto* row = dynamic_cast<bura::WaitListItem*>(item.get()); row && row->userName() == who)
                    return false;
            return true;
        },
        5'000);
    if (!answered)
        return QStringLiteral("the tap on %1's accept button hit %2")
            .arg(who, onButton ? QStringLiteral("it") : hitText);
    return {};
}

QString BuraLobbyFlow::joinTableOf(const QString& owner, int timeoutMs) {
    bura::TablesGridItem* row = nullptr;
    // Used twice: as the condition of the wait and again after the slide. It clears row first, so
    // a pointer from the earlier search cannot survive into the second.
    const auto find = [&] {
        row = nullptr;
        for (const auto& item : lobby()->lobby()->tablesGrid()->gridItems())
            if (auto* each = dynamic_cast<bura::TablesGridItem*>(item.get());
                each && each->stage() && each->user() && each->user()->text() == owner && each->playBtn())
                row = each;
        return row != nullptr;
    };
    if (!waitFor(find, timeoutMs)) return QStringLiteral("no table of %1 in the lobby's list").arg(owner);
    m_app.settle(500);  // the rows' slide
    // Repeating the search also fetches the row anew in case the list was rebuilt while the rows
    // were sliding.
    if (!find()) return QStringLiteral("the table of %1 left the list").arg(owner);
    m_app.click(*row->playBtn());
    if (!waitFor([] { return table() && table()->viewActive() && table()->stage(); }, 20'000))
        return QStringLiteral("the joined table did not open");
    m_app.settle(300);
    return {};
}

// The question about another match is the sign of the end: the box object alone proves nothing,
// its form has to be on the stage.
bool BuraLobbyFlow::matchOver() {
    auto* box = dynamic_cast<bura::MessageBox*>(bura::Access::messageBox());
    return box && box->youWonNewHand().stage() != nullptr;
}

QString BuraLobbyFlow::backToLobby() {
    auto* box = dynamic_cast<bura::MessageBox*>(bura::Access::messageBox());
    // The forms of the box on the stage, for the reader of a failure.
    const auto formsShown = [] {
        auto* shown = dynamic_cast<bura::MessageBox*>(bura::Access::messageBox());
        QStringList forms;
        if (!shown) return forms;
        const std::pair<const char*, const platform::DisplayObject*> all[] = {
            {"waitList", &shown->waitList()},           {"waitForSecondPlayer", &shown->waitForSecondPlayer()},
            {"youWonNewHand", &shown->youWonNewHand()}, {"joinPending", &shown->joinPending()},
            {"reCreateGame", &shown->reCreateGame()},   {"newGameOffer", &shown->newGameOffer()}};
        for (const auto& [name, form] : all)
            if (form->stage()) forms << QString::fromLatin1(name);
        return forms;
    };
    // After a match the box asks for another: No leaves the table, whether the rival is still
    // there to hear it or has gone already.
    const auto shownBox = []() -> bura::MessageBox* {
        auto* now = dynamic_cast<bura::MessageBox*>(bura::Access::messageBox());
        return now && now->youWonNewHand().stage() ? now : nullptr;
    };
    // Waits up to 5 s for the question, as it may come a little after the last card. Without a
    // box, or when the time runs out, the way back is the panel's lobby button below.
    if (box && waitFor([&] { return shownBox() != nullptr; }, 5'000)) {
        m_app.settle(600);  // the box's fade-in
        // The fade-in gave the event loop time to take the form away, so it is looked up again
        // before its No button is used.
        if (!shownBox()) return QStringLiteral("the box asking for another match went");
        const QPointF at = m_app.centreOf(*shownBox()->youWonNewHand().buttons().no());
        const QString hit = describe(m_app.stage().targetAt(at));  // before the tap removes it
        m_app.click(at);
        if (!waitFor([] { return inLobby(); }, 10'000))
            return QStringLiteral("the lobby did not open after No (the tap hit %1; the box shows %2)")
                .arg(hit, formsShown().join(u' '));
        m_app.settle(500);
        return {};
    }
    bura::PanelButton* lobbyButton = table()->buttons()->lobbyButton();
    // A hidden button would make the tap land on something else, so this is reported at once
    // instead of after a 20 s wait.
    if (!lobbyButton->visible()) return QStringLiteral("the table shows no lobby button");
    // What lies at the point is described before the tap, because a successful one removes the
    // table.
    const QString hit = describe(m_app.stage().targetAt(centreOfButton(*lobbyButton)));
    m_app.click(centreOfButton(*lobbyButton));
    if (!waitFor([] { return inLobby(); }, 20'000))
        return QStringLiteral("the lobby did not open from the table (the tap hit %1; the box shows %2)")
            .arg(hit, formsShown().join(u' '));
    m_app.settle(500);
    return {};
}

QString BuraLobbyFlow::openTournament(int tournamentId) {
    bura::TournamentsGrid* grid = lobby()->lobby()->tournamentsGrid();
    bura::TournamentsGridItem* row = nullptr;
    const QString id = QString::number(tournamentId);
    waitFor(
        [&] {
            for (const auto& item : grid->gridItems()) {
                auto* card = dynamic_cast<bura::TournamentsGridItem*>(item.get());
                // Ids are compared as text: 7 becomes "7" and must equal the card's ID(). The card
                // must also be on the stage, or there would be nothing to tap.
                if (card && card->ID() == id && card->stage()) row = card;
            }
            return row != nullptr;
        },
        10'000);
    if (!row) return QStringLiteral("tournament %1 is not in the lobby's list").arg(tournamentId);
    // The point is computed once, so the second tap does not touch row, which may no longer be
    // valid after the first.
    const QPointF at = m_app.centreOf(*row);
    m_app.click(at);
    m_app.click(at);
    // The id is compared too, so a tournament screen that still shows another entry does not end
    // the wait.
    if (!waitFor(
            [&] { return onStage(tournament()) && tournament()->state().tournamentId() == tournamentId; },
            20'000))
        return QStringLiteral("the tournament screen did not open for %1").arg(tournamentId);
    m_app.settle(800);
    return {};
}

// Needs the tournament screen open; the tab bar is read from it without a test.
QString BuraLobbyFlow::chooseDetailTab(int tab) {
    kit::Tabs* tabs = tournament()->detailTabs();
    if (!tabs->getTab(tab)) return QStringLiteral("no detail tab %1").arg(tab);
    m_app.click(*tabs->getTab(tab));
    if (!waitFor([&] { return tabs->chosenID() == tab; }, 5'000))
        return QStringLiteral("detail tab %1 not chosen").arg(tab);
    return {};
}

QString BuraLobbyFlow::tapTournamentButton(const QString& expectedKey) {
    if (!tournament()->buttonEnabled()) return QStringLiteral("the tournament button is disabled");
    m_app.click(*tournament()->button());
    // The button is fetched on each poll and judged by its label key. If it already bears
    // expectedKey before the tap, the wait ends at once, so pass the key the tap is to lead to.
    if (!waitFor([&] { return tournament()->button()->labelKey() == expectedKey; }, 10'000))
        return QStringLiteral("the tournament button did not turn to %1").arg(expectedKey);
    m_app.settle(300);
    return {};
}

// Makes at most one decision per call. True means that something was pressed or that the table
// went away after the cards were tapped; false means there was nothing to do yet.
bool BuraLobbyFlow::playStep() {
    bura::TableView* t = table();
    if (!t || !t->viewActive() || !t->stage() || t->buttons()->locked()) return false;
    // Indexes the visible buttons by type, so the code below can ask for MOVE or PASS whatever
    // cell it sits in. Types outside 0 to 31 are left out, and a type that is not visible stays
    // null.
    bura::PanelButton* byType[32] = {};
    for (int i = 0; i < bura::PanelButtons::cellCount; ++i) {
        bura::PanelButton* b = t->buttons()->button(i);
        if (b->visible() && b->type() >= 0 && b->type() < 32) byType[b->type()] = b;
    }
    // Null and inactive buttons give false without a tap, which lets the calls be chained with ||
    // as first choice and fallback.
    const auto tap = [this](bura::PanelButton* b) {
        if (!b || !b->isActive()) return false;
        m_app.click(centreOfButton(*b));
        return true;
    };
    // These two come before card play: if either is active, the step ends with that press.
    if (tap(byType[bura::PanelButton::YES]) || tap(byType[bura::PanelButton::CONTINUE])) return true;
    if (qEnvironmentVariableIsSet("BURA_FLOW_DEBUG")) {
        QStringList seen;
        for (int i = 0; i < bura::PanelButtons::cellCount; ++i) {
            bura::PanelButton* b = t->buttons()->button(i);
            // One entry per cell, as type, visibility and activity: 3v- is a button of type 3 that
            // is visible but not active.
            seen << QStringLiteral("%1%2%3")
                        .arg(b->type())
                        .arg(b->visible() ? "v" : "h")
                        .arg(b->isActive() ? "a" : "-");
        }
        qWarning("flow: buttons %s rival on table %d hand %d", qPrintable(seen.join(u' ')),
                 int(t->cardsTable()->rivalPool()->getCards(bura::Card::Table).size()),
                 int(t->cardsTable()->playerPool()->getCards(bura::Card::Hand).size()));
    }
    // With neither button visible it is not the moment to play, and the cards are left untouched.
    if (!byType[bura::PanelButton::MOVE] && !byType[bura::PanelButton::PASS]) return false;
    bura::PlayerCards& hand = *t->cardsTable()->playerPool();
    const std::size_t toBeat = t->cardsTable()->rivalPool()->getCards(bura::Card::Table).size();
    // An answer needs as many cards as the rival has laid: 2 on the table ask for 2. With none
    // there the player leads, and one card is enough.
    const std::size_t wanted = toBeat > 0 ? toBeat : 1;
    // A vector of its own, so the loops below keep their order and length even if the taps change
    // the hand.
    const std::vector<bura::Card*> cards = hand.getCards(bura::Card::Hand);
    if (cards.size() < wanted) return false;
    // Cards still chosen from an earlier try are tapped first to clear them. Otherwise the taps
    // below would add to that choice or cancel part of it.
    for (bura::Card* c : cards)
        if (c->choosed()) m_app.click(centreOfCard(*c));
    // Takes the first cards in hand order without weighing them; whether they beat the table is
    // left to the client.
    for (std::size_t i = 0; i < wanted; ++i) m_app.click(centreOfCard(*cards[i]));
    const Held<bura::TableView> held(t);
    m_app.settle(50);
    // The buttons went with the table if it left the stage meanwhile.
    if (!held || !t->stage()) return true;
    // The client refuses an answer that does not beat the cards on the table: such an answer is
    // tried as a move once, then passed.
    if (toBeat > 0 && m_triedMove) {
        // Second try at the same answer. With 2 cards to beat, the first call sets the flag and
        // presses MOVE; if that was refused, this call clears it and presses PASS, with MOVE as
        // the fallback.
        m_triedMove = false;
        return tap(byType[bura::PanelButton::PASS]) || tap(byType[bura::PanelButton::MOVE]);
    }
    // Set when answering and cleared when leading, so a lead does not make the following answer
    // start with a pass.
    m_triedMove = toBeat > 0;
    return tap(byType[bura::PanelButton::MOVE]) || tap(byType[bura::PanelButton::PASS]);
}

// The condition handed to waitFor does the playing itself, so one poll is at most one step. An
// empty result means that done() held; otherwise the text reports the timeout.
QString BuraLobbyFlow::playUntil(const std::function<bool()>& done, int timeoutMs) {
    const bool reached = waitFor(
        [&] {
            if (done()) return true;
            // The pause lets the table react to the press before its state is read again.
            if (playStep()) m_app.settle(300);
            // Asked a second time so that an end reached by this step is seen before another one
            // is played.
            return done();
        },
        timeoutMs);
    return reached ? QString() : QStringLiteral("the table did not reach its end in time");
}

}  // namespace e2e
