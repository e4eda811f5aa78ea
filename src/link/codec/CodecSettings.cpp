/*
 * Builds each module's settings from the defaults in the struct and overwrites only what differs,
 * so a changed default reaches every factory that does not override it. The name lookup is moved
 * along into the result.
 */
#include "link/codec/CodecSettings.h"

namespace link {
namespace {

CodecSettings standard(ParamNameLookup names) {
    CodecSettings s;
    s.paramNames = std::move(names);
    return s;
}

}  // namespace

CodecSettings CodecSettings::backgammonGame(ParamNameLookup names) {
    return standard(std::move(names));
}

CodecSettings CodecSettings::backgammonLobby(ParamNameLookup names) {
    return standard(std::move(names));
}

CodecSettings CodecSettings::dominoGame(ParamNameLookup names) {
    return standard(std::move(names));
}

CodecSettings CodecSettings::dominoLobby(ParamNameLookup names) {
    CodecSettings s = standard(std::move(names));
    // Format 1 is bare JSON, neither encrypted nor compressed.
    s.formats.login = 1;
    return s;
}

CodecSettings CodecSettings::bura(ParamNameLookup names) {
    CodecSettings s = standard(std::move(names));
    // A request that omits the encryption argument is therefore encrypted and needs a valid
    // session key.
    s.encryptionDefault = true;
    s.removeLineFeeds = false;
    s.unnamedKeys = UnnamedKeys::KeptUnderNumber;
    s.traceZlibErrors = false;
    return s;
}

}  // namespace link
