#pragma once

#include <QString>

namespace bg {

class VOofChecker;

// Turns checker input into the board's commands: hover asks the board controller for the
// targets, a click or right click plays the die the click rule picks, a drop lets the board view
// resolve where the checker landed. Stateless; reached through instance(), not through the bus.
class MediatorOfCheckers {
    struct Token {};

public:
    inline static const QString NAME = QStringLiteral("BGGameCheckersMediator");
    inline static const QString MOUSE_IS_ON_CHECKER =
        QStringLiteral("BGGameCheckersMediatorMouseIsOnChecker");
    inline static const QString MOUSE_LEFT_CHECKER = QStringLiteral("BGGameCheckersMediatorMouseLeftChecker");
    inline static const QString CHECKER_CLICKED = QStringLiteral("BGGameCheckersMediatorCheckerClicked");
    inline static const QString CHECKER_RIGHT_CLICKED =
        QStringLiteral("BGGameCheckersMediatorCheckerRightClicked");
    inline static const QString CHECKER_CLICKED_AND_HOLD =
        QStringLiteral("BGGameCheckersMediatorCheckerClickedAndHold");

    explicit MediatorOfCheckers(Token) {}
    static MediatorOfCheckers& instance();
    MediatorOfCheckers(const MediatorOfCheckers&) = delete;
    MediatorOfCheckers& operator=(const MediatorOfCheckers&) = delete;

    // `checker` is the acting checker's record (null for MOUSE_LEFT_CHECKER and the drop).
    // An unknown action does nothing.
    void actOn(const QString& action, const VOofChecker* checker = nullptr);

private:
    void playClick(const VOofChecker& checker, bool preferSmaller);
};

}  // namespace bg
