/*
 * Draws one open-table record as a row whose parts are built late and laid out by column centres.
 * The constructor only reads the id and asks for a later build; build then fetches the parts and
 * calls bindData, which also runs after each new record. resize gives the name its room and
 * showUser cuts the name to it, so a name is cut only once a layout has happened. The rule text is
 * bound to the settings' text store and has to be released before the row goes.
 */
#include "games/bura/lobbyview/TablesGridItem.h"

#include <algorithm>
#include <cmath>

#include "games/bura/game/model/WireValues.h"
#include "games/bura/lobbyview/ArtParts.h"
#include "kit/lobbyview/Hundredths.h"
#include "kit/lobbyview/RowArt.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura {

using W = WireValues;

namespace {
const link::Json& text(const link::Json& record, const char* name) {
    return W::member(W::member(record, name), "Text");
}
}  // namespace

TablesGridItem::TablesGridItem(const kit::LobbyKitSettings& settings, const link::Json& record, Click onClick)
    : kit::BaseGridItem(record, std::move(onClick), nullptr), m_settings(settings) {
    m_tableID = idOf(record);
    buildLater();
}

void TablesGridItem::build() {
    setArt(platform::art().create(ART));
    auto* art = dynamic_cast<platform::DisplayObjectContainer*>(view());
    m_user = ArtParts::lift<platform::TextField>(art, this, QStringLiteral("user"));
    m_score = ArtParts::lift<platform::TextField>(art, this, QStringLiteral("score"));
    m_amount = ArtParts::lift<platform::TextField>(art, this, QStringLiteral("amount"));
    m_maliutka = ArtParts::lift<platform::TextField>(art, this, QStringLiteral("maliutka"));
    m_crown = ArtParts::lift<platform::Sprite>(art, this, QStringLiteral("crown"));
    m_playBtn = ArtParts::lift<platform::Sprite>(art, this, QStringLiteral("playBtn"));
    for (platform::TextField* field : {m_user, m_score, m_amount, m_maliutka}) {
        // A part may be null, here and in each later use, so a missing one is skipped rather than
        // failing the row.
        if (!field) continue;
        field->setSelectable(false);
        field->setMouseEnabled(false);
    }
    if (m_crown) m_crown->setMouseEnabled(false);
    if (m_playBtn) {
        m_playBtn->setButtonMode(true);
        m_playBtn->setMouseChildren(false);
        m_playBtn->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
            // The record is read at the click, so a row redrawn since it was built hands over its
            // current record.
            if (onClicked()) onClicked()(bindObj());
        });
    }
    bindData();
}

TablesGridItem::~TablesGridItem() {
    m_settings.texts.release(m_maliutka);
}

bool TablesGridItem::rowFlag(const link::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return false;
    const std::string& t = value.get_ref<const std::string&>();
    return t == "True" || t == "true";
}

QString TablesGridItem::idOf(const link::Json& record) {
    const link::Json& id = W::member(W::member(record, "RowInfo"), "TableId");
    if (!id.is_string() && !id.is_number()) return {};
    return W::toText(id).trimmed();
}

void TablesGridItem::bindData() {
    const link::Json& row = bindObj();
    // Read before the built check, so tableID() is right even for a row that has not been drawn
    // yet.
    m_tableID = idOf(row);
    if (!isBuilt()) return;
    showUser();
    if (m_score) m_score->setText(W::toText(text(row, "Score")));
    if (m_amount) {
        // A stake that does not parse to a finite number is shown as 0.
        const double bet = W::toNumber(text(row, "Bet"));
        m_amount->setText(kit::Hundredths::text(std::isfinite(bet) ? bet : 0));
    }
    m_settings.texts.show(m_maliutka,
                          rowFlag(text(row, "ThreeOfAKind")) ? QStringLiteral("gameSetting.noTurn")
                                                             : QStringLiteral("gameSetting.turn"),
                          kRuleSize);
    if (m_crown)
        m_crown->setColorTransform(
            platform::ColorTransform::tint(rowFlag(text(row, "Option")) ? kCrownOn : kCrownOff));
}

// Writes the full name first and measures it, then searches by halves for the longest start that
// fits with the ellipsis. It runs on a new record as well as on a new room, because each starts
// again from the uncut name.
void TablesGridItem::showUser() {
    if (!m_user) return;
    const QString name = W::toText(W::member(W::member(bindObj(), "Player1"), "UserName"));
    m_user->setText(name);
    const double scale = m_user->scaleX() > 0 ? m_user->scaleX() : 1;
    if (m_userRoom <= 0) return;
    // The field's box is the column's room: centred on the column, the name stays inside it.
    m_user->setWidth(m_userRoom);
    // m_userRoom is in the row's units but textWidth in the field's own, hence the division: a
    // room of 200 at scale 0.5 gives 400, less a gutter on each side.
    const double room = m_userRoom / scale - 2 * platform::TextField::kGutter;
    if (m_user->textWidth() <= room) return;
    // The longest start of the name that fits with the ellipsis (whole characters only).
    qsizetype fits = 0, over = name.size();
    // Starts of length fits are taken to fit and those of length over not to. For a 10-character
    // name the first try is 5; if that fits, the next is 7, until the two lengths are neighbours.
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        m_user->setText(name.left(mid) + ELLIPSIS);
        (m_user->textWidth() <= room ? fits : over) = mid;
    }
    // A cut between the two halves of a surrogate pair would leave a broken character, so the lone
    // first half is dropped too.
    if (fits > 0 && name.at(fits - 1).isHighSurrogate()) --fits;
    m_user->setText(name.left(fits) + ELLIPSIS);
}

void TablesGridItem::updateObject(const link::Json& record) {
    setBindObj(record);
    bindData();
}

void TablesGridItem::dispose() {
    m_settings.texts.release(m_maliutka);
    kit::BaseGridItem::dispose();
}

double TablesGridItem::rowHeight() const {
    // Before the build there is no art to measure, so the tallest height stands in.
    return isBuilt() && view() ? view()->height() : kMaxHeight;
}

void TablesGridItem::resize(double width, const std::vector<double>& itemPositions) {
    platform::DisplayObject* art = view();
    if (!kit::RowArt::fit(art, width, kMaxHeight)) return;
    const double scale = art->scaleY();
    const double rowH = art->height();
    if (m_user && !itemPositions.empty()) {
        // The name's column runs from the row's edge to halfway to the next column's centre.
        const double centre = itemPositions[0];
        // With centres at 100 and 260, half is min(100, 80) = 80, and at scale 1 the room is 160 -
        // 24 = 136.
        const double half =
            itemPositions.size() > 1 ? std::min(centre, (itemPositions[1] - centre) / 2) : centre;
        const double room = std::max(0.0, 2 * half - 2 * kColumnGap * scale);
        // Set before showUser, which reads the field's scale to convert the room.
        m_user->setScale(scale);
        if (room != m_userRoom) {
            m_userRoom = room;
            showUser();
        }
    }
    platform::DisplayObject* columns[] = {m_user, m_score, m_amount, m_maliutka, m_playBtn};
    // The rule text sits at a quarter of the height, leaving the lower part of its column to the
    // crown.
    const double middles[] = {rowH / 2, rowH / 2, rowH / 2, rowH / 4, rowH / 2};
    for (size_t i = 0; i < 5; ++i) {
        if (!columns[i] || i >= itemPositions.size()) continue;
        columns[i]->setScale(scale);
        ArtParts::centreOn(columns[i], this, itemPositions[i], middles[i]);
    }
    if (m_crown && itemPositions.size() > 3) {
        m_crown->setScale(scale);
        ArtParts::centreOn(m_crown, this, itemPositions[3], 0);
        // Puts the top edge of the crown's bounds, not its origin, at rowH / 1.8: for a row 72
        // high, at 40.
        m_crown->setY(m_crown->y() - m_crown->getBounds(this).top() + rowH / 1.8);
    }
}

}  // namespace bura
