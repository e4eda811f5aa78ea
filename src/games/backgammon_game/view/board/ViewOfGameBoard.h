#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/CalculatorOfCheckerMovement.h"
#include "games/backgammon_game/model/VOofCheckerPlace.h"
#include "platform/display/Sprite.h"

namespace platform {
class TextField;
}

namespace bg {

class Dice;
class ModelOfCheckerPlace;
class ModelOfGameBoard;
class ViewOfChecker;

// The board on screen: the board art, the two dice groups, the hit areas of the 28 places, the
// checker sprites and the target markers, in that order from the bottom up. Coordinates are the
// board art's own (origin at its top-left corner); the tray hit areas stand 505 px beyond its right
// edge, so the view's width includes them. The places and their stacks live in the board model;
// the view makes them once and only moves the checker sprites between them.
//
// Every operation catches its errors, reports them with a place label and keeps what it changed.
class ViewOfGameBoard : public platform::Sprite {
public:
    inline static const QString BOARD_SYMBOL = QStringLiteral("visualOfBoard");
    inline static const QString HIGHLIGHT_SYMBOL = QStringLiteral("VisualOfHighlight");
    inline static const QString CUBE_SYMBOL = QStringLiteral("VisualOfDoublingCube");

    // Measures the checker art on the module's root (Config::main) and makes the 28 places in
    // the registered board model.
    ViewOfGameBoard();
    ~ViewOfGameBoard() override;

    // Drawing a position: 28 texts "count:colour" in local numbering. Every old sprite goes.
    void setNewCheckerAlignment(const QStringList& layout);
    // Animates the top checker of `startingIndex` to `endingIndex` (called before the controller
    // moves it between the places' stacks).
    void makeAMove(int startingIndex, int endingIndex);
    // Resolves the drop of the selected checker at the pointer.
    void dragChecker();
    void highlightMove();
    void unHighlightMove();
    // `isCurrentUser`: the roll is the user's (drawn on the user's half).
    void drawDices(bool isCurrentUser);
    void drawDicesFirstRoll(bool flag);
    void removeDices();
    void updateDoublingCube(int value);
    void checkForReHighlighting();
    void checkForAutoRollHighlight();
    // The place geometry is the same for every type; the checkers get their bounds again.
    void changeBoardView(unsigned gameType);
    // The stack rows of a place; shown stacks keep full opacity.
    void changeCheckersAlphas(const std::vector<CalculatorOfCheckerMovement::StackRow>& rows, int place);
    // Stops every animation of a checker sprite of this board; other tweens go on.
    void killTweens();

    // --- Geometry, measured once at construction
    QSizeF boardSize() const { return m_boardSize; }
    QSizeF checkerSize() const { return m_checkerSize; }
    QSizeF bornSize() const { return m_bornSize; }
    // The board art with the tray strips beside it. The view's bounds grow past it while dice
    // roll in from an edge or a checker is dragged to the frame, so a layout measures this.
    QSizeF layoutSize() const {
        return {m_boardSize.width() + VOofCheckerPlace::TRAY_OFFSET_X + VOofCheckerPlace::TRAY_WIDTH,
                m_boardSize.height()};
    }
    const QRectF& playBound() const { return m_playBound; }
    const QRectF& bornBound() const { return m_bornBound; }

    // --- What tests and the table's own views look at
    Dice& mainDice() const { return *m_dice; }
    Dice& firstRollDice() const { return *m_firstRollDice; }
    bool firstRollDiceShown() const;
    int markerCount() const { return static_cast<int>(m_markers.size()); }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& markers() const { return m_markers; }
    platform::TextField& doublingCubeLabel() const { return *m_cubeLabel; }
    bool isDragged() const { return m_dragged; }

private:
    void build();
    void measure();
    void buildDoublingCube();
    std::shared_ptr<ModelOfGameBoard> boardModel() const;
    ModelOfCheckerPlace* placeAt(int index) const;
    std::shared_ptr<ViewOfChecker> newChecker(unsigned color);
    void clearPlace(ModelOfCheckerPlace& place);
    void onMoveComplete(const std::weak_ptr<ViewOfChecker>& checker);
    void reHighlight();
    void clearDices();
    void playRollSound();

    QSizeF m_boardSize;
    QSizeF m_checkerSize;
    QSizeF m_bornSize;
    QRectF m_playBound;
    QRectF m_bornBound;
    std::shared_ptr<Dice> m_dice;
    std::shared_ptr<Dice> m_firstRollDice;
    std::shared_ptr<platform::TextField> m_cubeLabel;
    std::shared_ptr<platform::Sprite> m_cube;
    std::vector<std::shared_ptr<ModelOfCheckerPlace>> m_places;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_markers;     // shown, in list order
    std::vector<int> m_markerPlaces;                                     // each shown marker's place
    std::vector<std::shared_ptr<platform::DisplayObject>> m_markerPool;  // every marker made
    bool m_dragged = false;
};

}  // namespace bg
