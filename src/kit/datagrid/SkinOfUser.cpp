/*
 * Fills one grid cell from an entry: a name field when the entry's "Player" object has a non-empty
 * "UserName", otherwise a play button. setData first tears down the former content through drop,
 * builds one of the two forms, and ends with resize. The balance hook is asked once per setData,
 * so a later change of balance shows only after the next setData.
 */
#include "kit/datagrid/SkinOfUser.h"

#include <cmath>
#include <limits>

#include "kit/datagrid/CellText.h"
#include "link/codec/JsonFields.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

SkinOfUser::SkinOfUser(SkinOfUserSettings settings) : m_settings(std::move(settings)) {}

SkinOfUser::~SkinOfUser() {
    drop();
}

// The click listener captures this, so it comes off before the button is let go.
void SkinOfUser::drop() {
    if (m_button) m_button->removeEventListeners(this);
    removeChildren();
    m_button.reset();
    CellText::release(m_settings.texts, m_name);
    m_enabled = false;
}

// Cuts the last four characters, then prefers the amount in parentheses: "5.00 (10.00) GEL"
// becomes "5.00 (10.00)", then "10.00)", then 10. "5.00 GEL" gives 5, and a text of four
// characters or fewer leaves nothing to parse, so NaN.
double SkinOfUser::stakeBound(const QString& stake) {
    QString rest = stake.left(std::max<qsizetype>(0, stake.size() - 4));
    const qsizetype open = rest.indexOf(u'(');
    if (open >= 0) {
        rest = rest.mid(open + 1);
        const qsizetype close = rest.indexOf(u')');
        if (close >= 0) rest.remove(close, 1);
    }
    // Only the first blank goes: "1 000.00" reads as 1000, while a second blank makes the parse
    // fail.
    const qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0) rest.remove(blank, 1);
    bool ok = false;
    const double value = rest.toDouble(&ok);
    return ok && std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

void SkinOfUser::setData(const CellData& data) {
    drop();
    m_id = data.id;
    m_designWidth = data.initCellWidth;
    m_entry = data.data;
    const link::Json& player = link::JsonFields::member(m_entry, "Player");
    const QString name = player.is_object() ? link::JsonFields::text(player, "UserName") : QString();

    // Registered with no key, so only its font follows the language.
    m_name = CellText::make(m_settings.texts, QString());
    if (!name.isEmpty()) {
        m_name->setText(name);
        m_name->setHeight(m_name->textHeight() + 5);
        addChild(m_name);
    } else {
        m_button = platform::art().create(m_settings.playSymbol);
        m_button->setWidth(std::max(0.0, data.cellWidth - 4));
        m_button->setHeight(std::max(0.0, data.cellHeight - 2));
        const double bound = stakeBound(link::JsonFields::text(m_entry, "Stake"));
        const double balance =
            m_settings.balance ? m_settings.balance() : std::numeric_limits<double>::quiet_NaN();
        // NaN on either side compares false: an unknown balance or stake keeps the button off.
        m_enabled = balance >= bound;
        m_button->setAlpha(m_enabled ? 1 : 0.5);
        m_button->setMouseEnabled(m_enabled);
        m_button->setMouseChildren(false);
        m_button->setButtonMode(m_enabled);
        if (m_enabled)
            m_button->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
                if (m_settings.play) m_settings.play(m_entry);
            });
        addChild(m_button);
    }
    resize(data.cellWidth, data.cellHeight);
}

// m_name exists in both forms, so its parent tells whether it is the one on show.
void SkinOfUser::resize(double width, double height) {
    if (m_button) {
        m_button->setWidth(std::max(0.0, width - 4));
        // The grid passes 0: the height stays.
        if (height - 2 > 0) m_button->setHeight(height - 2);
    } else if (m_name && m_name->parent() == this) {
        m_name->setWidth(std::max(0.0, CellText::widthFor(width, m_designWidth) - 8));
    }
}

void SkinOfUser::clear() {
    drop();
    m_entry = nullptr;
}

}  // namespace kit
