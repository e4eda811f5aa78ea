/*
 * Fills the "joinPending" art with a table's rules and keeps each value just after its translated
 * caption. The constructor binds the title and captions to text keys, and show() fills in the
 * values. Translated text goes through setKey(), which hands layout() to the text store as a
 * follow-up, since the positions depend on how wide the translations turn out. Fields are looked
 * up by name at each use, and layout() skips a pair that lacks one of its two fields.
 */
#include "games/bura/view/forms/RulesSummary.h"

#include <cmath>

#include "games/bura/view/forms/FormLayout.h"
#include "kit/TextFit.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura {

namespace {
const QString kArt = QStringLiteral("joinPending");

// Caption and value pairs, the value placed after its caption.
const char* const kPairs[][2] = {
    {"betTitle", "betValue"},
    {"maliutkaTitle", "maliutkaLabel"},
    {"gameTitle", "gameLabel"},
    {"royalBuraTitle", "royalBura"},
};
}  // namespace

RulesSummary::RulesSummary(const kit::LobbyKitSettings& settings, const QString& titleKey)
    : m_settings(settings), m_art(platform::art().create(kArt)) {
    addChild(m_art);
    setMouseChildren(false);
    for (const auto& pair : kPairs) {
        for (const char* name : pair) {
            if (platform::TextField* f = field(QString::fromLatin1(name))) {
                // Left auto-size lets a field grow to the right with its text, so layout() can
                // take the right edge of a caption's bounds as the place where its text ends.
                f->setAutoSize(platform::TextField::AutoSize::Left);
                f->setSelectable(false);
            }
        }
    }
    if (platform::TextField* title = field(QStringLiteral("waitingTitle"))) title->setSelectable(false);
    setKey(field(QStringLiteral("waitingTitle")), titleKey);
    setKey(field(QStringLiteral("betTitle")), QStringLiteral("mBox.bet"));
    setKey(field(QStringLiteral("maliutkaTitle")), QStringLiteral("gameSetting.threeOfKind"));
    setKey(field(QStringLiteral("gameTitle")), QStringLiteral("mBox.game"));
    setKey(field(QStringLiteral("royalBuraTitle")), QStringLiteral("gameSetting.royalBura"));
}

// The callbacks bound by setKey() capture this, so the bindings must end before the object does.
// The art is still alive in the destructor's body, so the lookup by name works here.
RulesSummary::~RulesSummary() {
    for (const auto& pair : kPairs) {
        for (const char* name : pair) m_settings.texts.release(field(QString::fromLatin1(name)));
    }
    m_settings.texts.release(field(QStringLiteral("waitingTitle")));
}

platform::TextField* RulesSummary::field(const QString& name) const {
    return m_art ? m_art->getChildByName<platform::TextField>(name) : nullptr;
}

void RulesSummary::setKey(platform::TextField* f, const QString& key) {
    m_settings.texts.showThen(f, key, kTextSize, [this] { layout(); });
}

void RulesSummary::show(double stake, bool threeOfKind, int gameType, bool royalBura) {
    if (platform::TextField* bet = field(QStringLiteral("betValue"))) {
        // The bet is a plain number, not a text key, so any binding on the field is dropped before
        // the number goes in. A stake of 2.5 reads "2.50"; an infinite one reads "0.00", as NaN
        // does.
        m_settings.texts.release(bet);
        bet->setText(QString::number(std::isfinite(stake) ? stake : 0.0, 'f', 2));
    }
    setKey(field(QStringLiteral("maliutkaLabel")),
           threeOfKind ? QStringLiteral("gameSetting.noTurn") : QStringLiteral("gameSetting.turn"));
    setKey(field(QStringLiteral("gameLabel")),
           gameType == 1 ? QStringLiteral("gameSetting.3cards") : QStringLiteral("gameSetting.5cards"));
    setKey(field(QStringLiteral("royalBura")), royalBura ? QStringLiteral("mBox.yes") : QStringLiteral("mBox.no"));
    // The bet's text is set without setKey(), so it brings no layout() call of its own.
    layout();
}

void RulesSummary::layout() {
    // Long translations are drawn smaller rather than leave the form.
    if (platform::TextField* title = field(QStringLiteral("waitingTitle")))
        kit::fitTextToWidth(*title, FormLayout::kWidth, 0.5, kTextSize);
    for (const auto& pair : kPairs) {
        platform::TextField* caption = field(QString::fromLatin1(pair[0]));
        platform::TextField* value = field(QString::fromLatin1(pair[1]));
        if (!caption || !value) continue;
        // The shift is worked out from the drawn left edge, which can differ from x. With the
        // caption ending at 120 and a value at x 98 drawn from 100, x becomes 98 + 120 + 5 - 100 =
        // 123 and the drawing starts at 125. The value may then fill the form width less 125.
        const double left = value->getBounds(m_art.get()).left();
        value->setX(value->x() + caption->getBounds(m_art.get()).right() + kGap - left);
        kit::fitTextToWidth(*value, FormLayout::kWidth - (caption->getBounds(m_art.get()).right() + kGap), 0.5,
                            kTextSize);
    }
}

}  // namespace bura
