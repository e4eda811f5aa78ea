/*
 * Builds a popup with a title in the band above the frame's divider and a bold white message in
 * the middle. All the building happens in the constructor, where the frame comes first because its
 * width and height drive the rest of the layout. The label position accessors let an enclosing
 * popup shift the message afterwards, for example to fit a button below it.
 */
#include "games/backgammon_game/view/popups/PopupOfMessages.h"

#include <exception>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/view/popups/PopupFrame.h"
#include "games/backgammon_game/view/popups/PopupText.h"
#include "platform/display/TextField.h"

namespace bg {

PopupOfMessages::PopupOfMessages(const QString& message) {
    // An exception is reported and goes no further, so the popup still exists with the parts made
    // up to then, and the later members stay null.
    try {
        m_frame = makePopupFrame();
        addChild(m_frame);
        const double frameWidth = m_frame->width();
        const double frameHeight = m_frame->height();

        m_title = std::make_shared<platform::TextField>();
        m_title->setSelectable(false);
        m_title->setMouseEnabled(false);
        platform::TextFormat centred;
        centred.align = platform::TextAlign::Center;
        centred.color = 0xFFFFFF;
        m_title->setDefaultTextFormat(centred);
        m_title->setText(QStringLiteral("words.message"));
        tableTexts().registerObject(m_title.get(), 28, kTextProperty, kResources,
                                    QStringLiteral("words.message"));
        m_title->setWidth(frameWidth);
        m_title->setHeight(m_title->textHeight() + 5);
        // Centres the title between the frame's top and the divider: with the divider at 60 and a
        // title 40 high, y is 10.
        m_title->setY((m_frame->divider()->y() - m_title->height()) / 2);
        addChild(m_title);

        m_message = std::make_shared<platform::TextField>();
        m_message->setSelectable(false);
        m_message->setMouseEnabled(false);
        m_message->setMultiline(true);
        m_message->setWordWrap(true);
        // The width is set before the height is measured further down, because the text wraps and
        // its height depends on the width.
        m_message->setWidth(frameWidth - 20);
        tableTexts().registerObject(m_message.get(), 30, kTextProperty, kResources, QString());
        platform::TextFormat format;
        format.size = 30;
        format.bold = true;
        format.align = platform::TextAlign::Center;
        format.color = 0xFFFFFF;
        platform::TextFormat merged = m_message->defaultTextFormat();
        merged.merge(format);
        m_message->setDefaultTextFormat(merged);
        m_message->setText(resolvePopupText(message));
        m_message->setHeight(m_message->textHeight() + 5);
        // Centred in the frame less its top 10 units: a frame 310 high and a message 100 high give
        // 10 + (310 - 10 - 100) / 2 = 110.
        m_message->setPosition((frameWidth - m_message->width()) / 2,
                               10 + (frameHeight - 10 - m_message->height()) / 2);
        addChild(m_message);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("PopupOfMessage 77"));
    }
}

PopupOfMessages::~PopupOfMessages() = default;

// The four accessors accept a missing label, which is what a failed constructor leaves: reading
// gives 0 and setting does nothing.
double PopupOfMessages::messageLabelX() const {
    return m_message ? m_message->x() : 0;
}
void PopupOfMessages::setMessageLabelX(double x) {
    if (m_message) m_message->setX(x);
}
double PopupOfMessages::messageLabelY() const {
    return m_message ? m_message->y() : 0;
}
void PopupOfMessages::setMessageLabelY(double y) {
    if (m_message) m_message->setY(y);
}

}  // namespace bg
