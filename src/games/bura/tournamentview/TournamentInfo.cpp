/*
 * Shows a tournament record as eight captioned rows and a status line. The constructor builds the
 * rows from a table of names, and updateTournamentInfo() then picks values out of the record and
 * hands them to the rows, which do their own placing. Dates, limits and the buy-in go in as plain
 * text, while the game type, the three-of-a-kind rule and the state become resource keys bound to
 * the language.
 */
#include "games/bura/tournamentview/TournamentInfo.h"

#include "games/bura/game/model/WireValues.h"
#include "games/bura/tournamentview/CaptionRow.h"
#include "link/resources/ResourcesManager.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura::tournament {

using link::Json;
using W = WireValues;

namespace {
// The caption field's name in the art and the resource key of its text.
struct RowNames {
    const char* caption;
    const char* key;
};
// In the order of TournamentInfo::Row.
constexpr RowNames kRows[] = {
    {"regStart", "tournamentPopUp.regStart"},
    {"regEnd", "tournamentPopUp.regEnd"},
    {"tournamentStart", "tournamentPopUp.tournamentStart"},
    {"minPlayers", "tournamentPopUp.minPlayers"},
    {"maxPlayers", "tournamentPopUp.maxPlayers"},
    {"buyIn", "tournamentPopUp.buyin"},
    {"game", "tournamentPopUp.type"},
    {"threeOfAKind", "gameSetting.threeOfKind"},
};

// A value that the record holds as a text or a number, else none.
std::optional<QString> shown(const Json& record, const char* name) {
    const Json& value = W::member(record, name);
    // A null, boolean, array or object gives none, so the caller can keep the old text or put in
    // its own default.
    if (!value.is_string() && !value.is_number()) return std::nullopt;
    return W::toText(value);
}
}  // namespace

TournamentInfo::TournamentInfo(link::ResourcesManager& store)
    : m_store(store), m_art(platform::art().create(ART)) {
    addChild(m_art);
    setMouseChildren(false);
    auto* details =
        m_art->getChildByName<platform::DisplayObjectContainer>(QStringLiteral("tournamentDetails"));
    if (!details) platform::trace("bura", QStringLiteral("%1 has no tournamentDetails").arg(ART));
    // Rows are made even when details is null, so row() finds an element for each Row value.
    // m_rows is indexed by that enum, so the table and the enum must change together. The value
    // field's name comes from the caption's: regStart goes with regStartVal.
    for (const RowNames& names : kRows) {
        const QString caption = QLatin1String(names.caption);
        m_rows.push_back(std::make_unique<CaptionRow>(store, details, caption, QLatin1String(names.key),
                                                      caption + QStringLiteral("Val")));
    }
    m_status = details ? details->getChildByName<platform::TextField>(QStringLiteral("status")) : nullptr;
    if (m_status) {
        m_status->setSelectable(false);
        m_status->setText(QString());
    }
}

TournamentInfo::~TournamentInfo() {
    // The rows unregister their own fields. m_rows is declared after m_art and so is destroyed
    // first, while this object still holds the art.
    m_store.unregisterObject(m_status);
}

// States 1 to 7 have a key; for any other number the empty result tells updateTournamentInfo() to
// write no status.
QString TournamentInfo::stateKey(int state) {
    switch (state) {
        case 1:
            return QStringLiteral("tournamentState.Announced");
        case 2:
            return QStringLiteral("tournamentState.RegOpened");
        case 3:
            return QStringLiteral("tournamentState.RegFinished");
        case 4:
            return QStringLiteral("tournamentState.active");
        case 5:
            return QStringLiteral("tournamentState.Finished");
        case 6:
            return QStringLiteral("tournamentState.Canceled");
        case 7:
            return QStringLiteral("tournamentState.Failed");
        default:
            return {};
    }
}

void TournamentInfo::updateTournamentInfo(const Json* info) {
    if (!info) return;
    const Json& t = W::member(*info, "tournamentInfo");
    if (!t.is_object()) {
        platform::trace("bura",
                        QStringLiteral("tournament info without its tournament record; details kept"));
        return;
    }
    // A member that is missing, or neither text nor number, leaves its row as it was.
    const auto setIf = [&](Row r, const char* name) {
        if (const auto text = shown(t, name)) row(r).setValue(*text);
    };
    setIf(RegStart, "RegistrationStartDate");
    setIf(RegEnd, "RegistrationEndDate");
    // Unlike the other dates, a missing start overwrites the row with NO_START, so an earlier date
    // does not linger.
    row(TournamentStart).setValue(shown(t, "StartDate").value_or(NO_START));
    setIf(MinPlayers, "MinPlayerCount");
    setIf(MaxPlayers, "MaxPlayerCount");
    if (const auto buyIn = shown(t, "BuyIn")) {
        // A BuyIn of 100 with a Fee of 10 reads "100 + 10"; with a fee of zero or less it reads
        // "100". Without a BuyIn the fee is not shown at all.
        const double fee = W::toNumber(W::member(t, "Fee"));
        row(BuyIn).setValue(fee > 0 ? *buyIn + QStringLiteral(" + ") + W::numberText(fee) : *buyIn);
    }
    // Only type 2 selects the five-card text. Every other value takes the three-card one, so this
    // row is written on each update that has a tournament record.
    row(Game).setValueKey(W::toInt(W::member(t, "GameType")) == 2 ? QStringLiteral("gameSetting.5cards")
                                                                  : QStringLiteral("gameSetting.3cards"));
    // The tournament record carries the rule beside its game type; the top level is read too.
    const Json& rule = W::member(t, "ThreeOfAKind").is_null() ? W::member(*info, "ThreeOfAkind")
                                                              : W::member(t, "ThreeOfAKind");
    // The rule counts as on only when toBool() holds and the value is not a number, so a numeric 1
    // still shows the "turn" text. The top-level fallback is spelled with a small k, ThreeOfAkind,
    // and is read only when the tournament's own member is null.
    row(ThreeOfAKind)
        .setValueKey(W::toBool(rule) && !rule.is_number() ? QStringLiteral("gameSetting.noTurn")
                                                          : QStringLiteral("gameSetting.turn"));
    if (m_status) {
        const QString key = stateKey(W::toInt(W::member(t, "State")));
        if (key.isEmpty()) {
            // Ends the language binding without setting a new text.
            m_store.unregisterObject(m_status);
        } else {
            // The key stands in as the text until the store supplies the translation.
            m_status->setText(key);
            m_store.reRegisterObject(m_status, CaptionRow::kCaptionSize, QStringLiteral("text"),
                                     QStringLiteral("resources"), key);
        }
    }
}

}  // namespace bura::tournament
