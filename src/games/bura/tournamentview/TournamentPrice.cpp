/*
 * Shows the prize summary in three captioned rows and the leading places in a two-column table. An
 * update writes the summary from the tournament record, then fills the table from the priceInfo
 * list beside it. The prize column has no fixed x: placePrizeColumn() measures the place texts and
 * moves the prizes past the widest, so it has to run after those texts change.
 */
#include "games/bura/tournamentview/TournamentPrice.h"

#include <algorithm>

#include "games/bura/game/model/WireValues.h"
#include "games/bura/tournamentview/CaptionRow.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura::tournament {

using link::Json;
using W = WireValues;

namespace {
// Space between the right end of the longest place text and the prizes.
constexpr double kColumnGap = 16;

platform::TextField* fieldOf(platform::MovieClip& art, const QString& name) {
    auto* field = art.getChildByName<platform::TextField>(name);
    if (field) {
        // Lets width() follow the text, which placePrizeColumn() measures.
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setSelectable(false);
    }
    return field;
}

std::optional<QString> shown(const Json& record, const char* name) {
    const Json& value = W::member(record, name);
    if (!value.is_string() && !value.is_number()) return std::nullopt;
    return W::toText(value);
}
}  // namespace

TournamentPrice::TournamentPrice(link::ResourcesManager& store) : m_art(platform::art().create(ART)) {
    addChild(m_art);
    setMouseChildren(false);
    // m_rows is indexed by Row, and row() dereferences without a check, so each enum value needs
    // its row made here.
    m_rows[WholePrize] = std::make_unique<CaptionRow>(store, m_art.get(), QStringLiteral("wholePrize"),
                                                      QStringLiteral("tournamentPopUp.prize"),
                                                      QStringLiteral("wholePrizeVal"));
    m_rows[Registered] = std::make_unique<CaptionRow>(store, m_art.get(), QStringLiteral("registered"),
                                                      QStringLiteral("tournamentPopUp.registered"),
                                                      QStringLiteral("registeredVal"));
    m_rows[PrizePlaces] = std::make_unique<CaptionRow>(store, m_art.get(), QStringLiteral("prizePlaces"),
                                                       QStringLiteral("tournamentPopUp.prizePlaces"),
                                                       QStringLiteral("prizePlacesVal"));
    // Field names run from item1_place and item1_prize to item6_place and item6_prize. A field the
    // art lacks stays null and is skipped wherever the columns are written or placed.
    for (int i = 0; i < kPlaceRows; ++i) {
        const QString item = QStringLiteral("item%1_").arg(i + 1);
        m_places[i] = fieldOf(*m_art, item + QStringLiteral("place"));
        m_prizes[i] = fieldOf(*m_art, item + QStringLiteral("prize"));
    }
    // Clears whatever texts the art came with, before the first update.
    blankPlaces();
}

// Defined here, where CaptionRow is a complete type, as the unique_ptr members need for deletion.
TournamentPrice::~TournamentPrice() = default;

void TournamentPrice::blankPlaces() {
    for (int i = 0; i < kPlaceRows; ++i) {
        if (m_places[i]) m_places[i]->setText(QString());
        if (m_prizes[i]) m_prizes[i]->setText(QString());
    }
    placePrizeColumn();
}

void TournamentPrice::updateTournamentInfo(const Json& info) {
    const Json& t = W::member(info, "tournamentInfo");
    // This check also covers priceInfo: the list sits outside the tournament record, yet it is
    // ignored when that record is missing.
    if (!t.is_object()) {
        platform::trace("bura", QStringLiteral("tournament info without its tournament record; prizes kept"));
        return;
    }
    if (const auto prize = shown(t, "Price")) row(WholePrize).setValue(*prize);
    if (const auto count = shown(t, "CurrentPlayerCount")) row(Registered).setValue(*count);
    const Json& list = W::member(info, "priceInfo");
    // Without an array here, the place rows and their count stay as they were.
    if (list.is_array()) {
        // Counts the whole list, not just the rows shown: ten entries read 10 while the table
        // holds the first six.
        row(PrizePlaces).setValue(QString::number(list.size()));
        blankPlaces();
        for (int i = 0; i < kPlaceRows && i < static_cast<int>(list.size()); ++i) {
            const Json& entry = list[static_cast<std::size_t>(i)];
            // An entry without a usable Place or Price leaves that cell blank, and the entries
            // after it keep their rows.
            if (m_places[i]) m_places[i]->setText(shown(entry, "Place").value_or(QString()));
            if (m_prizes[i]) m_prizes[i]->setText(shown(entry, "Price").value_or(QString()));
        }
    }
    // blankPlaces() set the column against empty texts, so it is placed again now that the real
    // ones are in.
    placePrizeColumn();
}

void TournamentPrice::placePrizeColumn() {
    // Place texts ending at 40 and 52 put all prizes at 52 + 16 = 68. With no place fields, right
    // stays 0 and the prizes go to 16.
    double right = 0;
    for (const platform::TextField* place : m_places)
        if (place) right = std::max(right, place->x() + place->width());
    for (platform::TextField* prize : m_prizes)
        if (prize) prize->setX(right + kColumnGap);
}

}  // namespace bura::tournament
