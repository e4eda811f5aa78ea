/*
 * Shows one asker's name with two buttons and turns a click into two messages. The record's
 * "UserName" feeds both the name field and the answers. A click runs answer(), which notifies the
 * bus first and then calls the list's callback, which may remove the row.
 */
#include "games/bura/view/forms/WaitListItem.h"

#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/notify.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura {

namespace {
const QString kArt = QStringLiteral("waitListItem");

void makeButton(platform::DisplayObject* part) {
    // The cast gives null both for a part missing from the art and for one that is not a Sprite;
    // either is left as it is.
    auto* button = dynamic_cast<platform::Sprite*>(part);
    if (!button) return;
    button->setButtonMode(true);
    button->setMouseChildren(false);
}
}  // namespace

WaitListItem::WaitListItem(link::Json record, Click onClick)
    : kit::BaseGridItem(std::move(record), std::move(onClick), platform::art().create(kArt)) {
    auto* art = dynamic_cast<platform::MovieClip*>(view());
    if (art) {
        m_name = art->getChildByName<platform::TextField>(QStringLiteral("userName"));
        m_accept = art->getChildByName(QStringLiteral("accept"));
        m_decline = art->getChildByName(QStringLiteral("decline"));
    }
    if (m_name) {
        m_name->setMouseEnabled(false);
        m_name->setSelectable(false);
    }
    makeButton(m_accept);
    makeButton(m_decline);
    if (m_accept)
        m_accept->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { answer(true); });
    if (m_decline)
        m_decline->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { answer(false); });
    // Comes after the name field has been looked up, as bindData() writes into it.
    bindData();
}

WaitListItem::~WaitListItem() = default;

QString WaitListItem::userName() const {
    return WireValues::toText(WireValues::member(bindObj(), "UserName"));
}

void WaitListItem::bindData() {
    if (m_name) m_name->setText(userName());
}

void WaitListItem::answer(bool confirm) {
    // The list disposes this row inside the callback.
    const auto self = shared_from_this();
    // The name is read once, so both messages carry the same one. Accepting "p1" sends {userName:
    // "p1", confirm: true} to the bus, then {user: "p1", hideAll: true} to the list.
    const QString user = userName();
    link::Json body = link::Json::object();
    body["userName"] = user.toStdString();
    body["confirm"] = confirm;
    platform::Facade::getInstance().sendNotification(notify::GAME_OFFER_ANSWER, body);
    // The callback is copied into a local, so the function being run does not depend on the row's
    // own copy while the list disposes the row.
    const Click click = onClicked();
    if (!click) return;
    link::Json done = link::Json::object();
    done["user"] = user.toStdString();
    done["hideAll"] = confirm;
    click(done);
}

}  // namespace bura
