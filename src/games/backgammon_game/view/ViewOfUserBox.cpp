/*
 * Shows one player's name, rank, pips and score in text fields of a ready-made artwork, with a
 * clock view below it. The constructor creates the artwork, prepares its fields and adds the clock
 * last; it runs guarded, so a failure can leave a box that exists but lacks its artwork or clock.
 * The update methods therefore look up their field by name on each call and skip what is not
 * there.
 */
#include "games/backgammon_game/view/ViewOfUserBox.h"

#include <exception>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "games/backgammon_game/view/ViewOfUserTime.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {
constexpr double kNameSize = 38.5;
constexpr double kLabelSize = 26;
constexpr double kTimeGap = 10;
}  // namespace

// Reports a std::exception under the given label and returns normally, so the caller carries on as
// if the step had ended.
template <typename Step>
void ViewOfUserBox::guarded(const char* place, Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(place));
    }
}

ViewOfUserBox::ViewOfUserBox(bool current) : m_current(current) {
    guarded("ViewOfUserBox 67", [this] {
        m_art = platform::art().create(SYMBOL);
        addChild(m_art);
        link::GameResourcesManager& texts = tableTexts();
        for (const char* name :
             {"labelName", "labelRank", "labelRankValue", "labelPips", "labelPipsValue", "labelScore"}) {
            if (platform::TextField* field = part(QString::fromLatin1(name))) {
                field->setSelectable(false);
                field->setMouseEnabled(false);
            }
        }
        if (platform::TextField* name = part(QStringLiteral("labelName"))) {
            texts.registerObject(name, kNameSize, kTextProperty, kResources, QString());
            name->setText(QString());
            platform::TextFormat bold;
            bold.bold = true;
            // Merges bold into the field's own default format, so that its other settings are
            // kept.
            name->setDefaultTextFormat([&] {
                platform::TextFormat format = name->defaultTextFormat();
                format.merge(bold);
                return format;
            }());
        }
        if (platform::TextField* rank = part(QStringLiteral("labelRank"))) {
            rank->setText(QStringLiteral("words.rank"));
            texts.registerObject(rank, kLabelSize, kTextProperty, kResources, QStringLiteral("words.rank"));
            // The colon is not part of the key, so it is added after the field has been
            // registered.
            rank->appendText(QStringLiteral(":"));
        }
        for (const char* name : {"labelRankValue", "labelPipsValue", "labelPips"}) {
            if (platform::TextField* field = part(QString::fromLatin1(name))) {
                texts.registerObject(field, kLabelSize, kTextProperty, kResources, QString());
                field->setText(QString());
            }
        }
        // Has to follow the loop above, which also writes to labelPips and would replace this
        // fixed caption.
        if (platform::TextField* pips = part(QStringLiteral("labelPips")))
            pips->setText(QStringLiteral("PIPS:"));
        if (platform::TextField* score = part(QStringLiteral("labelScore")))
            score->setText(QStringLiteral("0"));
        m_userTime = std::make_shared<ViewOfUserTime>(m_art->width());
        // Bounds are taken in this box's coordinates, the space the clock is positioned in:
        // artwork ending at y = 180 puts the clock at 190.
        const QRectF art = m_art->getBounds(this);
        m_userTime->setPosition(art.left(), art.bottom() + kTimeGap);
        addChild(m_userTime);
    });
}

ViewOfUserBox::~ViewOfUserBox() = default;

// Gives null when there is no artwork or no text field of that name, so callers test the result
// before use.
platform::TextField* ViewOfUserBox::part(const QString& name) const {
    return m_art ? m_art->getChildByName<platform::TextField>(name) : nullptr;
}

void ViewOfUserBox::updateName(const QString& name) {
    guarded("ViewOfUserBox 104", [&] {
        if (platform::TextField* field = part(QStringLiteral("labelName"))) field->setText(name);
    });
}

void ViewOfUserBox::updateRank(int rank, const QString& /*rankColor*/) {
    guarded("ViewOfUserBox 116", [&] {
        if (platform::TextField* field = part(QStringLiteral("labelRankValue"))) {
            field->setText(QString::number(rank));
            // Refits the field to the new number: a text width of 40 gives 45.
            field->setWidth(field->textWidth() + 5);
        }
    });
}

void ViewOfUserBox::updatePips(int pips) {
    guarded("ViewOfUserBox 128", [&] {
        if (platform::TextField* field = part(QStringLiteral("labelPipsValue"))) {
            field->setText(QString::number(pips));
            field->setWidth(field->textWidth() + 5);
        }
    });
}

// Runs without guarded, so an exception here goes on to the caller.
void ViewOfUserBox::updateScore(int value) {
    if (platform::TextField* field = part(QStringLiteral("labelScore")))
        field->setText(QString::number(value));
}

void ViewOfUserBox::updateTime(bool actionTime, double ratio, int time, bool isReset) {
    guarded("ViewOfUserBox 162", [&] {
        // The clock is made near the end of the guarded constructor, so it is null if an earlier
        // step threw.
        if (!m_userTime) return;
        if (actionTime) {
            m_userTime->updateActionTime(ratio, time, isReset);
        } else {
            m_userTime->updateTimeBank(ratio, time, isReset);
        }
    });
}

// Name and rank share one guarded step: if setting the name throws, the rank is not written. The
// colour is ignored.
void ViewOfUserBox::updateBasicData(const QString& name, int rank, unsigned /*color*/) {
    guarded("ViewOfUserBox 91", [&] {
        if (platform::TextField* field = part(QStringLiteral("labelName"))) field->setText(name);
        if (platform::TextField* field = part(QStringLiteral("labelRankValue")))
            field->setText(QString::number(rank));
    });
}

void ViewOfUserBox::highlight() {
    if (!m_art) return;
    platform::GlowFilter glow;
    glow.color = 0xF1F1F1;
    glow.alpha = 0.8;
    glow.blurX = 20;
    glow.blurY = 20;
    glow.strength = 3;
    glow.quality = 3;
    m_art->setFilters({glow});
}

void ViewOfUserBox::unhighlight() {
    // Clears the whole filter list; highlight likewise replaces it, so repeated calls do not stack
    // glows.
    if (m_art) m_art->setFilters({});
}

}  // namespace bg
