// A decoded server record as the card game's state reads it: card id lists turned into codes
// and run through the move and pass checks, limit rows, balances cut to two decimals. The first
// byte sets the table flags; the rest is the JSON text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

#include <QByteArrayView>

#include "games/bura/game/calculations/CardsTableRules.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/utils/Utils.h"
#include "link/codec/PayloadJson.h"
#include "support/FuzzTrace.h"

namespace {

// Calls abort() instead of using assert, so a broken check still stops the run when NDEBUG is
// defined.
void require(bool condition) {
    if (!condition) std::abort();
}

// Reads one named field as card ids and returns their codes. A field that does not read as a list
// of ints falls back to an empty list, so bad input gives an empty pool and the run goes on.
QStringList codesOf(const link::Json& record, const char* name) {
    const auto ids = bura::WireValues::toIntList(bura::WireValues::member(record, name));
    QStringList codes = bura::CardEnums::getCardStrings(ids.value_or(QList<int>{}));
    if (codes.size() > 10) codes = codes.mid(0, 10);  // a pool holds ten cards
    // Each code is either the "-" placeholder or maps back to a positive id.
    for (const QString& code : codes) require(code == "-" || bura::CardEnums::getCardID(code) > 0);
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const auto record = link::PayloadJson::read(QByteArrayView(data + 1, static_cast<qsizetype>(size - 1)));
    if (!record) return 0;

    using bura::CardsTableRules;
    bura::CardsTableState state;
    state.playerHand = codesOf(*record, "hand");
    state.chosen = codesOf(*record, "chosen");
    state.rivalTableCards = codesOf(*record, "rival");
    state.playerTableCount = bura::WireValues::toInt(bura::WireValues::member(*record, "table"));
    // Eight entries match the three-bit mask, so every flags value gives a valid index. For
    // example, flags 0x0B picks index 3, "S", and its 0x08 bit sets rivalMoved.
    static const char* const trumps[] = {"", "C", "H", "S", "D", "-", "C", "H"};
    state.trumpLetter = QString::fromLatin1(trumps[flags & 0x7]);
    state.rivalMoved = flags & 0x08;
    state.newHand = flags & 0x10;
    state.isBura = flags & 0x20;
    state.isRoyalBura = flags & 0x40;
    state.isThreeOfKind = flags & 0x80;

    // The results of both checks are dropped; these calls only have to survive any state.
    CardsTableRules::canMove(state);
    CardsTableRules::canPass(state);
    const auto beaters =
        CardsTableRules::matchBeaters(state.rivalTableCards, state.playerHand, state.trumpLetter);
    // One answer per rival card: an index into playerHand, or -1, which the checks below let
    // through any number of times.
    require(beaters.size() == state.rivalTableCards.size());
    std::set<int> used;
    for (int i : beaters) {
        require(i >= -1 && i < state.playerHand.size());
        // insert().second is false for a repeat, so one hand card cannot be matched to two rival
        // cards: {0, -1, 0} aborts, {-1, -1} passes.
        if (i >= 0) require(used.insert(i).second);
    }

    bura::GameProxy proxy;
    proxy.currency = bura::WireValues::toInt(bura::WireValues::member(*record, "currency"));
    proxy.currencyLimits = bura::WireValues::member(*record, "currencyLimits");
    proxy.createTableLimits = bura::WireValues::member(*record, "createTableLimits");
    proxy.limits();
    proxy.getLimitsByScore(bura::WireValues::toInt(bura::WireValues::member(*record, "score")));

    const double balance = bura::WireValues::toNumber(bura::WireValues::member(*record, "balance"));
    const double cut = bura::Utils::toFixed(balance);
    // Cutting may only move a balance towards zero: 2.349 may become 2.34 but not 2.35. NaN and
    // infinity are left out, and so are values from 1e15 up, where neighbouring doubles are about
    // 0.125 apart and two decimals can no longer be held.
    if (std::isfinite(balance) && std::fabs(balance) < 1e15) require(std::fabs(cut) <= std::fabs(balance));
    bura::WireValues::toText(bura::WireValues::member(*record, "name"));
    bura::WireValues::toBool(bura::WireValues::member(*record, "flag"));
    return 0;
}
