#include "games/bura/utils/connection/op/OpParams.h"

#include <array>

namespace bura {

namespace {

constexpr int kLastKey = OpParams::IS_LOBBY;

// Indexed by key; nullptr where a key has no wire name.
constexpr std::array<const char*, kLastKey + 1> kNames = [] {
    std::array<const char*, kLastKey + 1> names{};
#define BURA_OP_PARAM_ENTRY(name, value, wireName) names[value] = wireName;
    BURA_OP_PARAMS(BURA_OP_PARAM_ENTRY)
#undef BURA_OP_PARAM_ENTRY
    return names;
}();

}  // namespace

QString OpParams::getPropertyName(int key) {
    if (key < 0 || key > kLastKey || !kNames[key]) return {};
    return QString::fromLatin1(kNames[key]);
}

}  // namespace bura
