/*
 * Defines the event that the module's views raise, with its type names and its payload. A sender
 * picks a type, passes an object and an index to the constructor, and sets the remaining fields
 * before dispatching; a listener reads them back from the same event.
 */
#pragma once

#include <QString>

#include <any>

#include "platform/Event.h"

namespace bura {

// The module's view event: a tab or a card choice carried up the display tree. `obj` is the
// tab's name or the card, `id` the tab's index.
class BuraEvent : public platform::Event {
public:
    inline static const QString TAB_CHOOSED = QStringLiteral("tabChoosed");
    inline static const QString CARD_CHOOSED = QStringLiteral("cardChoosed");
    inline static const QString CARD_UNCHOOSED = QStringLiteral("cardUnChoosed");
    inline static const QString CARD_OVER = QStringLiteral("cardOver");
    inline static const QString TIMER_COMPLETE = QStringLiteral("timerComplete");
    inline static const QString TABLE_RECEIVED = QStringLiteral("tableReceived");
    inline static const QString FULLSCREEN = QStringLiteral("fullScreen");
    inline static const QString SPLITSCREEN = QStringLiteral("splitScreen");
    inline static const QString LOBBY_EXIT = QStringLiteral("lobby_exit");
    inline static const QString SOUND = QStringLiteral("sound");
    inline static const QString HOME = QStringLiteral("home");
    inline static const QString TABLE_ADDED = QStringLiteral("tableAdded");
    inline static const QString FILTER_CHANGED = QStringLiteral("filterChanged");
    inline static const QString CLOSE_CLICKED = QStringLiteral("closeClicked");
    inline static const QString RADIO_CLICKED = QStringLiteral("radioClicked");
    inline static const QString NO_CLICKED = QStringLiteral("noClicked");
    inline static const QString YES_CLICKED = QStringLiteral("yesClicked");
    inline static const QString ITEM_CLICKED = QStringLiteral("itemClicked");

    // The true handed to the base makes the event bubble, so a parent view can listen on behalf of
    // its children.
    explicit BuraEvent(const QString& type, std::any obj = {}, int id = 0)
        : platform::Event(type, true), obj(std::move(obj)), id(id) {}

    // Empty unless the sender passes something. A reader must cast to the exact stored type: a
    // QString stored here cannot be read as a const char*.
    std::any obj;
    int id = 0;
    // The constructor takes neither this nor isToggled, so they stay empty and false until the
    // sender sets them.
    QString objType;
    bool isToggled = false;
};

}  // namespace bura
