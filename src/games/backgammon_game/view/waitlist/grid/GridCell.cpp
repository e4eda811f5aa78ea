/*
 * Turns one join offer's JSON into a laid-out row. recordsOf() reads the offer into one optional
 * record per column, and the constructor walks GridConfig::CELL_DATA, makes each column's skin,
 * hands it its record and centres it in its cell. The JSON helpers give null, zero, empty or false
 * for missing or mistyped members, so an incomplete offer still yields a row. Records, skins and
 * CELL_DATA share one column order, so a column change has to touch all of them.
 */
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"

#include <cmath>

#include "games/backgammon_game/view/popups/PopupText.h"
#include "games/backgammon_game/view/waitlist/grid/GridConfig.h"
#include "games/backgammon_game/view/waitlist/grid/ISkin.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfLabel.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfNo.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfTerms.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfUser.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfVisible.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfYes.h"
#include "kit/TimeTypes.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace bg {

namespace {
// Returns a reference to a lasting null value when the member is missing or the parent isn't an
// object, so lookups can be chained without checks between them.
const link::Json& memberOr(const link::Json& object, const char* name) {
    static const link::Json none;
    return object.is_object() && object.contains(name) ? object[name] : none;
}
double number(const link::Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double v = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0;
    }
    return 0;
}
QString text(const link::Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}
bool flag(const link::Json& value) {
    return value.is_boolean() && value.get<bool>();
}
// A term of the offer: {Value, Changed}.
const link::Json& valueOf(const link::Json& term) {
    return memberOr(term, "Value");
}
bool changedOf(const link::Json& term) {
    return flag(memberOr(term, "Changed"));
}

// A new Skin value needs a case here, as the constructor uses the result without a null check.
std::shared_ptr<ISkin> makeSkin(GridConfig::Skin skin) {
    switch (skin) {
        case GridConfig::Skin::User: return std::make_shared<SkinOfUser>();
        case GridConfig::Skin::Label: return std::make_shared<SkinOfLabel>();
        case GridConfig::Skin::Terms: return std::make_shared<SkinOfTerms>();
        case GridConfig::Skin::Visible: return std::make_shared<SkinOfVisible>();
        case GridConfig::Skin::Yes: return std::make_shared<SkinOfYes>();
        case GridConfig::Skin::No: return std::make_shared<SkinOfNo>();
    }
    return nullptr;
}
}  // namespace

GridCell::Records GridCell::recordsOf(const link::Json& offer) {
    Records records;
    const QString name = text(memberOr(offer, "OfferorName"));
    const link::Json& detail = memberOr(offer, "OfferedTableDetail");
    if (!detail.is_object()) {
        // Without terms only the two answer columns get a record: their buttons still need the
        // player's name to reply.
        for (std::size_t column : {6u, 7u}) records[column] = CellRecord{name};
        return records;
    }
    const link::Json& stake = memberOr(detail, "Stake");
    const link::Json& limit = memberOr(detail, "Limit");
    const int score = static_cast<int>(number(memberOr(detail, "Score")));
    // A score of 0, which is also what a missing one reads as, counts as single.
    const bool single = score <= 1;
    const link::Json& time = memberOr(detail, "TimeTypeId");
    const link::Json& rules = memberOr(detail, "Rules");

    CellRecord user{name};
    user.color = text(memberOr(detail, "color"));
    records[0] = user;
    CellRecord stakeCell{name};
    stakeCell.text = QString::number(number(valueOf(stake)), 'f', 2);
    // Stake 5, limit 20 and score 1 give "5.00 (20.00)"; with score 5 the text is "5.00".
    if (single) stakeCell.text += QStringLiteral(" (") + QString::number(number(valueOf(limit)), 'f', 2) + QLatin1Char(')');
    // A changed limit marks this cell only when the cell shows the limit; otherwise the score cell
    // takes the mark.
    stakeCell.changed = changedOf(stake) || (single && changedOf(limit));
    records[1] = stakeCell;
    CellRecord scoreCell{name};
    scoreCell.text = QString::number(score);
    scoreCell.changed = !single && changedOf(limit);
    records[2] = scoreCell;
    CellRecord timeCell{name};
    timeCell.text = resolvePopupText(kit::TimeTypes::nameKey(static_cast<int>(number(valueOf(time)))));
    timeCell.changed = changedOf(time);
    records[3] = timeCell;
    CellRecord rulesCell{name};
    rulesCell.rules = text(valueOf(rules));
    rulesCell.changed = changedOf(rules);
    rulesCell.score = score;
    records[4] = rulesCell;
    CellRecord view{name};
    view.isView = flag(valueOf(memberOr(detail, "IsView")));
    records[5] = view;
    records[6] = CellRecord{name};
    records[7] = CellRecord{name};
    return records;
}

GridCell::GridCell(const link::Json& offer, int id) : m_id(id) {
    m_userName = text(memberOr(offer, "OfferorName"));
    m_art = platform::art().create(QStringLiteral("VisualOfGridRow"));
    addChild(m_art);
    const double rowWidth = m_art->width();
    const double rowHeight = m_art->height();
    const Records records = recordsOf(offer);
    double x = 0;
    for (std::size_t column = 0; column < GridConfig::CELL_DATA.size(); ++column) {
        const GridConfig::Cell& cell = GridConfig::CELL_DATA[column];
        const double w = rowWidth * cell.percentage / 100;
        std::shared_ptr<ISkin> skin = makeSkin(cell.skin);
        skin->setData(w, rowHeight, id, records[column]);
        addChild(skin);
        // Placed after setData(), since the skin has its size only once it is drawn: in a cell 100
        // wide, a skin 60 wide starts 20 in.
        skin->setPosition(x + (w - skin->width()) / 2, (rowHeight - skin->height()) / 2);
        m_skins[column] = std::move(skin);
        x += w;
    }
}

GridCell::~GridCell() = default;

void GridCell::setId(int id) {
    m_id = id;
    // The skins hold their own copy of the id, and the decline button removes its row by it, so a
    // stale one would take the wrong row.
    for (const auto& skin : m_skins) skin->setId(id);
}

}  // namespace bg
