/*
 * Builds the answer button and turns its first click into one reply to the server, then has the
 * subclass remove the row.
 */
#include "games/backgammon_game/view/waitlist/skins/SkinOfAnswer.h"

#include "games/backgammon_game/connection/ServerCommunication.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace bg {

void SkinOfAnswer::setData(double, double, int id, const std::optional<CellRecord>& data) {
    m_id = id;
    if (data) m_userName = data->userName;
    m_button = platform::art().create(m_symbol);
    m_button->setButtonMode(true);
    m_button->setMouseChildren(false);
    addChild(m_button);
    m_button->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        if (m_answered) return;
        // Set before the reply so that another click sends nothing.
        m_answered = true;
        ServerCommunication::instance().confirmJoinTable(m_accepted, m_userName);
        // Comes last, because it takes this button's own row off the list.
        removeRow();
    });
}

}  // namespace bg
