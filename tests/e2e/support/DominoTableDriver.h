#pragma once

#include <QStringList>

#include <memory>

namespace dom {
class ButtonsPopup;
class TableMediator;
class TableProxy;
class UserSettingsMediator;
}  // namespace dom

namespace e2e {

class AppHarness;

// Plays the domino table module through the pointer, as a player would: taps a stone that has
// one place, drags one onto the first marker the line offers, draws from the reserve when the
// table asks for it, closes a popup with an OK button that stands over the table; and finds the
// question popup on screen. A tap that changes nothing on the table is a problem: the driver
// notes it and does nothing more.
class DominoTableDriver {
public:
    explicit DominoTableDriver(AppHarness& app) : m_app(app) {}

    dom::TableMediator* table() const;
    dom::UserSettingsMediator* flow() const;
    std::shared_ptr<dom::TableProxy> model() const;
    // The table's line of play stands on the stage.
    bool onTable() const;
    // The question popup on the table, if one is shown.
    dom::ButtonsPopup* question() const;
    // Whether it is the player's move (or draw).
    bool ownTurn() const;
    // One step of the own turn (a popup's OK first); false when nothing could be done or a
    // problem stops the driver.
    bool playOneStep();
    // Taps the OK of the popup over the table, if one is shown; true when one was closed.
    bool closeBlockingPopup();

    int draws = 0;
    int drags = 0;
    int steps = 0;
    int popupsClosed = 0;
    QStringList problems;

private:
    AppHarness& m_app;
};

}  // namespace e2e
