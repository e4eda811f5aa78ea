// Board alignment strings and received action strings from the game server, for every user
// colour, game type and watching state. The first byte picks the context; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "support/FuzzTrace.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    if (size == 0) return 0;
    const unsigned userColor = data[0] & 0x3;        // 0..3: anything but 2 counts as white
    const unsigned gameType = (data[0] >> 2) & 0x3;  // 0..3
    const bool watchedOwnSide = (data[0] & 0x10) != 0;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const auto layout = bg::DataStringParser::decodeBoardAlignment(text, userColor, gameType);
    if (layout) {
        int totals[3] = {0, 0, 0};
        for (const bg::PlaceContent& place : *layout) {
            require(place.color <= 2 && place.count >= 0 && place.count <= 15);
            require((place.count == 0) == (place.color == 0));
            totals[place.color] += place.count;
        }
        require(totals[1] <= 15 && totals[2] <= 15);
        require(bg::toPositionTexts(*layout).size() == 28);
    }

    const std::vector<bg::DieStep> moves =
        bg::DataStringParser::decodeActions(text, userColor, gameType, watchedOwnSide);
    for (const bg::DieStep& step : moves) {
        require(step.startingIndex >= 0 && step.startingIndex <= 27);
        require(step.endingIndex >= 0 && step.endingIndex <= 27);
    }
    bg::DataStringParser::encodeSteps(moves, userColor, gameType);
    return 0;
}
