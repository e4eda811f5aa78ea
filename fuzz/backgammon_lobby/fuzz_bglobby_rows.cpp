// Table and tournament records from the lobby servers, through the row controllers and the row
// parser. The first byte picks the operation; the rest is the JSON of the decoded payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "games/backgammon_lobby/controller/ControllerOfTables.h"
#include "games/backgammon_lobby/controller/ControllerOfTournaments.h"
#include "games/backgammon_lobby/controller/RowParser.h"
#include "games/backgammon_lobby/model/LimitBounds.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "link/codec/JsonFields.h"
#include "platform/bus/Facade.h"
#include "support/FuzzTrace.h"

namespace {

// Aborting turns a broken rule into a crash the fuzzer reports with its input; unlike assert, it
// also works in builds with NDEBUG.
void require(bool condition) {
    if (!condition) std::abort();
}

// Small inputs keep the JSON reader's nesting shallow; the link's decoder bounds real payloads.
constexpr size_t kMaxInput = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    // An empty input has no operation byte, and size - 1 below would wrap around. The limit counts
    // that byte too, so the JSON has at most 4095 bytes.
    if (size == 0 || size > kMaxInput) return 0;
    auto& bus = platform::Facade::getInstance();
    // The bus outlives a single input, so the model of the previous one goes before a new one is
    // registered.
    bus.reset();
    auto model = std::make_shared<bglobby::ModelOfLobby>();
    bus.registerProxy(model);

    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // With exceptions off, malformed text comes back as a discarded value and the input ends
    // there.
    const link::Json value = link::Json::parse(text, nullptr, false);
    if (value.is_discarded()) return 0;

    auto& tables = bglobby::ControllerOfTables::instance();
    auto& tournaments = bglobby::ControllerOfTournaments::instance();
    // The high four bits give a count of 0 to 15, the low three the operation: 0x32 sets 3 and
    // runs case 2.
    model->avaitingFilterTablesCount = data[0] >> 4;
    switch (data[0] & 0x7) {
        case 0:
            tables.receiveTablePage(value);
            // One JSON text serves as page and as row: an array gives its first element, anything
            // else itself. The empty check must come before value[0].
            tables.invalidateRow(value.is_array() && !value.empty() ? value[0] : value);
            break;
        case 1:
            tables.addRows(value);
            break;
        case 2:
            tables.parseHistoryRows(value);
            break;
        case 3:
            tournaments.parseTournaments(value);
            tournaments.addRows(value);
            break;
        case 4:
            tournaments.parseTournaments(value);
            // Parsing goes first so that the list can hold rows for the invalidation and the
            // removal to meet.
            tournaments.invalidateRow(value.is_array() && !value.empty() ? value[0] : value);
            tournaments.removeTournament(link::JsonFields::integer(value));
            break;
        case 5:
            bglobby::RowParser::parseTableRowMob(value);
            bglobby::RowParser::parseTournamentRow(value);
            break;
        // Values 6 and 7 both land here.
        default:
            bglobby::LimitBounds::parseData(value);
            bglobby::LimitBounds::getSeriesBoundByMoneyBound(link::JsonFields::number(value));
            break;
    }

    // Whatever the operation left in the model must be an object with an id, and must pass through
    // the row parser again.
    for (const link::Json& row : model->tableRows()) {
        require(row.is_object() && row.contains("id"));
        bglobby::RowParser::parseTableRowMob(row);
    }
    const auto& rows = model->tournamentRowsBig();
    for (size_t i = 0; i < rows.size(); ++i) {
        require(rows[i].is_object() && rows[i].contains("id"));
        bglobby::RowParser::parseTournamentRow(rows[i]);
    }
    bus.reset();
    return 0;
}
