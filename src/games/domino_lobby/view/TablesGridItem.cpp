/*
 * Shows an open table as a row whose art is built later than the row itself. Once the art exists,
 * its text fields and play button are lifted out onto the row, and resize then places them at the
 * column positions. The record is kept apart from the art, so an update may come before or after
 * building: writeTexts fills the fields from the stored record on binding and again on later
 * updates. The play button passes the row's table id to the joinTable action.
 */
#include "games/domino_lobby/view/TablesGridItem.h"

#include <algorithm>

#include "games/domino_lobby/controller/CellRows.h"
#include "kit/lobbyview/Hundredths.h"
#include "kit/lobbyview/RowArt.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace domlobby {

namespace {
constexpr double kArrowWidth = 25;
constexpr double kArrowHeight = 50;
// The most of its button's face the arrow covers.
constexpr double kArrowFill = 0.8;

// Takes the named part out of the art and puts it on the row, above the art.
template <class T>
T* lift(platform::MovieClip* art, platform::DisplayObjectContainer* row, const char* name) {
    platform::DisplayObject* part = art ? art->getChildByName(QString::fromLatin1(name)) : nullptr;
    if (!part) return nullptr;
    // Keeps the part alive between leaving the art and joining the row. A part of another type
    // than T is moved all the same, but the caller gets nullptr.
    std::shared_ptr<platform::DisplayObject> keep = part->shared();
    if (!keep) return nullptr;
    part->parent()->removeChild(part);
    row->addChild(keep);
    return dynamic_cast<T*>(part);
}

// Moves the object by the distance from its bounds' centre to the wanted point, since its origin
// need not be its centre: at x 10 with its centre at 60, a target of 100 gives x 50. The space has
// to be the object's parent, as setPosition works in the parent's coordinates.
void centreOn(platform::DisplayObject* o, platform::DisplayObject* space, double cx, double cy) {
    if (!o) return;
    const QRectF b = o->getBounds(space);
    o->setPosition(o->x() + cx - b.center().x(), o->y() + cy - b.center().y());
}
}  // namespace

TablesGridItem::TablesGridItem(const ViewContext& context, const link::Json& record, Click onClick)
    : kit::BaseGridItem(record, std::move(onClick), nullptr), m_context(context) {
    // Set before the art is built, so the grid can already find the row by its id.
    m_tableID = keyOf(record);
    buildLater();
}

// Numeric and string ids both become text; an id of another kind, or none, gives "", which rowOf
// never matches.
QString TablesGridItem::keyOf(const link::Json& record) {
    const link::Json& id = CellRows::member(record, "id");
    return id.is_number() || id.is_string() ? CellRows::text(id) : QString();
}

void TablesGridItem::build() {
    setArt(platform::art().create(ART));
    bindData();
}

TablesGridItem::~TablesGridItem() = default;

void TablesGridItem::bindData() {
    if (!isBuilt()) return;
    // Lifting happens once: on a second pass the parts would be gone from the art, the pointers
    // would turn null and the button would get a second listener.
    if (!m_bound) {
        m_bound = true;
        auto* art = dynamic_cast<platform::MovieClip*>(view());
        m_user = lift<platform::TextField>(art, this, "user");
        m_score = lift<platform::TextField>(art, this, "score");
        m_amount = lift<platform::TextField>(art, this, "amount");
        m_hand = lift<platform::TextField>(art, this, "hand");
        m_playBtn = lift<platform::Sprite>(art, this, "playBtn");
        for (auto* field : {m_user, m_score, m_amount, m_hand}) {
            if (!field) continue;
            field->setSelectable(false);
            field->setMouseEnabled(false);
        }
        if (m_score) m_score->setAutoSize(platform::TextField::AutoSize::Center);
        if (m_playBtn) {
            m_playBtn->setButtonMode(true);
            m_playBtn->setMouseChildren(false);
            // The id is read at the time of the click, so after updateObject the button joins the
            // new table; a row without an id does nothing.
            m_playBtn->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
                if (!m_tableID.isEmpty() && m_context.actions.joinTable) m_context.actions.joinTable(m_tableID);
            });
        }
    }
    writeTexts();
}

void TablesGridItem::updateObject(const link::Json& record) {
    setBindObj(record);
    m_tableID = keyOf(record);
    // Before the art is built storing the record is enough, because bindData writes the texts from
    // it.
    if (isBuilt()) writeTexts();
}

void TablesGridItem::writeTexts() {
    const link::Json& row = bindObj();
    if (m_user) m_user->setText(CellRows::text(CellRows::value(row, "PlayerOne")));
    if (m_score) m_score->setText(CellRows::text(CellRows::value(row, "Point")));
    if (m_amount) {
        const link::Json& amount = CellRows::value(row, "GameAmount");
        bool ok = amount.is_number();
        // The amount may be a number or numeric text; text that doesn't parse, such as "abc" or an
        // empty one, shows as 0.00.
        double value = ok ? amount.get<double>() : CellRows::text(amount).toDouble(&ok);
        m_amount->setText(ok ? kit::Hundredths::text(value) : QStringLiteral("0.00"));
    }
    if (m_hand) m_hand->setText(CellRows::text(CellRows::value(row, "Score")));
}

// Until there is art to measure, the nominal viewHeight stands for the row's height.
double TablesGridItem::rowHeight() const {
    return isBuilt() && view() ? view()->height() : viewHeight;
}

void TablesGridItem::resize(double width, const std::vector<double>& itemPositions) {
    platform::DisplayObject* art = view();
    if (!kit::RowArt::fit(art, width, viewHeight)) return;
    // The art's vertical scale is used for both axes of the lifted parts, so the texts keep their
    // proportions when the art is fitted to the row's width.
    const double scale = art->scaleY();
    const double middle = art->height() / 2;
    platform::TextField* fields[] = {m_user, m_score, m_amount, m_hand};
    for (size_t i = 0; i < 4; ++i) {
        // Texts take columns 0 to 3; one without a position stays where it is.
        if (!fields[i] || i >= itemPositions.size()) continue;
        fields[i]->setScale(scale);
        centreOn(fields[i], this, itemPositions[i] + (i == 0 ? 10 : 0), middle);
    }
    if (m_playBtn && itemPositions.size() >= 5) {
        m_playBtn->setScale(scale);
        // As wide as from column 3's centre to column 4's, kept inside the row.
        const double span = std::min(itemPositions[4] - itemPositions[3], 2 * (width - 10 - itemPositions[4]));
        // With width 1000 and centres at 700 and 920, the span is the smaller of 220 and 140, so
        // the button's right edge lands at 990, 10 inside the row. A span of 0 or less leaves the
        // scaled width.
        if (span > 0) m_playBtn->setWidth(span);
        if (auto* arrow = m_playBtn->getChildByName(QStringLiteral("arrow"))) {
            // Scale 1 gives the arrow's natural size, free of what an earlier resize set.
            arrow->setScale(1);
            const double aw = arrow->width();
            const double ah = arrow->height();
            // The face: the button without its arrow.
            QRectF faceBounds = m_playBtn->contentBounds();
            for (int c = 0; c < m_playBtn->numChildren(); ++c)
                if (platform::DisplayObject* part = m_playBtn->getChildAt(c); part != arrow)
                    faceBounds = faceBounds.united(part->getBounds(m_playBtn));
            if (aw > 0 && ah > 0) {
                // Dividing by the button's own scale cancels it: an arrow naturally 50 wide in a
                // button at scale 2 gets 0.25 and is drawn 25 wide.
                arrow->setScaleX(kArrowWidth / aw / m_playBtn->scaleX());
                arrow->setScaleY(kArrowHeight / ah / m_playBtn->scaleY());
                // On a small screen the arrow keeps inside its button's face.
                const QRectF drawn = arrow->getBounds(m_playBtn);
                // Arrow and face are both measured in the button's coordinates. A face 40 wide
                // with an arrow of 50 gives 0.8 * 40 / 50 = 0.64, and the smaller factor serves
                // both axes so the arrow keeps its shape. The floor of 1.0 prevents division by
                // zero.
                const double fit = std::min({1.0, kArrowFill * faceBounds.width() / std::max(1.0, drawn.width()),
                                             kArrowFill * faceBounds.height() / std::max(1.0, drawn.height())});
                if (fit < 1) {
                    arrow->setScaleX(arrow->scaleX() * fit);
                    arrow->setScaleY(arrow->scaleY() * fit);
                }
            }
            const QPointF face = faceBounds.center();
            centreOn(arrow, m_playBtn, face.x(), face.y());
        }
        // Comes last, because the new width and the arrow's size and place can change the bounds
        // being centred.
        centreOn(m_playBtn, this, itemPositions[4], middle);
    }
}

}  // namespace domlobby
