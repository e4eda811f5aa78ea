/*
 * Draws a tournament card from a row's JSON: setData stores the row, then draw drops the old
 * labels, builds new ones from the kSpecs table and places them by their measured sizes. Captions
 * and the state get their text through the kit's bind callback under a key, while the other labels
 * are written straight from the row. Redrawing and destruction both go through clear(), so a label
 * is released from the kit's texts before it goes.
 */
#include "games/domino_lobby/view/SkinOfTournaments.h"

#include "games/domino_lobby/controller/CellRows.h"
#include "kit/lobby/TournamentTypes.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace domlobby {

namespace {
constexpr QRgb kValue = 0xFDFDFD;
constexpr QRgb kCaption = 0x666769;
constexpr double kSide = 70;
// The card's grey (its art, VisualOfGridRowTour).
constexpr QRgb kCard = 0x34373B;

// Relative luminance as WCAG defines it: the channels are made linear first, then weighted, giving
// 0 for black and 1 for white.
double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white; the order of the
// arguments doesn't matter.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A state's colour too dark for the card (the registration's pure blue) is lightened towards
// white until it reads at 4.5 to 1; its hue stays.
QRgb readableOnCard(QRgb colour) {
    QRgb shown = colour;
    // Each step mixes white into the original colour, not into the last result. Pure blue has
    // about 1.4 to 1 on this card and stops at step 6 as 153, 153, 255, about 4.8 to 1. A colour
    // that already reads is returned unchanged.
    for (int step = 1; step <= 10 && contrast(shown, kCard) < 4.5; ++step) {
        const double t = step / 10.0;
        const auto mix = [t](int v) { return static_cast<int>(std::lround(v + (255 - v) * t)); };
        shown = qRgb(mix(qRed(colour)), mix(qGreen(colour)), mix(qBlue(colour)));
    }
    return shown;
}

struct LabelSpec {
    QRgb colour;
    const char* key;  // nullptr: font only
    platform::TextAlign align;
};

// Indexed by the Label enum, so the entries must stay in its order. State has no key here because
// draw makes it from the row's status.
const LabelSpec kSpecs[SkinOfTournaments::Count] = {
    {kValue, nullptr, platform::TextAlign::Left},          {kValue, nullptr, platform::TextAlign::Right},
    {kCaption, "words.buyIn", platform::TextAlign::Left},  {kValue, nullptr, platform::TextAlign::Left},
    {kCaption, "words.prize", platform::TextAlign::Center}, {kValue, nullptr, platform::TextAlign::Center},
    {kCaption, "words.type", platform::TextAlign::Right},  {kValue, nullptr, platform::TextAlign::Right},
    {kValue, nullptr, platform::TextAlign::Left},          {kValue, nullptr, platform::TextAlign::Right},
};
}  // namespace

SkinOfTournaments::SkinOfTournaments(const ViewContext& context) : m_context(context) {
    setMouseChildren(false);
}

SkinOfTournaments::~SkinOfTournaments() {
    clear();
}

void SkinOfTournaments::setData(const kit::CellData& cell) {
    m_id = cell.id;
    // Row and id change together, so a cell without data redraws the same tournament at the cell's
    // size and tournamentId() still matches it.
    if (!cell.data.is_null()) {
        m_row = cell.data;
        m_tournamentId = CellRows::integer(CellRows::value(m_row, "TournamentId"));
    }
    draw(cell.cellWidth, cell.cellHeight);
}

// The release needs the label's pointer, so it comes before the reset. m_row is left alone, which
// lets draw clear first and still rebuild from it.
void SkinOfTournaments::clear() {
    for (auto& label : m_labels) {
        if (!label) continue;
        m_context.kit.texts.release(label.get());
        label.reset();
    }
    removeChildren();
}

void SkinOfTournaments::draw(double w, double h) {
    clear();
    const auto& texts = m_context.kit.texts;
    const bool georgian = texts.locale && texts.locale() == QStringLiteral("ka_GE");
    // On a card 1000 wide, half is 420 and inner is 820, which gives 278.8 to the buy-in and 270.6
    // each to prize and type. Below 160 half turns negative; the label widths are held at 0 for
    // that case.
    const double half = w / 2 - 80;
    const double inner = w - 180;
    const double widths[Count] = {half, half, 0.34 * inner, 0.34 * inner, 0.33 * inner,
                                  0.33 * inner, 0.33 * inner, 0.33 * inner, half, half};
    const QString status = CellRows::text(CellRows::value(m_row, "Status"));
    QString startDate = CellRows::text(CellRows::value(m_row, "StartDate"));
    if (startDate.isEmpty()) startDate = QStringLiteral("----");
    // In the order of Label too; the empty entries are the captions and the state, whose text
    // comes by key.
    const QString values[Count] = {CellRows::text(CellRows::value(m_row, "Name")),
                                   startDate,
                                   QString(),
                                   CellRows::text(CellRows::value(m_row, "BuyInFee")),
                                   QString(),
                                   CellRows::text(CellRows::value(m_row, "Prize")),
                                   QString(),
                                   CellRows::text(CellRows::value(m_row, "Type")),
                                   CellRows::text(CellRows::value(m_row, "UserCount")),
                                   QString()};
    for (int i = 0; i < Count; ++i) {
        auto label = std::make_shared<platform::TextField>();
        label->setSelectable(false);
        label->setMultiline(false);
        platform::TextFormat format;
        format.align = kSpecs[i].align;
        format.color = kSpecs[i].colour;
        label->setDefaultTextFormat(format);
        const QString key = i == State ? QStringLiteral("state.") + status
                            : kSpecs[i].key ? QString::fromLatin1(kSpecs[i].key)
                                            : QString();
        // A caption without a text in the bundle stays empty.
        label->setText(key.isEmpty() ? QStringLiteral("a") : QString());
        if (texts.bind) texts.bind(label.get(), key, kTextSize);
        label->setWidth(std::max(0.0, widths[i]));
        // Measured after bind, which is given the text size. A label without a key holds a lone
        // "a" at this point, so an empty value still gets the height of a line.
        const double measured = label->textHeight();
        // A measured height of 40 becomes 35 in Georgian and 45 in other locales.
        label->setHeight(std::max(1.0, measured + (georgian ? -5 : 5)));
        if (key.isEmpty()) label->setText(values[i]);
        m_labels[i] = label;
        addChild(label);
    }
    const std::optional<unsigned> colour = kit::TournamentTypes::COLORS(status);
    // Set after the loop, replacing the value colour from kSpecs; a status without a colour of its
    // own keeps that value colour, passed through the same contrast check.
    m_labels[State]->setTextColor(readableOnCard(colour.value_or(kValue)));

    auto* name = m_labels[Name].get();
    name->setPosition(0, 0);
    auto* start = m_labels[StartDate].get();
    start->setPosition(w - kSide - start->width(), 0);
    auto* state = m_labels[State].get();
    state->setPosition(w - kSide - state->width(), h - kSide - state->height());
    auto* players = m_labels[Players].get();
    players->setPosition(0, state->y());
    const double nameBottom = name->y() + name->height();
    // Centres the caption and value band between the name and the players line. With labels 45
    // high, the name ending at 45 and the players at 285, the spare space is 140, so the band
    // starts at 115 and ends at 215, 70 from both.
    const double bandTop = nameBottom + (players->y() - nameBottom - m_labels[BuyInCaption]->height() -
                                         m_labels[BuyIn]->height() - 10) / 2;
    auto pair = [&](Label caption, Label value, double x) {
        m_labels[caption]->setPosition(x, bandTop);
        m_labels[value]->setPosition(x, bandTop + m_labels[caption]->height() + 10);
    };
    pair(BuyInCaption, BuyIn, 0);
    const double typeX = w - m_labels[TypeCaption]->width() - kSide;
    pair(TypeCaption, Type, typeX);
    const double buyInRight = m_labels[BuyInCaption]->width();
    // The prize column sits midway between its neighbours: at width 1000 the buy-in ends at 278.8
    // and the type starts at 659.4, so a prize 270.6 wide has 55 on both sides.
    const double gap = (typeX - buyInRight - m_labels[PrizeCaption]->width()) / 2;
    pair(PrizeCaption, Prize, buyInRight + gap);
}

}  // namespace domlobby
