#include "games/domino_lobby/view/MessageBox.h"

#include "kit/lobbyview/MessageWindow.h"
#include "platform/display/MovieClip.h"

namespace domlobby {

namespace {
// Never destroyed: it lives as long as the process, and its labels must not outlive the text
// store at exit.
std::shared_ptr<MessageBox>& held() {
    static auto* box = new std::shared_ptr<MessageBox>();
    return *box;
}
}  // namespace

MessageBox& MessageBox::instance(const kit::LobbyKitSettings& settings) {
    if (!held()) held() = std::make_shared<MessageBox>(Token{}, settings);
    return *held();
}

MessageBox* MessageBox::existing() {
    return held().get();
}

MessageBox::MessageBox(Token, const kit::LobbyKitSettings& settings) : m_settings(settings) {
    m_window = std::make_shared<kit::MessageWindow>(m_settings, [this] { onOkClick(); });
    addChild(m_window);
    m_window->hideWindow(false);
    // The window remembers this box as its parent while hidden.
    setVertical(true);
}

MessageBox::~MessageBox() = default;

void MessageBox::setChildOf(platform::DisplayObjectContainer* container) {
    if (container) container->addChild(this);
}

void MessageBox::setVertical(bool vertical) {
    m_vertical = vertical;
    m_window->viewBox()->setRotation(vertical ? -90 : 0);
    m_window->resize();
}

void MessageBox::showMessage(const QString& text, bool close) {
    m_window->showWindow(true, close, true);
    m_window->setMessage(text);
}

void MessageBox::hideMessage() {
    m_window->hideWindow(true);
}

void MessageBox::resize(double absoluteWidth, double width, double height) {
    m_window->resize(absoluteWidth, width, height);
}

}  // namespace domlobby
