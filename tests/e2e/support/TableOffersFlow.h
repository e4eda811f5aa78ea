#pragma once

#include <QString>

#include <functional>

namespace bg {
class Grid;
class GridCell;
class PopupOfCreateTable;
class PopupOfDoubleOffer;
class ViewOfRightField;
}  // namespace bg
namespace kit {
class CreateTableForm;
}

namespace e2e {

class BackgammonTableHarness;

// The steps of the table's offers as a player takes them through the pointer, over a running
// harness: the sandbox opponent's double, a surrender, the match results into the create form,
// and the owner's wait list. Each step returns what went wrong, or an empty text.
class TableOffersFlow {
public:
    explicit TableOffersFlow(BackgammonTableHarness& app) : m_app(app) {}

    // Plays on until the opponent's double is on screen (its fade-in done); offer gets it.
    QString waitForTheDouble(bg::PopupOfDoubleOffer** offer);
    // Answers the double on screen: Accept, or "2X" for a beaver.
    QString answerTheDouble(bool beaver);
    // Plays on until the user is to roll, then surrenders through the settings popup, whose
    // spinner must start at the points (a series) or be hidden (a single game); the server must
    // take the surrender of those points.
    QString surrenderAtTheNextRoll(int points, bool series);
    // From the match results on screen: Play again opens the create form.
    QString openTheCreateForm(bg::PopupOfCreateTable** form);
    // Picks on the form, creates the table and returns its id in tableId.
    QString createTable(bg::PopupOfCreateTable& form, const std::function<void(kit::CreateTableForm&)>& pick,
                        QString* tableId);

    bg::Grid& grid() const;
    bool waitListShown() const;
    bg::GridCell* rowOf(const QString& name) const;
    // Clicks the row's Yes or No button.
    QString answer(bg::GridCell& row, bool accept);

    bool logged(const QString& text, int timeoutMs = 10'000) const;
    // The server's last log line with the text, or an empty text.
    QString log(const QString& text) const;
    bg::ViewOfRightField& field() const;

private:
    BackgammonTableHarness& m_app;
};

}  // namespace e2e
