/*
 * Supplies the dimmed layer, the framed content container and the text field helpers that the
 * table's modal popups build on. A derived popup creates its fields with addField, may register
 * them with the text store, then sizes and places them in the frame's space. Registered fields are
 * remembered so that the destructor can take them out of the store.
 */
#include "games/domino_game/view/popup/ModalPopup.h"

#include "games/domino_game/view/TableTexts.h"
#include "kit/ViewOfPopupBackground.h"
#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

namespace dom {

namespace {
kit::PopupBackgroundSettings frameSettings() {
    kit::PopupBackgroundSettings s;
    s.scaleFromBaseSize = true;
    s.minimumScaledSize = QSizeF(500, 300);
    return s;
}
}  // namespace

ModalPopup::ModalPopup(bool frameShadow)
    : m_dim(std::make_shared<platform::Sprite>()),
      m_content(std::make_shared<platform::Sprite>()),
      m_frame(std::make_shared<kit::ViewOfPopupBackground>(frameSettings())) {
    m_dim->graphics().beginFill(0x000000, 0.6);
    m_dim->graphics().drawRect(0, 0, kWidth, kHeight);
    m_dim->graphics().endFill();
    addChild(m_dim);
    m_frame->resizePopupBack(kFrameWidth, kFrameHeight);
    if (frameShadow) {
        platform::DropShadowFilter shadow;
        shadow.distance = 0;
        shadow.angle = 0;
        shadow.color = 0x000000;
        shadow.alpha = 1;
        shadow.blurX = 4;
        shadow.blurY = 4;
        shadow.strength = 3;
        m_frame->setFilters({shadow});
    }
    m_content->addChild(m_frame);
    addChild(m_content);
    centreContent();
}

ModalPopup::~ModalPopup() {
    // Runs after the derived popup's members are destroyed but while m_content still exists.
    for (platform::TextField* field : m_registered) tableTexts().unregisterObject(field);
}

double ModalPopup::contentHeight() const {
    return m_content->height();
}

std::shared_ptr<platform::TextField> ModalPopup::addField(const platform::TextFormat& format, bool multiline,
                                                          double width) {
    auto field = std::make_shared<platform::TextField>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setMultiline(multiline);
    // Wrapping needs a width to wrap at, so a multiline field without one breaks only at the line
    // breaks in its text.
    field->setWordWrap(multiline && width > 0);
    if (width > 0) field->setWidth(width);
    field->setDefaultTextFormat(format);
    m_content->addChild(field);
    return field;
}

void ModalPopup::registerKey(platform::TextField& field, const QString& key) {
    m_registered.push_back(&field);
    tableTexts().registerObject(&field, 26, kTextProperty, kResources, key);
    // Must follow the registration, which may already have written the key's text into the field.
    if (field.text().isEmpty()) field.setText(key);
}

void ModalPopup::registerPlain(platform::TextField& field) {
    m_registered.push_back(&field);
    tableTexts().registerObject(&field, 26);
}

void ModalPopup::centreContent() {
    // Gives x = 960 - 250 = 710 and y = 540 - 125 = 415.
    m_content->setPosition(kWidth / 2 - kFrameWidth / 2, kHeight / 2 - kFrameHeight / 2);
}

void ModalPopup::fitHeight(platform::TextField& field) {
    // The text and, for a wrapped field, the width must be set before, since both decide
    // textHeight.
    field.setHeight(field.textHeight() + 5);
}

}  // namespace dom
