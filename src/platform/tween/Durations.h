#pragma once

// Animation times in seconds, named by what they move. One place for them, so that a screen's
// speed can be read and changed at a glance; views add their own here.
namespace platform::durations {

// Launcher
inline constexpr double iconPanelGlide = 1.0;  // the icon panel settles after a drag

// Backgammon table
inline constexpr double checkerMove = 0.2;       // one checker step, straight or curved
inline constexpr double checkerRestack = 0.2;    // checkers of a place close up
inline constexpr double opponentMoveGap = 0.25;  // between replayed opponent moves
inline constexpr double popupFadeIn = 0.3;       // dim layer and popup appear
inline constexpr double popupFadeInDelay = 0.2;
inline constexpr double popupFadeOut = 0.3;
inline constexpr double diceClearFade = 0.5;
inline constexpr double radioItemTint = 0.3;  // a radio bar takes its colour
inline constexpr double timeBarStep = 1.0;    // a clock bar moves to its new length

// Lists and grids
inline constexpr double gridRowSlide = 0.3;   // rows make room or close up
inline constexpr double listDragGlide = 1.0;  // the rows follow a drag

// Message boxes and buttons
inline constexpr double messageBoxFade = 0.5;
inline constexpr double buttonHoverTint = 0.3;

// Card table
inline constexpr double cardDeal = 0.1;  // per card, and the stagger between cards
inline constexpr double cardToTable = 0.5;
inline constexpr double cardToStack = 0.05;  // per card, and the stagger between cards
inline constexpr double cardFree = 0.5;
inline constexpr double cardFreeStagger = 0.1;
inline constexpr double cardHoverOut = 0.1;

// Sound
inline constexpr double soundFadeLead = 0.4;  // a fade starts this much before the time asked
inline constexpr double soundFade = 1.8;

}  // namespace platform::durations
