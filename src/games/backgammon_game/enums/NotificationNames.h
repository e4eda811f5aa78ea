/*
 * Holds the shared vocabulary by which the game logic, the commands and the views address each
 * other over the bus without knowing each other's classes. A sender and a receiver meet only
 * through the text, so each text has to stay unique. Being inline, each constant is one object for
 * the whole program, and ControllerOfGameBoard binds references to several of them. The compiler
 * does not check bodies against names: a body must be agreed between both ends.
 */
#pragma once

#include <QString>

// The notification names that the game logic sends to, or expects from, the table view. Bodies:
// a "position" is the 28 place texts of a decoded board (QStringList, "count:colour").
namespace bg::notes {

// Application.
inline const QString APPLICATION_LOADED_AGAIN = QStringLiteral("BGGameMediatorOfApplicationLoadedAgain");
// Sent without a body when the module leaves the display, after the popups are closed and the info
// fields and the cube are reset.
inline const QString APPLICATION_RESET = QStringLiteral("BGGameMediatorOfApplicationReset");
inline const QString APPLICATION_FULL_SCREEN_CLICKED =
    QStringLiteral("BGGameMediatorOfApplicationFullScreanClicked");
inline const QString APPLICATION_INFO_VIEW_UPDATE =
    QStringLiteral("BGGameMediatorOfApplicationInfoViewUpdate");
// A separate notice from APPLICATION_RESET; the table reset sends that one itself and resets the
// session through direct calls.
inline const QString APPLICATION_GLOBAL_RESET = QStringLiteral("BGGameMediatorOfApplicationGlobalReset");

// Board view; the board mediator is registered as MEDIATOR_OF_GAME_BOARD.
inline const QString MEDIATOR_OF_GAME_BOARD = QStringLiteral("BGGameMediatorOfGameBoard");
// Body: position. The board view rebuilds the shown and the virtual board at once.
inline const QString RESTORE_BOARD_STATE = QStringLiteral("BGGameMediatorOfGameBoardRestoreBoardState");
// Body: position. Also heard by the right field.
inline const QString UPDATE_INFO = QStringLiteral("BGGameControllerOfGameUpdateInfo");
// No body: the places are laid out for the game model's game type.
inline const QString CHANGE_BOARD_VIEW = QStringLiteral("BGGameMediatorOfGameBoardChangeBoardView");
// Addressed to the view, unlike CALCULATE_HIGHLIGHT below, which asks the board command to work
// out the targets first.
inline const QString HIGHLIGHT_MOVE = QStringLiteral("BGGameMediatorOfGameBoardHighlightMove");
inline const QString UNHIGHLIGHT_MOVE = QStringLiteral("BGGameMediatorOfGameBoardUnHighlightMove");
// The text has the right field's prefix although the constant stands among the board's.
inline const QString HIGHLIGHT_BEAR_PLACE = QStringLiteral("BGGameMediatorOfRightFieldHightlightBearPlace");
inline const QString UNHIGHLIGHT_BEAR_PLACE =
    QStringLiteral("BGGameMediatorOfRightFieldUnHightlightBearPlace");
inline const QString CHECK_FOR_REHIGHLIGHTING =
    QStringLiteral("BGGameMediatorOfGameBoardCheckForReHighlighting");
// Body: startingIndex, endingIndex, colour.
inline const QString BOARD_MAKE_A_MOVE = QStringLiteral("BGGameMediatorOfGameBoardMakeAMove");
// Its text is that of BOARD_MAKE_A_MOVE with "Drag" added, so names must be compared whole, never
// by prefix.
inline const QString BOARD_MAKE_A_MOVE_DRAG = QStringLiteral("BGGameMediatorOfGameBoardMakeAMoveDrag");
// Body: a MoveBody, as for the board's moves, with the colour left unset for a hit checker.
inline const QString CHANGE_CHECKERS_ALPHAS = QStringLiteral("BGGameMediatorOfGameBoardChangeCheckersAlphas");
// No body when the table is reset.
inline const QString REMOVE_DICES = QStringLiteral("BGGameMediatorOfGameBoardRemoveDices");
// Body: true for the user's roll.
inline const QString DROW_DICES = QStringLiteral("BGGameMediatorOfGameBoardDrowDices");
inline const QString DRAW_DICES_FIRST_ROLL = QStringLiteral("BGGameMediatorOfGameBoardDrawDicesFirstRoll");
// Body: the cube value.
inline const QString UPDATE_DOUBLING_CUBE = QStringLiteral("BGGameMediatorOfGameBoardUpdateDoublingCube");

// Commands the checker input and the buttons start.
inline const QString CALCULATE_HIGHLIGHT = QStringLiteral("BGGameGameBoardControllerCalculateHighlight");
// No body. ControllerOfGameBoard refers to it as UNHIGHLIGHT, in the singular.
inline const QString UNHIGHLIGHTS = QStringLiteral("BGGameGameBoardControllerUnhighlights");
// Body: a MoveBody or a DieStep. This is the request to the board command; BOARD_MAKE_A_MOVE is
// what the view then animates.
inline const QString MAKE_A_MOVE = QStringLiteral("BGGameGameBoardControllerMakeAMove");
// No body: the command finds the move to take back itself.
inline const QString UNDO_A_MOVE = QStringLiteral("BGGameGameBoardControllerUndoAMove");
// Body: startingIndex, endingIndex of one replayed step.
inline const QString MAKE_A_MOVE_OF_OPPONENT = QStringLiteral("BGGameGameBoardControllerMakeAMoveOfOpponent");
// The board command knows this name as MAKE_A_MOVE_FOR_GUEST; both are the same object. It serves
// the replayed steps of a watched player.
inline const QString MAKE_A_MOVE_OF_GUEST = QStringLiteral("BGGameGameBoardControllerMakeAMoveOfGuest");
inline const QString CONTROLLER_OF_GAME_ACCEPT = QStringLiteral("BGGameControllerOfGameAccept");

// Right field and control buttons (no body unless said).
inline const QString ENABLE_ROLL = QStringLiteral("BGGameMediatorOfRightFieldEnableRoll");
// Each control has one name to enable it and another to disable it. The state lies in the name, so
// a sender holding a flag has to pick between the two.
inline const QString DISABLE_ROLL = QStringLiteral("BGGameMediatorOfRightFieldDisableRoll");
inline const QString ENABLE_ACCEPT = QStringLiteral("BGGameMediatorOfRightFieldEnableAccept");
inline const QString DISABLE_ACCEPT = QStringLiteral("BGGameMediatorOfRightFieldDisableAccept");
inline const QString ENABLE_UNDO = QStringLiteral("BGGameMediatorOfRightFieldEnableUndo");
inline const QString DISABLE_UNDO = QStringLiteral("BGGameMediatorOfRightFieldDisableUndo");
inline const QString ENABLE_DOUBLE = QStringLiteral("BGGameMediatorOfRightFieldEnableDouble");
inline const QString DISABLE_DOUBLE = QStringLiteral("BGGameMediatorOfRightFieldDisableDouble");
inline const QString ENABLE_SURRENDER = QStringLiteral("BGGameMediatorOfRightFieldEnableSurrender");
inline const QString DISABLE_SURRENDER = QStringLiteral("BGGameMediatorOfRightFieldDisableSurrender");
// The clicked names report a press and are separate from the enabling names above, which change
// what a control allows.
inline const QString BUTTONS_ROLL_CLICKED = QStringLiteral("BGGameMediatorOfButtonsRollClicked");
// Body: true when the turn has no moves to send; no body sends them.
inline const QString BUTTONS_ACCEPT_CLICKED = QStringLiteral("BGGameMediatorOfButtonsAcceptClicked");
inline const QString BUTTONS_UNDO_CLICKED = QStringLiteral("BGGameMediatorOfButtonsUndoClicked");
inline const QString BUTTONS_DOUBLE_CLICKED = QStringLiteral("BGGameMediatorOfButtonsDoubleClicked");
inline const QString BUTTONS_SURRENDER_CLICKED = QStringLiteral("BGGameMediatorOfButtonsSurrenderClicked");
inline const QString ADD_MOVE = QStringLiteral("BGGameMediatorOfRightFieldAddMove");
// Differs from ADD_MOVE by its last letter only, a capital S, so the comparison has to respect
// case and length.
inline const QString ADD_MOVES = QStringLiteral("BGGameMediatorOfRightFieldAddMoveS");
// Body: current, actionTime, ratio, time, isReset.
inline const QString UPDATE_TIME = QStringLiteral("BGGameUserBoxesMediatorUpdateTime");
// Body: currnet, pips.
inline const QString UPDATE_PIPS = QStringLiteral("BGGameUserBoxesMediatorUpdatePips");
// Body: a RankBody, whose `current` picks the box. A table reset sends rank 0 and the colour
// "green" for the opponent.
inline const QString UPDATE_RANK = QStringLiteral("BGGameUserBoxesMediatorUpdateRank");
// Body: a UserNameBody, with `current` false for the opponent's box.
inline const QString UPDATE_USER_NAME = QStringLiteral("BGGameUserBoxesMediatorUpdateUserName");
inline const QString UPDATE_CHECKER_COLOR = QStringLiteral("BGGameUserBoxesMediatorUpdateCheckerColor");
inline const QString UPDATE_USER_AVATAR = QStringLiteral("BGGameUserBoxesMediatorUpdateUserAvatar");
// The two avatars have a name each instead of a `current` flag. Body: an int, which is -1 when the
// table is reset.
inline const QString UPDATE_OPPONENT_AVATAR = QStringLiteral("BGGameUserBoxesMediatorUpdateOpponentAvatar");
inline const QString HIHLIGHT_TURN = QStringLiteral("BGGameUserBoxesMediatorHihlightTurn");
inline const QString UPDATE_SCORE = QStringLiteral("BGGameScoreMediatorUpdateScore");
inline const QString UPDATE_BALANCE = QStringLiteral("BGGameInfoMediatorUpdateBalance");
// No body: the right field shows the game model's match id.
inline const QString UPDATE_MATCH_ID = QStringLiteral("BGGameInfoMediatorUpdateMatchId");
inline const QString UPDATE_STAKE = QStringLiteral("BGGameInfoMediatorUpdateStake");
inline const QString UPDATE_DOUBLING_RULES = QStringLiteral("BGGameInfoMediatorUpdateDoublingRules");
inline const QString UPDATE_RULES = QStringLiteral("BGGameInfoMediatorUpdateRules");
inline const QString UPDATE_IS_VIEW = QStringLiteral("BGGameInfoMediatorUpdateIsView");
// No body when the table is reset.
inline const QString INFO_RESET = QStringLiteral("BGGameInfoMediatorReset");

// Popup overlay.
inline const QString POPUP_CREATE_TABLE = QStringLiteral("BGGameMediatorOfPopupCreateTablePopup");
// No body names a popup, so the table reset can send it without knowing which one is open.
inline const QString CLOSE_POPUP = QStringLiteral("BGGameMediatorOfPopupClosePoppup");
inline const QString POPUP_ERROR_MESSAGE = QStringLiteral("BGGameMediatorOfPopupErrorMessage");
inline const QString POPUP_TABLE_CANCELED = QStringLiteral("BGGameMediatorOfPopupTableCanceled");
inline const QString POPUP_WAITING_WITH_TIME = QStringLiteral("BGGameMediatorOfPopupWaitingWithTime");
inline const QString POPUP_WAITING = QStringLiteral("BGGameMediatorOfPopupWaitingPopup");
// A notice of its own beside POPUP_WAITING; the final digit is all that separates the two texts.
inline const QString POPUP_WAITING2 = QStringLiteral("BGGameMediatorOfPopupWaitingPopup2");
inline const QString POPUP_WAIT_LIST = QStringLiteral("BGGameMediatorOfPopupWaitListPopup");
inline const QString POPUP_MATCH_RESULTS = QStringLiteral("BGGameMediatorOfPopupMatchResults");
// Extends the text of POPUP_MATCH_RESULTS, so a receiver registered for one does not hear the
// other.
inline const QString POPUP_MATCH_RESULTS_TOURNAMENTS =
    QStringLiteral("BGGameMediatorOfPopupMatchResultsTournaments");
inline const QString POPUP_TABLE_CREATION_STARTED =
    QStringLiteral("BGGameMediatorOfPopupTableCreationStarted");
inline const QString POPUP_DOUBLE_OFFER = QStringLiteral("BGGameMediatorOfPopupDoubleOfferPopup");
inline const QString POPUP_SURRENDER_OFFER = QStringLiteral("BGGameMediatorOfPopupSurrenderOfferPopup");
// The text spells the word differently from the constant. This does no harm while both ends use
// the constant, but a text typed by hand would not match.
inline const QString POPUP_SURRENDER_SETTINGS = QStringLiteral("BGGameMediatorOfPopupSurrnederSettingsPopup");
inline const QString POPUP_PLAY_AGAIN = QStringLiteral("BGGameMediatorOfPopupPlayAgain");
inline const QString POPUP_RECREATE_TABLE = QStringLiteral("BGGameMediatorOfPopupReCreateTablePopup");

}  // namespace bg::notes
