/*
 * Draws a record as twelve text fields placed by hand on one card. setData describes the fields in
 * a table, creates and measures them in that order, and positions them only afterwards, since the
 * places depend on the measured sizes. The Field enum is the index into both the table and
 * m_fields, which ties the three orders together. Later width changes are ignored, so a new layout
 * needs another setData.
 */
#include "kit/datagrid/SkinOfTournaments.h"

#include <cmath>

#include "kit/datagrid/CellText.h"
#include "link/codec/JsonFields.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/TextField.h"

namespace kit {

SkinOfTournaments::SkinOfTournaments(SkinOfTournamentsSettings settings) : m_settings(std::move(settings)) {
    setMouseChildren(false);
}

SkinOfTournaments::~SkinOfTournaments() {
    drop();
}

void SkinOfTournaments::drop() {
    removeChildren();
    for (auto& field : m_fields) CellText::release(m_settings.texts, field);
    m_fields.clear();
}

// Null before the first setData, after clear, and for FieldCount, which is one past the last
// field.
platform::TextField* SkinOfTournaments::field(Field which) const {
    const auto i = static_cast<std::size_t>(which);
    return i < m_fields.size() ? m_fields[i].get() : nullptr;
}

void SkinOfTournaments::setData(const CellData& data) {
    drop();
    m_id = data.id;
    // A record that is no object is replaced by an empty one, so the card is still drawn, with its
    // captions and without the record's values.
    link::Json record = data.data.is_object() ? data.data : link::Json::object();
    const QString players = link::JsonFields::text(record, "CurrentPlayersCount") + QLatin1Char('/') +
                            link::JsonFields::text(record, "MaxPlayerCount");
    record["Players"] = players.toStdString();

    const double cellWidth = data.cellWidth;
    const double half = cellWidth / 2 - LEAD - 10;
    // On a card 1000 wide, half is 420 and the band is 800. The band is split 0.37 for the game
    // type and 0.21 for each of the other three pairs, which adds up to 1: 296 and three times
    // 168.
    const double band = cellWidth - 2 * LEAD - 3 * 20;
    const QString state = link::JsonFields::text(record, "State");
    QRgb stateColour = WHITE;
    if (m_settings.stateColour)
        if (const auto colour = m_settings.stateColour(state)) stateColour = *colour;
    QString startDate = link::JsonFields::text(record, "StartDate");
    if (startDate.isEmpty()) startDate = QStringLiteral("----");

    using A = platform::TextAlign;
    struct Spec {
        QRgb colour;
        QString key;
        double width;
        A align;
        QString text;
    };
    // The entries must stand in the order of the Field enum, one for each, because the positioning
    // below looks fields up by that index without a bounds check. An entry has either a key or a
    // ready text.
    const std::vector<Spec> specs{
        {WHITE, {}, half, A::Left, link::JsonFields::text(record, "Name")},
        {WHITE, {}, half, A::Right, startDate},
        {GREY, QStringLiteral("words.type"), band * 0.37, A::Left, {}},
        {WHITE,
         QStringLiteral("words.") + link::JsonFields::text(record, "GameType").toLower(),
         band * 0.37,
         A::Left,
         {}},
        {GREY, QStringLiteral("words.buyIn"), band * 0.21, A::Center, {}},
        {WHITE, {}, band * 0.21, A::Center, link::JsonFields::text(record, "BuyIn")},
        {GREY, QStringLiteral("words.prize"), band * 0.21, A::Center, {}},
        {WHITE, {}, band * 0.21, A::Center, link::JsonFields::text(record, "Prize")},
        {GREY, QStringLiteral("words.type"), band * 0.21, A::Right, {}},
        {WHITE, QStringLiteral("row.") + link::JsonFields::text(record, "Type"), band * 0.21, A::Right, {}},
        {WHITE, {}, half, A::Left, players},
        {stateColour, QStringLiteral("row.") + state, half, A::Right, {}},
    };
    const bool georgian = m_settings.texts && m_settings.texts->locale() == QStringLiteral("ka_GE");
    for (const Spec& spec : specs) {
        auto f = CellText::make(m_settings.texts, spec.key, FONT_SIZE, spec.colour, false);
        platform::TextFormat align;
        align.align = spec.align;
        f->setDefaultTextFormat(align);
        // A field without key is measured on one sample letter.
        if (spec.key.isEmpty()) f->setText(QStringLiteral("A"));
        // Rounded down to whole pixels. On a card narrower than 160, half is negative, and the
        // field gets width 0.
        f->setWidth(std::floor(std::max(0.0, spec.width)));
        // Georgian text gets a box ten lower than other languages: a text height of 40 gives 35
        // instead of 45.
        f->setHeight(georgian ? f->textHeight() - 5 : f->textHeight() + 5);
        if (spec.key.isEmpty())
            f->setText(spec.text);
        else if (CellText::lookUp(m_settings.texts, spec.key).isEmpty())
            f->setText(QString());
        addChild(f);
        m_fields.push_back(f);
    }

    auto at = [this](Field which) -> platform::TextField& {
        return *m_fields[static_cast<std::size_t>(which)];
    };
    at(Name).setPosition(0, 0);
    // The right-hand fields end two LEADs before the edge: at width 1000 the date is 420 wide,
    // starts at 440 and ends at 860.
    at(StartDate).setPosition(cellWidth - LEAD - at(StartDate).width() - LEAD, 0);
    at(State).setPosition(cellWidth - LEAD - at(State).width() - LEAD,
                          data.cellHeight - LEAD - at(State).height() - LEAD);
    at(Players).setPosition(0, at(State).y());
    const double nameBottom = at(Name).y() + at(Name).height();
    // Centres a caption, the 10 between and a value in the room between name and players. With the
    // name ending at 50, players at 290 and fields 50 high, 130 of the 240 is used, so the band
    // starts 65 lower, at 115.
    const double bandTop =
        nameBottom +
        (at(Players).y() - nameBottom - at(GameTypeCaption).height() - at(GameTypeValue).height() - 10) / 2;
    const double typeX = cellWidth - at(TypeCaption).width() - LEAD - 2 * LEAD;
    const double gameRight = at(GameTypeCaption).width();
    // The outer pairs are fixed at 0 and typeX. What the four captions leave of that stretch is
    // shared equally over the three gaps.
    const double gap = (typeX - gameRight - at(BuyInCaption).width() - at(PrizeCaption).width()) / 3;
    const double buyInX = gameRight + gap;
    const double prizeX = buyInX + at(BuyInCaption).width() + gap;
    auto pair = [&](Field caption, Field value, double x) {
        at(caption).setPosition(x, bandTop);
        at(value).setPosition(x, bandTop + at(caption).height() + 10);
    };
    pair(GameTypeCaption, GameTypeValue, 0);
    pair(BuyInCaption, BuyInValue, buyInX);
    pair(PrizeCaption, PrizeValue, prizeX);
    pair(TypeCaption, TypeValue, typeX);
}

void SkinOfTournaments::clear() {
    drop();
}

}  // namespace kit
