/*
 * Builds a row of text tabs, spreads them over the given width and moves a focus marker to the
 * chosen one. The tabs live in their own row, while divider and focus belong to the art, so
 * positions are converted between the two. A click selects with animation and dispatches
 * TAB_CHOOSED; selecting from code changes the look without that event. Tabs and enabled flags are
 * parallel lists, filled and cleared together, and a new set of texts rebuilds both.
 */
#include "kit/lobbyview/Tabs.h"

#include <QVariantMap>

#include <algorithm>

#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace kit {

namespace {
constexpr double kColourSeconds = 0.5;
constexpr QRgb kTabBackground = 0x333333;
}  // namespace

Tabs::Tabs(const LobbyKitSettings& settings, const QStringList& tabs, int chosenIndex, bool showDividers,
           int textSize)
    : m_settings(settings), m_texts(tabs), m_textSize(textSize) {
    m_art = platform::art().create(settings.tabsArt);
    addChild(m_art);
    // The art's text box is only a pattern: its format and y are taken for the tabs, and then it
    // is removed.
    if (auto* templ = m_art->getChildByName<platform::TextField>(QStringLiteral("textBox"))) {
        m_format = templ->defaultTextFormat();
        m_templateY = templ->y();
        m_art->removeChild(templ);
    }
    m_divider = m_art->getChildByName(QStringLiteral("divider"));
    m_focus = m_art->getChildByName(QStringLiteral("focus"));
    // Hides the focus marker along with the divider, as both are children of the art. The row is
    // added to this object instead and stays visible, behind the art.
    m_art->setVisible(showDividers);
    addChildAt(m_row, 0);
    build();
    // An index outside the list, such as -1, leaves no tab chosen.
    if (chosenIndex >= 0 && chosenIndex < static_cast<int>(m_tabs.size())) setChosen(m_tabs[chosenIndex].get());
}

Tabs::~Tabs() {
    dropTabs();
}

void Tabs::dropTabs() {
    for (const auto& tab : m_tabs) {
        // Tweens, listeners and text bindings all refer to the field by pointer, so they are ended
        // before the lists let go of it.
        platform::tweens().killTweensOf(tab.get());
        tab->removeEventListeners(this);
        m_settings.texts.release(tab.get());
    }
    m_row->removeChildren();
    m_tabs.clear();
    m_enabled.clear();
}

void Tabs::build() {
    dropTabs();
    for (const QString& text : m_texts) {
        auto tab = std::make_shared<platform::TextField>();
        tab->setBackground(true);
        tab->setBackgroundColor(kTabBackground);
        tab->setScale(kTabScale);
        tab->setAutoSize(platform::TextField::AutoSize::Left);
        tab->setSelectable(false);
        tab->setEmbedFonts(true);
        tab->setDefaultTextFormat(m_format);
        tab->setName(text);
        tab->setTextColor(tab.get() == m_chosen ? kChosen : kOther);
        platform::TextField* raw = tab.get();
        tab->addEventListener(platform::eventTypes::click, this, [this, raw](platform::Event&) { clicked(raw); });
        m_row->addChild(tab);
        m_tabs.push_back(tab);
        m_enabled.push_back(true);
        m_settings.texts.show(raw, text, m_textSize);
    }
    resize();
}

void Tabs::clicked(platform::TextField* tab) {
    const int id = static_cast<int>(std::find_if(m_tabs.begin(), m_tabs.end(),
                                                 [tab](const auto& t) { return t.get() == tab; }) -
                                    m_tabs.begin());
    // A tab that is not found gives an id equal to the list's size and is ignored, as is a
    // disabled one.
    if (id >= static_cast<int>(m_tabs.size()) || !m_enabled[id]) return;
    // Selected before the event goes out, so a listener that asks for chosenID gets the new tab.
    setChosen(tab, true);
    QVariantMap data;
    data[QStringLiteral("id")] = id;
    data[QStringLiteral("obj")] = tab->name();
    platform::Event event(TAB_CHOOSED, true, data);
    dispatchEvent(event);
}

void Tabs::setChosen(platform::TextField* tab, bool animate) {
    m_chosen = tab;
    for (const auto& t : m_tabs) {
        const QRgb colour = t.get() == tab ? kChosen : kOther;
        if (animate) {
            platform::TweenVars vars;
            vars.textColor = colour;
            platform::tweens().to(t.get(), kColourSeconds, vars);
        } else {
            // A colour tween still running from a click would otherwise go on to overwrite the
            // colour set here.
            platform::tweens().killTweensOf(t.get());
            t->setTextColor(colour);
        }
    }
    placeFocus(animate);
}

void Tabs::placeFocus(bool animate) {
    if (!m_focus || !m_chosen) return;
    // Converts from the row's space by its scale and offset: a tab at 100 with width 80, in a row
    // scaled 0.5 at x 20, puts the focus at 70 with width 40.
    const double x = m_chosen->x() * m_row->scaleX() + m_row->x();
    const double w = m_chosen->width() * m_row->scaleX();
    if (animate) {
        platform::TweenVars vars;
        vars.x = x;
        vars.width = w;
        platform::tweens().to(m_focus, kColourSeconds, vars);
    } else {
        m_focus->setX(x);
        if (w > 0) m_focus->setWidth(w);
    }
}

void Tabs::selectButton(int id) {
    if (id < 0 || id >= static_cast<int>(m_tabs.size())) return;
    setChosen(m_tabs[id].get(), false);
}

void Tabs::setActive(int id, bool isEnabled) {
    if (id < 0 || id >= static_cast<int>(m_tabs.size())) return;
    platform::TextField* tab = m_tabs[id].get();
    m_enabled[id] = isEnabled;
    tab->setAlpha(isEnabled ? 1 : 0.8);
    tab->setMouseEnabled(isEnabled);
    if (!isEnabled) {
        // Stopped first, so a running selection tween cannot colour the disabled tab as chosen.
        platform::tweens().killTweensOf(tab);
        tab->setTextColor(kOther);
    }
}

void Tabs::setTabs(const QStringList& tabs) {
    m_texts = tabs;
    // Cleared before the rebuild, which drops the tab this points to.
    m_chosen = nullptr;
    build();
}

void Tabs::updateTab(int id, const QString& text) {
    if (id < 0 || id >= static_cast<int>(m_tabs.size())) return;
    platform::TextField* tab = m_tabs[id].get();
    tab->setName(text);
    tab->setDefaultTextFormat(m_format);
    tab->setText(text);
    // The colour is applied after the format and text, so that it has the last word over a colour
    // the format may carry.
    tab->setTextColor(tab == m_chosen ? kChosen : kOther);
}

platform::TextField* Tabs::getTab(int id) const {
    return id >= 0 && id < static_cast<int>(m_tabs.size()) ? m_tabs[id].get() : nullptr;
}

int Tabs::chosenID() const {
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].get() == m_chosen) return static_cast<int>(i);
    }
    return -1;
}

void Tabs::resize(double yPos, double width, double height) {
    // An offset of 0 keeps the stored one, while for width and height only a negative value does.
    if (yPos != 0) m_y = yPos;
    if (width >= 0) m_width = width;
    if (height >= 0) m_height = height;
    if (m_width < 0 || m_height < 0) return;
    setY(m_y);
    if (m_divider && m_width > 0) m_divider->setWidth(m_width);
    // The tabs are measured at scale 1, so that repeated calls do not build on the previous scale.
    m_row->setScale(1);
    double x = 0;
    const double gap = m_tabs.empty() ? 0 : m_width / static_cast<double>(m_tabs.size());
    for (const auto& tab : m_tabs) {
        tab->setX(x);
        x += tab->width() + gap;
    }
    const double rowWidth = m_row->width();
    // Fits the row between margins of 20. At width 240, two tabs of 140 get a gap of 120, so the
    // second starts at 260 and the row is 400 wide; its scale becomes 200 / 400 = 0.5.
    if (rowWidth > 0 && m_width > 40) m_row->setScale((m_width - 40) / rowWidth);
    m_row->setPosition(20, m_templateY);
    // The tabs have moved, so the focus follows at once.
    placeFocus(false);
}

}  // namespace kit
