/*
 * Drives the table's offers by clicking real buttons in the harness and checks the outcome in the
 * popups and in the game server's log. A step waits for its popup, clicks, and where the server
 * has to act, waits for the matching log line before it reports success. Problems travel back as
 * text, so a step that builds on another returns the first text that is not empty. The class keeps
 * no state besides the harness, so the order of the steps rests with the caller.
 */
#include "TableOffersFlow.h"

#include <QRegularExpression>

#include "BackgammonTableHarness.h"
#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/popups/PopupOfCreateTable.h"
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"
#include "games/backgammon_game/view/popups/PopupOfMatchResults.h"
#include "games/backgammon_game/view/popups/PopupOfSurrendingSettings.h"
#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"
#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfAnswer.h"
#include "kit/ControlButton.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "platform/display/MovieClip.h"

namespace e2e {

bool TableOffersFlow::logged(const QString& text, int timeoutMs) const {
    return m_app.games().waitForLog(text, timeoutMs);
}

QString TableOffersFlow::log(const QString& text) const {
    const QStringList& lines = m_app.games().log();
    // Searched from the end, so that among several matching lines the latest one wins.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(text)) return lines.at(i);
    return {};
}

bg::ViewOfRightField& TableOffersFlow::field() const {
    return *m_app.table()->rightField();
}

// Play stops as soon as the popup is shown; it is then fetched anew through waitForPopup, which
// may find it gone. On a stall the harness's own account is added to the text.
QString TableOffersFlow::waitForTheDouble(bg::PopupOfDoubleOffer** offer) {
    const GameRecord record =
        m_app.playUntil([this] { return m_app.shownPopup<bg::PopupOfDoubleOffer>() != nullptr; }, 120'000);
    if (!record.ended) return QStringLiteral("no double offered\n") + record.stall;
    *offer = m_app.waitForPopup<bg::PopupOfDoubleOffer>();
    return *offer ? QString() : QStringLiteral("the double offer went");
}

QString TableOffersFlow::answerTheDouble(bool beaver) {
    bg::PopupOfDoubleOffer* offer = nullptr;
    if (QString problem = waitForTheDouble(&offer); !problem.isEmpty()) return problem;
    // Checked before a plain Accept as well, so this step fits only tables whose terms allow a
    // beaver.
    if (!offer->doubleButton()->visible()) return QStringLiteral("no 2X on a table whose terms allow a beaver");
    m_app.click(beaver ? *offer->doubleButton() : *offer->acceptButton());
    return {};
}

QString TableOffersFlow::surrenderAtTheNextRoll(int points, bool series) {
    QString problem;
    bool offered = false;
    // The callback does the whole surrender at the user's roll and leaves its findings in problem,
    // as it can't return them itself. It sets offered even when the popup is missing, so that play
    // ends at once instead of running to the time-out.
    const GameRecord record = m_app.playUntil(
        [&] { return offered; }, 120'000,
        [&](GameRecord&) {
            m_app.click(*field().surrenderButton());
            bg::PopupOfSurrendingSettings* settings = m_app.waitForPopup<bg::PopupOfSurrendingSettings>();
            if (!settings) {
                problem = QStringLiteral("no surrender settings popup");
            } else {
                // Only a series compares the start value; a single game hides the spinner, which
                // the next check covers.
                if (series && settings->spinner()->value() != points)
                    problem = QStringLiteral("the spinner starts at %1").arg(settings->spinner()->value());
                if (settings->spinner()->visible() != series) problem += QStringLiteral(" the spinner's visibility is wrong");
                m_app.click(*settings->offerButton());
            }
            offered = true;
            return false;
        });
    if (!record.ended) return QStringLiteral("never the user's roll\n") + record.stall;
    if (!problem.isEmpty()) return problem;
    // The click alone proves little: the step succeeds once the server has logged the same number
    // of points.
    if (!logged(QStringLiteral("user=sandbox accepted points=%1").arg(points)))
        return QStringLiteral("no surrender of %1 points taken").arg(points);
    return {};
}

QString TableOffersFlow::openTheCreateForm(bg::PopupOfCreateTable** form) {
    bg::PopupOfMatchResults* results = m_app.waitForPopup<bg::PopupOfMatchResults>(30'000);
    if (!results) return QStringLiteral("no match results");
    m_app.click(*results->playAgainButton());
    *form = m_app.waitForPopup<bg::PopupOfCreateTable>();
    if (!*form) return QStringLiteral("no create form after Play again");
    // The popup is the client's side; this line shows that the server has begun the creation too.
    if (!logged(QStringLiteral("user=player1 creation started"))) return QStringLiteral("no table creation started");
    return {};
}

QString TableOffersFlow::createTable(bg::PopupOfCreateTable& form,
                                     const std::function<void(kit::CreateTableForm&)>& pick, QString* tableId) {
    // An empty pick leaves the form's values as they stand.
    if (pick) pick(*form.form());
    m_app.click(*form.createButton());
    // Waiting first makes sure the line is there when the id is cut out of it below.
    if (!logged(QStringLiteral("create user=player1 table="))) return QStringLiteral("no table created");
    *tableId = QRegularExpression(QStringLiteral("create user=player1 table=(\\d+)"))
                   .match(log(QStringLiteral("create user=player1")))
                   .captured(1);
    return {};
}

// Needs a wait list that exists already; waitListShown tells whether it is on screen.
bg::Grid& TableOffersFlow::grid() const {
    return *m_app.popups()->waitList()->grid();
}

bool TableOffersFlow::waitListShown() const {
    return m_app.shownPopup<bg::ViewOfWaitList>() != nullptr;
}

// Null when no row bears the name; with several such rows the first one is returned.
bg::GridCell* TableOffersFlow::rowOf(const QString& name) const {
    for (const auto& row : grid().rows())
        if (row->userNameAsId() == name) return row.get();
    return nullptr;
}

QString TableOffersFlow::answer(bg::GridCell& row, bool accept) {
    const std::size_t column = accept ? 6 : 7;  // the Yes and No columns
    // The cast gives null when the cell holds another kind of skin, which is reported like a
    // missing button.
    auto* skin = dynamic_cast<bg::SkinOfAnswer*>(row.skin(column));
    if (!skin || !skin->button()) return QStringLiteral("no answer button in the row");
    m_app.click(*skin->button());
    return {};
}

}  // namespace e2e
