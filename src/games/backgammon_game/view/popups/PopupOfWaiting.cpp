/*
 * Shows a text over a looping wait animation until something else takes the popup away. The
 * constructor puts label and clip into one group, so that they can be centred in the frame
 * together. Playback is tied to the stage: being added starts the clip and being removed stops it,
 * so the popup needs no call from its owner.
 */
#include "games/backgammon_game/view/popups/PopupOfWaiting.h"

#include <exception>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/view/popups/PopupFrame.h"
#include "games/backgammon_game/view/popups/PopupText.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {
constexpr double kAnimationScale = 0.8;
constexpr double kAnimationGap = 80;
constexpr double kGroupTop = 20;
constexpr double kAnimationFrameRate = 12;
}  // namespace

PopupOfWaiting::PopupOfWaiting(const QString& key) {
    try {
        m_frame = makePopupFrame();
        addChild(m_frame);
        const double frameWidth = m_frame->width();
        m_group = std::make_shared<platform::Sprite>();
        addChild(m_group);

        m_label = std::make_shared<platform::TextField>();
        m_label->setSelectable(false);
        m_label->setMouseEnabled(false);
        m_label->setMultiline(true);
        tableTexts().registerObject(m_label.get(), 18, kTextProperty, kResources, key);
        // The text is set again after the registration, because the bars of the bundle's string
        // have to become line breaks.
        m_label->setText(withLineBreaks(tableTexts().getString(kResources, key)));
        platform::TextFormat format;
        format.size = 17;
        format.bold = true;
        format.align = platform::TextAlign::Center;
        format.color = 0xFFFFFF;
        platform::TextFormat merged = m_label->defaultTextFormat();
        merged.merge(format);
        m_label->setDefaultTextFormat(merged);
        // The label already has its text at this point, so the format is applied to that text as
        // well as made the default.
        m_label->setTextFormat(merged);
        m_label->setWidth(frameWidth - 20);
        // Measured after the format and the width are set, since both can change the text's
        // height; the animation is then placed from this value.
        m_label->setHeight(m_label->textHeight() + 5);
        m_group->addChild(m_label);

        m_animation = platform::art().create(QStringLiteral("waitingAnimation"));
        m_animation->setScale(kAnimationScale);
        m_animation->setPosition(m_label->x() + m_label->width() / 2,
                                 m_label->y() + m_label->height() + kAnimationGap);
        m_animation->setFrameRate(kAnimationFrameRate);
        m_group->addChild(m_animation);
        // It turns only while shown, so a waiting popup replaced or closed costs no frames.
        auto* clip = m_animation.get();
        // The handlers hold a bare pointer, which m_animation keeps valid; replacing that member
        // later would leave them with the old clip.
        addEventListener(platform::eventTypes::addedToStage, this,
                         [clip](platform::Event&) { clip->play(); });
        addEventListener(platform::eventTypes::removedFromStage, this,
                         [clip](platform::Event&) { clip->stop(); });

        // Subtracting the left bound makes up for content that does not start at the group's
        // origin: a group 400 wide with its left at -20 in a frame 600 wide goes to 100 + 20 =
        // 120, and its visible edge lies at 100.
        m_group->setPosition((frameWidth - m_group->width()) / 2 - m_group->getBounds(m_group.get()).left(),
                             kGroupTop);
    } catch (const std::exception& error) {
        // A failure while building is only reported; the popup remains with whatever had been
        // added.
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("PopupOfWaiting 87"));
    }
}

PopupOfWaiting::~PopupOfWaiting() = default;
}  // namespace bg
