/*
 * Shows one of two eye drawings held in the same clip: the open one only when there is a record
 * and its isView is set, so an empty cell gets the closed eye.
 */
#include "games/backgammon_game/view/waitlist/skins/SkinOfVisible.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace bg {

void SkinOfVisible::setData(double, double, int id, const std::optional<CellRecord>& data) {
    m_id = id;
    if (data) m_userName = data->userName;
    const bool visible = data && data->isView;
    m_eye = platform::art().create(QStringLiteral("VisualOfVisible"));
    m_eye->setScale(0.65);
    if (platform::DisplayObject* open = m_eye->getChildByName(QStringLiteral("eyeVisible"))) open->setVisible(visible);
    if (platform::DisplayObject* shut = m_eye->getChildByName(QStringLiteral("eyeInvisible"))) shut->setVisible(!visible);
    addChild(m_eye);
}

}  // namespace bg
