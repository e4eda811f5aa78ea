// Table, tournament and history rows from the lobby servers, through the row controllers. The
// first byte picks the operation; the rest is the JSON of the decoded body's list or row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/ControllerOfTables.h"
#include "games/domino_lobby/controller/ControllerOfTournaments.h"
#include "games/domino_lobby/controller/RowParser.h"
#include "games/domino_lobby/controller/TablesController.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "platform/bus/Facade.h"
#include "support/FuzzTrace.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Small inputs keep the JSON reader's nesting shallow; the link's decoder bounds real payloads.
constexpr size_t kMaxInput = 4096;

// Returns the first element of a non-empty array, otherwise the value itself, so an empty array
// comes back as an empty array. The result is a reference into the argument and is valid only
// while that lives.
const link::Json& firstOf(const link::Json& value) {
    return value.is_array() && !value.empty() ? value[0] : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    if (size == 0 || size > kMaxInput) return 0;
    auto& bus = platform::Facade::getInstance();
    // The controllers are singletons that outlive one input, so the bus is emptied and given a new
    // model before they run; rows of an earlier input would otherwise reach the checks at the end.
    bus.reset();
    auto model = std::make_shared<domlobby::ModelOfLobby>();
    bus.registerProxy(model);

    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // With exceptions turned off, bad text yields a discarded value. An input of one byte leaves
    // empty text, which ends here too.
    const link::Json value = link::Json::parse(text, nullptr, false);
    if (value.is_discarded()) return 0;

    auto& tables = domlobby::ControllerOfTables::instance();
    // Both callbacks capture nothing, so they hold no reference to this call's locals.
    tables.promotion(
        [] {
            return domlobby::ControllerOfTables::PromotionContext{true, "ann", "a", "b"};
        },
        [](const QString&, const QString&) {});
    auto& tournaments = domlobby::ControllerOfTournaments::instance();
    // The mask gives 0 to 7; 5, 6 and 7 all go to the default branch.
    switch (data[0] & 0x7) {
        case 0:
            tables.parseTable(value);
            tables.invalidateRow(firstOf(value));
            break;
        case 1:
            tables.parseTable(value);
            // The same list goes in again after parseTable, so the ids it has just handled turn up
            // a second time.
            tables.addRows(value);
            tables.invalidateRow(firstOf(value));
            break;
        case 2:
            domlobby::TablesController::instance().parseGamesHistory(value);
            domlobby::TablesController::instance().parseMyTable(value);
            break;
        case 3:
            tournaments.parseTournaments(value);
            tournaments.addRows(value);
            break;
        case 4:
            tournaments.parseTournaments(value);
            tournaments.invalidateRow(firstOf(value));
            // The element used as a row one line above is now read as a bare id: for [7, 8] that
            // is 7, while a list of objects passes an object here.
            tournaments.removeTournament(domlobby::CellRows::integer(firstOf(value)));
            break;
        default:
            domlobby::RowParser::parseTournamentRow(domlobby::CellRows::wrapTournamentRow(value));
            break;
    }

    for (const link::Json& row : model->tableRows) require(row.is_object() && row.contains("id"));
    for (const auto* list : {&model->tournamentRowsBig, &model->tournamentRowsSmall, &model->sagRows}) {
        for (const link::Json& row : *list) {
            // is_object() has to come first, because looking up a string key in another type
            // throws. Tournament ids must be integers, while table rows above need only have an
            // id.
            require(row.is_object() && row["id"].is_number_integer());
            domlobby::RowParser::parseTournamentRow(row);
        }
    }
    // Clears the callbacks on the singleton before the call ends; the next input that parses sets
    // them again.
    tables.promotion(nullptr, nullptr);
    bus.reset();
    return 0;
}
