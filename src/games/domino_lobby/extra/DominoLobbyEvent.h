#pragma once

#include <QString>

#include <any>

#include "platform/Event.h"

namespace domlobby {

// The bubbling event by which the lobby's tab strips report a choice ("tabChoosed": `obj` the
// tab's name, `id` its index). The other type names stand as the screens' vocabulary.
class DominoLobbyEvent : public platform::Event {
public:
    static inline const QString FULLSCREEN = QStringLiteral("fullScreen");
    static inline const QString SPLITSCREEN = QStringLiteral("splitScreen");
    static inline const QString LOBBY_EXIT = QStringLiteral("lobby_exit");
    static inline const QString SOUND = QStringLiteral("sound");
    static inline const QString HOME = QStringLiteral("home");
    static inline const QString TABLE_RECEIVED = QStringLiteral("tableReceived");
    static inline const QString TABLE_ADDED = QStringLiteral("tableAdded");
    static inline const QString TAB_CHOOSED = QStringLiteral("tabChoosed");
    static inline const QString FILTER_CHANGED = QStringLiteral("filterChanged");
    static inline const QString CLOSE_CLICKED = QStringLiteral("closeClicked");
    static inline const QString RADIO_CLICKED = QStringLiteral("radioClicked");
    static inline const QString TIMER_COMPLETE = QStringLiteral("timerComplete");
    static inline const QString NO_CLICKED = QStringLiteral("noClicked");
    static inline const QString YES_CLICKED = QStringLiteral("yesClicked");
    static inline const QString ITEM_CLICKED = QStringLiteral("itemClicked");
    static inline const QString CARD_CHOOSED = QStringLiteral("cardChoosed");
    static inline const QString CARD_UNCHOOSED = QStringLiteral("cardUnChoosed");
    static inline const QString CARD_OVER = QStringLiteral("cardOver");

    // Always bubbles; never cancelled.
    explicit DominoLobbyEvent(QString type = QString()) : platform::Event(std::move(type), true) {}

    QString objType;
    bool isToggled = false;
    std::any obj;
    int id = 0;
};

}  // namespace domlobby
